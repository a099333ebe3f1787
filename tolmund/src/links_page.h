#pragma once

#include "answers.h"
#include "page.h"

// Up to four personal links and the program's favourites.
class CLinksPage : public CWizardPage, public LinkAnswers {
  public:
    CLinksPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
};
