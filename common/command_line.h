#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace cli {

// The suite is distributed under this licence (the edit box's library requires it).
inline constexpr const char* kLicenceLine =
    "License GPL-3.0-or-later: GNU GPL version 3 or later "
    "<https://www.gnu.org/licenses/gpl-3.0.html>";

// Answers --help and --version on the terminal and ends the program, before any window
// system is reached, so both work without a display and never open a window. Returns when
// the command line asks for neither.
inline void answerInfoRequest(QCommandLineParser& parser, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--") return;
        if (arg == "-v" || arg == "--version") {
            std::printf("%s %s\n%s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()), kLicenceLine);
            std::exit(0);
        }
        if (arg == "-h" || arg == "--help" || arg == "--help-all") {
            // The usage line names the program as it is installed, not the path it was
            // started by.
            QByteArray name = QFileInfo(QFile::decodeName(argv[0])).fileName().toLocal8Bit();
            std::vector<char*> args(argv, argv + argc);
            args[0] = name.data();
            int count = argc;
            QCoreApplication app(count, args.data());
            parser.process(app);  // prints the answer (or the mistake) and exits
            return;
        }
    }
}

}  // namespace cli
