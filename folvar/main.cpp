/*
 * Starts the editor as a single running copy: the command line is read, the claim on the instance
 * is made, and only then is the window built and the files opened. When another copy is running,
 * this one hands its files on and ends with 0, or prints a message and ends with 1 if that copy
 * cannot be reached. With no files to hand on it simply ends.
 */
#include <command_line.h>
#include <prompts.h>
#include <single_instance.h>
#include <translations.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "frmFolvarin.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("folvar"));
    QApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Dunmere Folvarin: an HTML tag editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
    cli::answerInfoRequest(parser, argc, argv);

    QApplication app(argc, argv);
    // Comes before the window is built, so that its texts are translated as they are created.
    translations::install(QStringLiteral("folvar"));
    QApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    // Not the display name: the window system would add that to every caption.
    prompts::setDefaultTitle(kProgramTitle);
    parser.process(app);
    QStringList files;
    // Paths are made absolute here because a running copy that receives them may have another
    // working directory.
    for (const QString& f : parser.positionalArguments()) files << QFileInfo(f).absoluteFilePath();

    // One copy at a time: a second start ends before any window shows, handing its files on.
    SingleInstance instance(QStringLiteral("folvar"), QStringLiteral("folvar.lock"));
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::Running) {
        if (files.isEmpty()) return 0;
        switch (instance.handOff(files)) {
            case SingleInstance::HandOff::Given:
                return 0;
            case SingleInstance::HandOff::Unreachable:
                std::fputs(QCoreApplication::translate(
                               "folvar",
                               "folvar: another copy is running and could not be given "
                               "the files\n")
                               .toLocal8Bit()
                               .constData(),
                           stderr);
                return 1;
            case SingleInstance::HandOff::Alone:
                break;  // the directory is no longer ours alone: this copy opens them itself
        }
    }
    frmFolvarin window;
    window.show();
    // Only the copy with the first claim listens; one that went on after HandOff::Alone opens its
    // own files but takes none from later starts.
    if (claim == SingleInstance::Claim::First)
        instance.listen([&window](const QStringList& paths) {
            for (const QString& path : paths) window.openFile(path);
            window.raise();
            window.activateWindow();
        });
    for (const QString& f : files) window.openFile(f);
    return app.exec();
}
