#pragma once

// The document window a key-timing run types into, in a process of its own on the X server.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <functional>

#include "edit_box.h"

namespace bench {

// What the timing run asks of the window: the file, where the caret goes (start, middle, end)
// and whether HTML colouring is on.
struct KeyWindowArgs {
    QString file;
    QString caret;
    bool colour = true;
};

// Arguments after "--window": FILE CARET on|off.
inline bool keyWindowArgs(const QStringList& args, KeyWindowArgs& out) {
    const qsizetype at = args.indexOf(QStringLiteral("--window"));
    if (at < 0 || args.size() < at + 4) return false;
    out.file = args[at + 1];
    out.caret = args[at + 2];
    out.colour = args[at + 3] == QLatin1String("on");
    return true;
}

// Sets the colouring choice as the user does, through its menu entry.
inline void chooseColouring(QObject& window, bool on) {
    if (auto* a = window.findChild<QAction*>(QStringLiteral("menuColourHtml"))) a->setChecked(on);
}

// Places the caret, gives the box the focus, prints "ready" and runs until standard input ends
// (the timing run closes it). The caret does not blink: a blink's repaint would be taken for a
// key's. Returns main's exit code.
inline int runKeyWindow(EditBox& box, QWidget& window, const QString& caret) {
    const qint64 n = box.byteLength();
    box.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
    box.setCaretPos(caret == QLatin1String("end")      ? n
                    : caret == QLatin1String("middle") ? n / 2
                                                       : 0);
    box.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    window.activateWindow();
    box.setFocus();
    QCoreApplication::processEvents();
    std::printf("ready\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        // exit, not quit: quit would close the windows, which asks about the typed changes.
        if (read(STDIN_FILENO, &c, 1) <= 0) QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

}  // namespace bench
