#pragma once

// Needs folvar_lib: include only from the folvar benchmarks.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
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

// The main window over settings in a temporary directory, shown at a usual size.
struct FolvarApp {
    QTemporaryDir tmp;
    std::unique_ptr<frmFolvarin> window;
    FolvarApp() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath("settings"));
        window = std::make_unique<frmFolvarin>();
        window->resize(1000, 750);
        window->show();
        settle();
    }
    // File Open of the file the prompts give for the Open dialog, until the window is idle.
    double open() const {
        QAction* command = window->findChild<QAction*>(QStringLiteral("mnuOpen"));
        if (!command) fail("folvar", QStringLiteral("no Open command"));
        return seconds([&] {
            command->trigger();
            settle();
        });
    }
};

// Opens path runs times through File Open, closing the document after each and then running
// between; the times and the largest peak above idle of one open.
struct FolvarOpenRuns {
    std::vector<double> times;
    qint64 peak = 0;
};
inline FolvarOpenRuns folvarOpenRuns(const char* name, const QString& path, int runs,
                                     const std::function<void()>& between = {}) {
    FolvarApp app;
    BenchPrompts answers(name, path);
    FolvarOpenRuns r;
    const qint64 size = QFileInfo(path).size();
    for (int i = 0; i < runs; ++i) {
        PeakProbe probe;
        r.times.push_back(app.open());
        r.peak = std::max(r.peak, probe.above());
        frmTemplate* doc = app.window->activeDocument();
        if (app.window->openDocumentCount() != 1 || !doc || doc->txtInput->byteLength() != size ||
            !doc->isVisible())
            fail(name, QStringLiteral("the document did not open whole into a shown window"));
        app.window->closeDocument();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (between) between();
    }
    return r;
}

struct FolvarDocumentBench {
    const char* name;  // the NAME of the bench line
    QByteArray text;   // the document, opened through the Open dialog
    // Readies the command to time on the open document; an empty one (after a message) ends the
    // run.
    std::function<std::function<void()>(frmFolvarin&, frmTemplate*)> prepare;
    // Writes the expected result of the file in to the file out; timed as the anchor.
    std::function<ChildRun(const QString& in, const QString& out)> anchor;
    QByteArray differs;  // printed when ours and the anchor disagree
    int runs = 7;
};

// Times the command, which must end with "Finished!", against the anchor, restoring the document
// after each run; prints the bench line and the memory line. Returns main's exit code.
inline int runFolvarDocumentBench(const FolvarDocumentBench& b) {
    FolvarApp app;
    const QString in = app.tmp.filePath("large.htm"), out = app.tmp.filePath("converted.htm");
    writeFile(in, b.text);
    BenchPrompts answers(b.name, in, QStringLiteral("Finished!"));
    app.open();
    frmFolvarin& window = *app.window;
    frmTemplate* doc = window.activeDocument();
    const std::function<void()> command = b.prepare(window, doc);
    if (!command) return 1;
    const QByteArray original = doc->txtInput->bytes();

    std::vector<double> ours, anchor;
    qint64 peak = 0;
    for (int run = 0; run < runs(b.runs); ++run) {
        QFile::remove(out);
        const ChildRun a = b.anchor(in, out);
        if (a.exitCode != 0) fail(b.name, QStringLiteral("the anchor failed"));
        anchor.push_back(a.seconds);
        const int before = answers.shownExpected;
        PeakProbe probe;
        ours.push_back(seconds([&] {
            command();
            settle();
        }));
        peak = std::max(peak, probe.above());
        if (answers.shownExpected != before + 1 || doc->txtInput->bytesView() != readFile(out)) {
            std::fprintf(stderr, "%s\n", b.differs.constData());
            return 1;
        }
        doc->setDocumentBytes(original);
        settle();
    }
    report(b.name, ours, anchor);
    reportMemory(b.name, peak, b.text.size());
    return 0;
}

// A bench of one menu command of the document window against a line-end converter command line
// (whose standard input and output are the files).
inline int runConversionBench(const char* name, QByteArray text, const char* command,
                              QStringList converter) {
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
         [converter](const QString& in, const QString& out) {
             return runChild(converter, in, out);
         },
         "the conversion differs from " + converter.join(' ').toUtf8() + "'s"});
}

}  // namespace bench
