#include "homepage_app.h"

#include <interrupted_saves.h>

#include <QApplication>

#include "main_frame.h"

CHomepageApp theApp;

bool CHomepageApp::InitInstance() {
    // Before the interview, which may write the same page again.
    offerInterruptedSaves(nullptr);
    // Pages come and go before the loop runs; only the main window's end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* frame = new CMainFrame;
    QObject::connect(frame, &QObject::destroyed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    frame->hide();
    return true;
}
