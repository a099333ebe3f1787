/*
 * Sets up the opening page with the splash frame; its content area gets only a stretch.
 */
#include "splash_page.h"

#include <QVBoxLayout>

#include "resource.h"

CSplashPage::CSplashPage()
    : CWizardPage(IDD_SPLASH, QStringLiteral("CSplashPage"), QStringLiteral("Tolmund"),
                  QStringLiteral("WELCOME"), Frame::Splash) {}

void CSplashPage::CreateControls(QWidget*, QVBoxLayout* layout) { layout->addStretch(1); }
