#pragma once

#include <QCoreApplication>

#include "answers.h"
#include "page.h"

// Whether and which picture goes on the page.
class CPicturePage : public CWizardPage, public PictureAnswers {
    Q_DECLARE_TR_FUNCTIONS(CPicturePage)

  public:
    CPicturePage();

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
    void OnNext() override;

  private:
    void OnIncludePicture();
    void OnLocate();
};
