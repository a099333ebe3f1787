#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("The Dunmere Folvarin 2.4"));
    w.show();
    return app.exec();
}
