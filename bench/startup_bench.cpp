// vanto's start-up in an empty working directory until the main window is shown and idle,
// against a program that only shows a QMainWindow. Both run as fresh processes of this binary.
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "main_window.h"
#include "prompts.h"
#include "support/bench_util.h"

namespace {
// Answers every question the way a user pressing Enter would.
class EnterPrompts : public prompts::QtPrompts {
  public:
    prompts::Answer message(QWidget*, const QString&, const QString&, prompts::Icon,
                            prompts::Buttons b) override {
        return b == prompts::Buttons::Ok ? prompts::Answer::Ok : prompts::Answer::Yes;
    }
    QString input(QWidget*, const QString&, const QString&, const QString& d) override { return d; }
};
}  // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--floor")) {
        QApplication app(argc, argv);
        QMainWindow w;
        w.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (mode == QLatin1String("--vanto")) {
        QApplication app(argc, argv);
        EnterPrompts answers;
        prompts::install(&answers);
        MainWindow w{WorkingDir(QString::fromLocal8Bit(argv[2]))};
        w.startUp();
        w.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> ours, floor;
    for (int i = 0; i < bench::runs(15); ++i) {
        QTemporaryDir empty;
        ours.push_back(bench::runProcess(self, {QStringLiteral("--vanto"), empty.path()}));
        floor.push_back(bench::runProcess(self, {QStringLiteral("--floor")}));
    }
    bench::report("startup", ours, floor);
    return 0;
}
