/*
 * Joins the e-mail page's controls to the answers it inherits, so the page object itself carries
 * what was entered.
 */
#pragma once

#include <QCoreApplication>

#include "answers.h"
#include "page.h"

// An optional mailto: link.
class CEmailPage : public CWizardPage, public EmailAnswers {
    Q_DECLARE_TR_FUNCTIONS(CEmailPage)

  public:
    CEmailPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
};
