#pragma once

#include "page.h"

// Whether and which picture goes on the page.
class CPicturePage : public CWizardPage {
public:
    CPicturePage();

    QString m_strImage;
    bool m_bIncludePicture = false;
    bool m_bCenterPicture = false;
    // Where the picture the page shows lies; set when the page is written.
    QString m_strImageLocation;

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
    void OnNext() override;

private:
    void OnIncludePicture();
    void OnLocate();
};
