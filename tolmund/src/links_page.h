#pragma once

#include <QCoreApplication>

#include "answers.h"
#include "page.h"

// Up to four personal links and the program's favourites.
class CLinksPage : public CWizardPage, public LinkAnswers {
    Q_DECLARE_TR_FUNCTIONS(CLinksPage)

  public:
    CLinksPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
};
