#pragma once

#include "page.h"

// The last page: the name of the file to write, and Done.
class CCompletePage : public CWizardPage {
public:
    CCompletePage();

    QString m_strFileName;

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
    void OnPrevious() override;
    void OnDone() override;

private:
    void OnSelect();
};
