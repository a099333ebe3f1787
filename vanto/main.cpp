#include <command_line.h>
#include <prompts.h>
#include <translations.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "documents.h"
#include "mainform.h"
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
    mainform w(
        WorkingDir(WorkingDir::choose(request.workingDir, QApplication::applicationDirPath())));
    if (!w.startUp()) return 0;
    w.show();
    // Once the window has its size, so the documents open inside the visible area.
    const QStringList files = request.files;
    QTimer::singleShot(0, &w, [&w, files] {
        w.reopenDocuments();
        const QStringList reopened = w.documents().filenamelist();
        for (const QString& f : files) {
            const QString path = QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath());
            // Reopened already: a second window would only be a non-editable copy. (A file
            // named twice opens twice, as the user asked.)
            if (!reopened.contains(path, Qt::CaseInsensitive))
                OpenLocalDocument(w.documents(), path);
        }
    });
    return app.exec();
}
