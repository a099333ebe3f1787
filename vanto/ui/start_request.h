#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What a command line asks of a start.
struct StartRequest {
    // The words that make the working directory (joined by one blank; none: the default one).
    QStringList workingDir;
    // Local files to open once the window shows.
    QStringList files;
    // Set when the command line cannot be followed: the mistake (the usage goes with it).
    QString mistake;
};

// The program's options (--open, --help, --version) and its positional FILE words.
void describeOptions(QCommandLineParser& parser);

// The words without the toolkit's own options (-platform NAME, -style NAME, -reverse, ...),
// which the application object takes for itself.
QStringList withoutToolkitOptions(const QStringList& words);

// Decides from the words after the program's name. A first word starting with "-" makes the
// words options; words that all name existing regular files are opened with the default
// working directory; any other command line is the working directory, as it always was.
StartRequest decideStart(const QStringList& words);
