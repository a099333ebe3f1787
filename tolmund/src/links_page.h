#pragma once

#include "page.h"

// Up to four personal links and the program's favourites.
class CLinksPage : public CWizardPage {
public:
    CLinksPage();

    bool m_bIncludeFavorites = false;
    QString m_strLinkTitle1, m_strLinkURL1;
    QString m_strLinkTitle2, m_strLinkURL2;
    QString m_strLinkTitle3, m_strLinkURL3;
    QString m_strLinkTitle4, m_strLinkURL4;

protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
};
