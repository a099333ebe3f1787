#include <QApplication>

#include "mainform.h"
#include "working_dir.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vanto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    mainform w(WorkingDir(WorkingDir::choose(args, QApplication::applicationDirPath())));
    w.startUp();
    w.show();
    return app.exec();
}
