#pragma once

#include "page.h"

// What the program does; nothing to answer.
class CWelcomePage : public CWizardPage {
  public:
    CWelcomePage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool) override {}
};
