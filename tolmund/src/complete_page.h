#pragma once

#include <QCoreApplication>
#include <functional>

#include "page.h"

// The last page: the name of the file to write, and Done.
class CCompletePage : public CWizardPage {
    Q_DECLARE_TR_FUNCTIONS(CCompletePage)

  public:
    CCompletePage();

    QString m_strFileName;

    // Run on Done with a file name, while the page is still shown (so that what it asks and
    // reports stands over the page); false shows the page again.
    std::function<bool()> m_onFinish;

  protected:
    void CreateControls(QWidget* area, QVBoxLayout* layout) override;
    void DoDataExchange(bool take) override;
    void OnPrevious() override;
    void OnDone() override;

  private:
    void OnSelect();
};
