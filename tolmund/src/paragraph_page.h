#pragma once

#include <QCoreApplication>

#include "answers.h"
#include "page.h"

// An optional paragraph, typed or imported from a text file.
class CParagraphPage : public CWizardPage, public ParagraphAnswers {
    Q_DECLARE_TR_FUNCTIONS(CParagraphPage)

  public:
    CParagraphPage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;

  private:
    void OnImport();
};
