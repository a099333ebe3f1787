/*
 * Sets the application's identity, parses the command line and starts the event loop once
 * theApp.InitInstance() has succeeded; if it fails, the process ends with code 1.
 */
#include <command_line.h>
#include <translations.h>

#include <QApplication>

#include "homepage_app.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Tolmund"));
    QApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tolmund: an interview that writes your homepage."));
    parser.addHelpOption();
    parser.addVersionOption();
    // This runs before QApplication exists, so it takes the raw argc and argv.
    cli::answerInfoRequest(parser, argc, argv);

    QApplication app(argc, argv);
    translations::install(QStringLiteral("tolmund"));
    QApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    parser.process(app);
    if (!theApp.InitInstance()) return 1;
    return app.exec();
}
