#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace cli {

// Answers --help and --version on the terminal and ends the program, before any window
// system is reached, so both work without a display and never open a window. Returns when
// the command line asks for neither.
inline void answerInfoRequest(QCommandLineParser& parser, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--") return;
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version") {
            QCoreApplication app(argc, argv);
            parser.process(app);  // prints the answer (or the mistake) and exits
            return;
        }
    }
}

}  // namespace cli
