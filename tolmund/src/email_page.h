#pragma once

#include "page.h"

// An optional mailto: link.
class CEmailPage : public CWizardPage {
public:
    CEmailPage();

    QString m_strEmail;
    bool m_bIncludeEmail = false;

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
};
