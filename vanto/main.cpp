/*
 * Starts the program: it decides whether the command line holds options or a working directory,
 * builds the main window on the chosen directory and runs the event loop. Files named after an
 * option are opened from a zero timer, once the loop is running.
 */
#include <command_line.h>
#include <prompts.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "documents.h"
#include "mainform.h"
#include "notices.h"
#include "working_dir.h"

namespace {
// Options count only as the first word: any other command line is the working directory.
bool startsWithOption(int argc, char** argv) {
    if (argc < 2) return false;
    // The match is exact, so a first word like "--open=x" counts as part of a directory.
    const QByteArray first(argv[1]);
    return first == "--open" || first == "-h" || first == "--help" || first == "--help-all" ||
           first == "-v" || first == "--version";
}
}  // namespace

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("vanto"));
    QApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vantrel: an editor for web pages on local disks, FTP servers and at URLs.\n"
                       "Without options, the whole command line is the working directory."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Open each FILE as a local document."));
    parser.addOption(open);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
    const bool withOptions = startsWithOption(argc, argv);
    // Comes before the QApplication constructor, which needs a usable window system.
    if (withOptions) cli::answerInfoRequest(parser, argc, argv);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    // Not the display name: the window system would add that to every caption.
    prompts::setDefaultTitle(QStringLiteral("Vantrel"));
    // Read after QApplication has removed the options Qt handles itself; the first entry is the
    // program name.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    QStringList files;
    if (withOptions) {
        parser.process(app);
        files = parser.positionalArguments();
        // File names must not be taken for a directory: "--open a.html b.html" gives two files and
        // no args, while "/srv/my site" gives two args and no files.
        args.clear();
    }
    mainform w(WorkingDir(WorkingDir::choose(args, QApplication::applicationDirPath())));
    // A false result ends the program with exit code 0 before any window is shown.
    if (!w.startUp()) return 0;
    w.show();
    // Once the window has its size, so the documents open inside the visible area.
    QTimer::singleShot(0, &w, [&w, files] {
        for (const QString& f : files)
            OpenLocalDocument(w.documents(),
                              QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath()));
    });
    return app.exec();
}
