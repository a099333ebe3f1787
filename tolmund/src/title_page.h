#pragma once

#include "page.h"

// The page title and an optional subheading.
class CTitlePage : public CWizardPage {
public:
    CTitlePage();

    bool m_bCenterHeadings = false;
    bool m_bHorizontalLine = false;
    QString m_strSubheading;
    QString m_strTitle;

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void OnInitDialog() override;
    void DoDataExchange(bool take) override;
};
