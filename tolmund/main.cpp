#include "homepage_app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolmund"));
    if (!theApp.InitInstance()) return 1;
    return app.exec();
}
