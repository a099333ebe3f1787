#pragma once

#include <QCoreApplication>

#include "answers.h"
#include "page.h"

// The page title and an optional subheading.
class CTitlePage : public CWizardPage, public TitleAnswers {
    Q_DECLARE_TR_FUNCTIONS(CTitlePage)

  public:
    CTitlePage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void OnInitDialog() override;
    void DoDataExchange(bool take) override;
};
