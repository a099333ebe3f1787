/*
 * Sorts the words of a command line into files to open, a working directory or a mistake to
 * report. withoutToolkitOptions drops Qt's own options, which the parser used by decideStart is
 * not told about. decideStart then goes by the first word: a dash means parsed options, otherwise
 * the words are files only if all of them exist as files.
 */
#include "start_request.h"

#include <QFileInfo>

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Vantrel: an editor for web pages on local disks, FTP servers and at URLs.\n"
        "Files named on the command line are opened; any other command line is the working "
        "directory."));
    parser.addHelpOption();
    parser.addVersionOption();
    // A plain flag without a value: the files after it arrive as positional arguments.
    parser.addOption(QCommandLineOption(QStringLiteral("open"),
                                        QStringLiteral("Open each FILE as a local document.")));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
}

// For example, "-style", "fusion", "a.htm" leaves just "a.htm".
QStringList withoutToolkitOptions(const QStringList& words) {
    static const QStringList withValue = {
        "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
        "-display",     "-geometry",           "-title",         "-name",   "-visual",
        "-cmap"};
    static const QStringList alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    QStringList rest;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (withValue.contains(w)) {
            // Skips the option's value as well; if the option is the last word, the loop simply
            // ends.
            ++i;
            continue;
        }
        if (alone.contains(w) || w.startsWith(QLatin1String("-style=")) ||
            w.startsWith(QLatin1String("-stylesheet=")) ||
            w.startsWith(QLatin1String("-qmljsdebugger=")))
            continue;
        rest << w;
    }
    return rest;
}

StartRequest decideStart(const QStringList& words) {
    StartRequest r;
    if (words.isEmpty()) return r;
    if (words.first().startsWith(QLatin1Char('-'))) {
        QCommandLineParser parser;
        describeOptions(parser);
        // The parser takes the first entry as the program name and skips it. parse() only reports
        // an error, where process() would end the program.
        if (!parser.parse(QStringList{QStringLiteral("vanto")} + words)) {
            r.mistake = parser.errorText();
            return r;
        }
        r.files = parser.positionalArguments();
        return r;
    }
    bool allFiles = true;
    // One word that is no existing file turns the whole list, real files included, into the
    // working directory.
    for (const QString& w : words) allFiles = allFiles && QFileInfo(w).isFile();
    if (allFiles) {
        r.files = words;
        return r;
    }
    r.workingDir = words;
    return r;
}
