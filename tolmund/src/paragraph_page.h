#pragma once

#include "page.h"

// An optional paragraph, typed or imported from a text file.
class CParagraphPage : public CWizardPage {
public:
    CParagraphPage();

    bool m_bIncludeParagraph = false;
    QString m_strParagraph;  // line breaks as CR LF

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;

private:
    void OnImport();
};
