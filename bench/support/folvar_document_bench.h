#pragma once

// Needs folvar_lib: include only from the folvar benchmarks.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "edit_box.h"
#include "frmFolvarin.h"
#include "frmTemplate.h"
#include "support/bench_prompts.h"
#include "support/bench_util.h"

namespace bench {

struct FolvarDocumentBench {
    const char* name;          // the NAME of the bench line
    QByteArray text;           // the document, opened through the Open dialog
    // Readies the command to time on the open document; an empty one (after a message) ends the run.
    std::function<std::function<void()>(frmFolvarin&, frmTemplate*)> prepare;
    // Writes the expected result of in to out, timed as the anchor.
    QString anchorProgram;
    std::function<QStringList(const QString& in, const QString& out)> anchorArgs;
    QByteArray differs;        // printed when ours and the anchor disagree
    int runs = 7;
};

// Times the command, which must end with "Finished!", against the anchor, restoring the document
// after each run; prints the bench line. Returns main's exit code.
inline int runFolvarDocumentBench(const FolvarDocumentBench& b) {
    QTemporaryDir tmp;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath("settings"));
    const QString in = tmp.filePath("large.htm"), out = tmp.filePath("converted.htm");
    writeFile(in, b.text);
    BenchPrompts answers(b.name, in, QStringLiteral("Finished!"));

    frmFolvarin window;
    window.resize(1000, 750);
    window.show();
    window.openDocument();
    QApplication::processEvents();
    frmTemplate* doc = window.activeDocument();
    const std::function<void()> command = b.prepare(window, doc);
    if (!command) return 1;
    const QByteArray original = doc->txtInput->bytes();

    std::vector<double> ours, anchor;
    for (int run = 0; run < b.runs; ++run) {
        QFile::remove(out);
        anchor.push_back(runProcess(b.anchorProgram, b.anchorArgs(in, out)));
        const int before = answers.shownExpected;
        ours.push_back(seconds([&] {
            command();
            QApplication::processEvents();
        }));
        if (answers.shownExpected != before + 1 || doc->txtInput->bytes() != readFile(out)) {
            std::fprintf(stderr, "%s\n", b.differs.constData());
            return 1;
        }
        doc->setDocumentBytes(original);
        QApplication::processEvents();
    }
    report(b.name, median(ours), median(anchor));
    return 0;
}

// A bench of one menu command of the document window against a line-end converter program.
inline int runConversionBench(const char* name, QByteArray text, const char* command,
                              const char* converter) {
    return runFolvarDocumentBench(
        {name, std::move(text),
         [command](frmFolvarin& window, frmTemplate* doc) -> std::function<void()> {
             auto* action = window.findChild<QAction*>(QString::fromLatin1(command));
             if (!doc || !action) {
                 std::fprintf(stderr, "no document window or no conversion command\n");
                 return {};
             }
             return [action] { action->trigger(); };
         },
         QString::fromLatin1(converter),
         [](const QString& in, const QString& out) {
             return QStringList{QStringLiteral("-q"), QStringLiteral("-n"), in, out};
         },
         "the conversion differs from " + QByteArray(converter) + "'s"});
}

}  // namespace bench
