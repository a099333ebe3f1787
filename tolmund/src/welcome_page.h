#pragma once

#include <QCoreApplication>

#include "page.h"

// What the program does; nothing to answer.
class CWelcomePage : public CWizardPage {
    Q_DECLARE_TR_FUNCTIONS(CWelcomePage)

  public:
    CWelcomePage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool) override {}
};
