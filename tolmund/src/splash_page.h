#pragma once

#include "page.h"

// The opening screen: the large picture, Begin and Cancel.
class CSplashPage : public CWizardPage {
  public:
    CSplashPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool) override {}
};
