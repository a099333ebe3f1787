#include "frmFolvarin.h"
#include "single_instance.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("folvar"));
    QApplication::setApplicationDisplayName(kProgramTitle);
    // One copy at a time: a second start ends before any window shows.
    SingleInstance instance;
    if (!instance.claim()) return 0;
    frmFolvarin window;
    window.show();
    return app.exec();
}
