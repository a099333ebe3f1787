#include <command_line.h>
#include <prompts.h>
#include <single_instance.h>
#include <translations.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "documents.h"
#include "handed_files.h"
#include "main_window.h"
#include "notices.h"
#include "start_request.h"
#include "working_dir.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("vanto"));
    QApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    words = withoutToolkitOptions(words);
    const StartRequest request = decideStart(words);
    QCommandLineParser parser;
    describeOptions(parser);
    if (!words.isEmpty() && words.first().startsWith(QLatin1Char('-')))
        cli::answerInfoRequest(parser, argc, argv);
    if (!request.mistake.isEmpty()) {
        const QCoreApplication core(argc, argv);  // the usage names the program
        // Before any window: a mistyped option must not start a run in a directory named
        // after it.
        std::fprintf(stderr, "%s\n\n%s", qPrintable(request.mistake),
                     qPrintable(parser.helpText()));
        return 2;
    }

    QApplication app(argc, argv);
    translations::install(QStringLiteral("vanto"));
    QApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    // Not the display name: the window system would add that to every caption.
    prompts::setDefaultTitle(QStringLiteral("Vantrel"));
    const QString root = WorkingDir::choose(request.workingDir, QApplication::applicationDirPath());
    // The paths go to a run whose current directory may be another.
    QStringList files;
    for (const QString& f : request.files)
        files << QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath());

    // One run per working directory: two would overwrite each other's working files. A later
    // start hands its files to the run there (or only brings it forward) and ends.
    SingleInstance instance(QStringLiteral("vanto"), handOffLockName(root));
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::Running) {
        switch (instance.handOff(files)) {
            case SingleInstance::HandOff::Given:
                return 0;
            case SingleInstance::HandOff::Unreachable:
                std::fprintf(stderr,
                             "vanto: another copy is running in %s and could not be reached\n",
                             qPrintable(QDir::toNativeSeparators(root)));
                return 1;
            case SingleInstance::HandOff::Alone:
                break;  // the directory is no longer ours alone: this start runs by itself
        }
    }

    MainWindow w{WorkingDir(root)};
    HandedFiles handed(&w);
    QObject::connect(&handed, &HandedFiles::filesHanded, &w, [&w](const QStringList& paths) {
        for (const QString& path : paths) OpenLocalDocument(w.documents(), path);
    });
    // Listening from the start: a later start is answered even while this one still asks its
    // first questions, and its files wait for the window.
    if (claim == SingleInstance::Claim::First)
        instance.listen([taker = QPointer<HandedFiles>(&handed)](const QStringList& paths) {
            if (taker) taker->receive(paths);
        });
    if (!w.startUp()) return 0;
    w.show();
    // Once the window has its size, so the documents open inside the visible area.
    QTimer::singleShot(0, &w, [&w, &handed, files] {
        w.reopenDocuments();
        const QStringList reopened = w.documents().filenamelist();
        for (const QString& path : files) {
            // Reopened already: a second window would only be a non-editable copy. (A file
            // named twice opens twice, as the user asked.)
            if (!reopened.contains(path, Qt::CaseInsensitive))
                OpenLocalDocument(w.documents(), path);
        }
        handed.setReady();
    });
    return app.exec();
}
