#include "splash_page.h"

#include "resource.h"

#include <QVBoxLayout>

CSplashPage::CSplashPage()
    : CWizardPage(IDD_SPLASH, QStringLiteral("CSplashPage"), QStringLiteral("Tolmund"),
                  QStringLiteral("WELCOME"), Frame::Splash) {}

void CSplashPage::CreateControls(QWidget*, QVBoxLayout* layout) { layout->addStretch(1); }
