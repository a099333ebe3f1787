#pragma once

#include <QCoreApplication>

#include "page.h"

// The opening screen: the large picture, Begin and Cancel.
class CSplashPage : public CWizardPage {
    Q_DECLARE_TR_FUNCTIONS(CSplashPage)

  public:
    CSplashPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool) override {}
};
