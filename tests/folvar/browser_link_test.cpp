// Choosing and starting the browser, and driving a Netscape window by keys.
#include "browser_link.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include "folvar_fixture.h"

using prompts::Answer;

namespace {
// A shell script at path that runs body; made executable.
void script(const QString& path, const QByteArray& body) {
    ASSERT_TRUE(textfiles::writeWhole(path, "#!/bin/sh\n" + body, false));
    // Replaces the whole permission set: the owner may read, write and execute, and nobody else
    // gets any access.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Polls until the file exists and is not empty, then waits another 50 ms for a writer that is
// still busy. After ms milliseconds it returns an empty array, which the caller's comparison
// reports as a mismatch.
QByteArray waitForFile(const QString& path, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QFile f(path);
        if (f.exists() && f.size() > 0) {
            QThread::msleep(50);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }
        QThread::msleep(20);
    }
    return {};
}
}  // namespace

TEST_F(FolvarTest, LaunchHandsThePathWithBlanksAsOneArgument) {
    // The browser writes how many arguments it got, each on a line, then the file it was given.
    const QString browser = file("browser");
    // The script collects its output in a .tmp file and renames it at the end, so waitForFile()
    // cannot pick up a half-written answer. The cat of "$1" records what the file held at the
    // moment of launch.
    script(
        browser,
        "out=\"" + file("args").toUtf8() +
            "\"\n"
            "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; cat \"$1\"; } > \"$out.tmp\"\n"
            "mv \"$out.tmp\" \"$out\"\n");
    store("Browser Options", "Web", browser);
    frmFolvarin* w = start();
    const QString page = file("my page with blanks.htm");
    ScriptedPrompts prompts;
    prompts.saveFile(page);
    trigger(w, "mnuNew");
    type(w->activeDocument(), "saved text");
    trigger(w, "mnuSave");
    // Typed after the save: the browser still gets the file as saved.
    type(w->activeDocument(), " and more");
    ASSERT_TRUE(w->launchButton()->isEnabled());
    w->launchButton()->click();
    const QByteArray got = waitForFile(file("args"));
    // The count 1 shows that the blanks did not split the path. The text lacks " and more", so
    // Launch did not save the document again.
    EXPECT_EQ(got, "1\n" + page.toUtf8() + "\nsaved text\r\n");
    EXPECT_EQ(w->activeDocument()->Tag, "True");
}

TEST_F(FolvarTest, LaunchWithoutABrowserSaysChooseFirst) {
    frmFolvarin* w = start();
    ScriptedPrompts prompts;
    trigger(w, "mnuNew");
    prompts.message();
    // Called directly, because the button stays disabled while no browser is chosen.
    w->browser().launch();
    ASSERT_EQ(
        prompts.messages(),
        QStringList{"Choose your Web browser first...\r\nYou may select it from the Window menu."});
    EXPECT_EQ(prompts.shown()[0].title, "Notice");
    EXPECT_EQ(prompts.shown()[0].icon, prompts::Icon::Critical);
}

TEST_F(FolvarTest, SelectingABrowserEnablesLaunchWhileADocumentIsOpen) {
    frmFolvarin* w = start();
    ScriptedPrompts prompts;
    // Answers are scripted before the action that uses them, since trigger() runs the whole
    // exchange before it returns.
    prompts.message().openFile(QString());  // cancelled: the old path stays
    trigger(w, "mnuWebBrowser");
    EXPECT_EQ(prompts.messages(), QStringList{"Find Netscape (or other browser)."});
    EXPECT_EQ(prompts.shown()[0].title, "Find Web Browser");
    EXPECT_EQ(w->settings().Web, QString());
    trigger(w, "mnuNew");
    EXPECT_FALSE(w->launchButton()->isEnabled());
    prompts.message().openFile("/opt/netscape/netscape");
    trigger(w, "mnuWebBrowser");
    EXPECT_TRUE(w->launchButton()->isEnabled());
    // Reload needs the link switched on as well; a browser and an open document are enough only
    // for Launch.
    EXPECT_FALSE(w->reloadButton()->isEnabled());
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Browser Options", "Web"), "/opt/netscape/netscape");
}

TEST_F(FolvarTest, LinkSwitchedOnWithoutADocument) {
    store("Browser Options", "Web", "/usr/bin/true");
    frmFolvarin* w = start();
    ScriptedPrompts prompts;
    QAction* link = action(w, "mnuUseDDE");
    prompts.message(Answer::No);
    trigger(w, "mnuUseDDE");
    EXPECT_FALSE(link->isChecked());
    prompts.message(Answer::Yes);
    trigger(w, "mnuUseDDE");
    EXPECT_EQ(prompts.messages(), QStringList({"This Option requires Netscape, Continue?",
                                               "This Option requires Netscape, Continue?"}));
    // shown() keeps the earlier prompts, so index 1 is the second question, the one answered Yes.
    EXPECT_EQ(prompts.shown()[1].title, "Notice!");
    EXPECT_EQ(prompts.shown()[1].icon, prompts::Icon::Exclamation);
    EXPECT_TRUE(link->isChecked());
    // The link is on, but both buttons also need an open document; mnuNew below supplies it and
    // enables them.
    EXPECT_FALSE(w->reloadButton()->isEnabled());
    EXPECT_FALSE(w->updateButton()->isEnabled());
    trigger(w, "mnuNew");
    EXPECT_TRUE(w->reloadButton()->isEnabled());
    EXPECT_TRUE(w->updateButton()->isEnabled());
    EXPECT_TRUE(w->launchButton()->isEnabled());
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Use DDE Value", "UseDDE"), "yes");

    // A second window must pick the link up from the stored "yes" without asking again.
    frmFolvarin* again = start();
    EXPECT_TRUE(action(again, "mnuUseDDE")->isChecked());
    trigger(again, "mnuNew");
    trigger(again, "mnuUseDDE");  // off: no question
    EXPECT_FALSE(again->reloadButton()->isEnabled());
    EXPECT_FALSE(again->updateButton()->isEnabled());
    EXPECT_TRUE(again->launchButton()->isEnabled());
    ASSERT_TRUE(exit(again));
    // Off is stored as an empty value, not as "no".
    EXPECT_EQ(stored("Use DDE Value", "UseDDE"), "");
}

TEST_F(FolvarTest, LinkSwitchedOnWithoutABrowserLeadsToTheBrowserChoice) {
    frmFolvarin* w = start();
    ScriptedPrompts prompts;
    trigger(w, "mnuNew");
    // The answers are used in this order: Yes to the question, two notices dismissed, then the
    // file choice.
    prompts.message(Answer::Yes).message().message().openFile("/usr/bin/firefox");
    trigger(w, "mnuUseDDE");
    EXPECT_EQ(prompts.messages(),
              QStringList({"This Option requires Netscape, Continue?",
                           "You must select your Web browser for this option to work.",
                           "Find Netscape (or other browser)."}));
    EXPECT_EQ(prompts.shown()[1].title, "Notice:");
    // messages() lists only the three texts, while shown() counts the file dialog too, which puts
    // it at index 3.
    EXPECT_EQ(prompts.shown()[3].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(w->settings().Web, "/usr/bin/firefox");
    EXPECT_TRUE(w->launchButton()->isEnabled());
    EXPECT_TRUE(w->reloadButton()->isEnabled());
}

TEST_F(FolvarTest, UpdateAndReloadSendTheirKeysThroughTheKeyTool) {
    // A stand-in for xdotool that logs its arguments, one call a line, and knows one window.
    const QString tool = file("xdotool");
    const QString log = file("calls");
    // "$*" joins the arguments into one log line per call. A search prints the window id 4242,
    // unless the file nowindow exists, in which case it exits with 1 as if nothing was found.
    script(tool, "echo \"$*\" >> \"" + log.toUtf8() +
                     "\"\n"
                     "if [ \"$1\" = search ]; then [ -f \"" +
                     file("nowindow").toUtf8() + "\" ] && exit 1; echo 4242; fi\nexit 0\n");
    store("Use DDE Value", "UseDDE", "yes");
    store("Browser Options", "Web", "/usr/bin/true");
    frmFolvarin* w = start();
    // Set before the first click, so no key reaches a real window.
    w->browser().setKeyTool(tool);
    ScriptedPrompts prompts;
    trigger(w, "mnuNew");
    w->updateButton()->click();  // untitled: nothing
    EXPECT_FALSE(QFile::exists(log));

    const QString page = file("a page.htm");
    prompts.saveFile(page);
    w->reloadButton()->click();  // saves through Save As first
    // An empty document is saved as a single line end.
    EXPECT_EQ(contents(page), QByteArray("\r\n"));
    // The id printed by the search has to come back in windowactivate, and the window must be
    // active before the key is sent.
    EXPECT_EQ(contents(log), "search --name ^netscape\nwindowactivate --sync 4242\nkey ctrl+r\n");

    QFile::remove(log);
    w->updateButton()->click();
    // Update opens the browser's file dialog with Ctrl+O, types the path and confirms it. The "--"
    // ends the options, so a path starting with a dash would still be typed as text.
    EXPECT_EQ(contents(log),
              "search --name ^netscape\nwindowactivate --sync 4242\nkey ctrl+o\n"
              "type --delay 0 -- " +
                  page.toUtf8() + "\nkey Return\n");

    // No such window: stop after looking.
    QFile::remove(log);
    put(file("nowindow"), "x");
    w->updateButton()->click();
    EXPECT_EQ(contents(log), "search --name ^netscape\n");

    // With the link off, Update does nothing at all.
    QFile::remove(log);
    trigger(w, "mnuUseDDE");
    // Called directly, because switching the link off also disables the button.
    w->browser().update();
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(FolvarTest, UpdateAndReloadDriveANetscapeWindowUnderX) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || xdotool.isEmpty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    QProcess server;
    // Only standard output may carry the display number, so the server's messages on standard
    // error are kept apart from it.
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd: the server writes the display number it took once it is ready. -noreset:
    // otherwise every xdotool that leaves resets it, and a window connecting then is refused.
    server.start(xvfb,
                 {"-displayfd", "1", "-noreset", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    if (!server.waitForStarted(5000)) GTEST_SKIP() << "no X server could be started";
    QByteArray number;
    QElapsedTimer t;
    t.start();
    // The number may arrive in pieces, and only the newline shows it is complete: "9" could still
    // become "99". The wait ends after ten seconds.
    while (!number.contains('\n') && t.elapsed() < 10000) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        server.kill();
        server.waitForFinished();
        GTEST_SKIP() << "no X server could be started";
    }
    const QByteArray display = ":" + number.trimmed();
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    // Set for this process, so that programs started from here, such as the xdotool search below,
    // inherit it and reach the private server.
    qputenv("DISPLAY", display);

    const QString keys = file("keys");
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the recorder gets this platform. It must be a real X client, or xdotool could not find
    // its window.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromLatin1(display));
    window.setProcessEnvironment(env);
    window.start(FOLVAR_KEY_RECORDER, {keys});
    ASSERT_TRUE(window.waitForStarted(5000));
    // Wait until the window can be found by its title.
    bool found = false;
    for (int i = 0; i < 100 && !found; ++i) {
        QProcess search;
        search.start(xdotool, {"search", "--name", "^netscape"});
        search.waitForFinished(3000);
        found = !search.readAllStandardOutput().trimmed().isEmpty();
        if (!found) QThread::msleep(100);
    }

    // A missing window is not asserted here, because a fatal assertion would return at once,
    // leaving both processes running and DISPLAY changed. The result is checked after the
    // clean-up.
    if (found) {
        store("Use DDE Value", "UseDDE", "yes");
        frmFolvarin* w = start();
        ScriptedPrompts prompts;
        const QString page = file("page.htm");
        prompts.saveFile(page);
        trigger(w, "mnuNew");
        type(w->activeDocument(), "<P>");
        w->reloadButton()->click();
        w->updateButton()->click();
        QByteArray got;
        const QByteArray expected = "<ctrl+r><ctrl+o>" + page.toUtf8() + "<Return>";
        // Keys reach the recorder some time after the clicks return, so its file is read again for
        // up to about five seconds until it matches.
        for (int i = 0; i < 50 && got != expected; ++i) {
            QThread::msleep(100);
            got = contents(keys);
        }
        EXPECT_EQ(QString::fromUtf8(got), QString::fromUtf8(expected));
        EXPECT_EQ(contents(page), QByteArray("<P>\r\n"));
    }
    window.kill();
    window.waitForFinished(5000);
    server.kill();
    server.waitForFinished(5000);
    // qgetenv() gives an empty array for an unset variable, so empty is restored as unset.
    if (oldDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", oldDisplay);
    ASSERT_TRUE(found) << "the test window never showed on " << display.constData();
}

TEST(QtFileFilter, TurnsTheClassicListIntoQtsForm) {
    // The pattern "*.*" becomes "*", which also matches names without a dot, while the label keeps
    // its own text. The closing bar adds no empty entry.
    EXPECT_EQ(qtFileFilter("All files (*.*)|*.*|Executables (*.exe)|*.exe|"),
              "All files (*.*) (*);;Executables (*.exe) (*.exe)");
    // Entries are counted from 1, so 2 picks the second; a number past the end gives an empty
    // string.
    EXPECT_EQ(qtFilterEntry("a (*);;b (*.b)", 2), "b (*.b)");
    EXPECT_EQ(qtFilterEntry("a (*)", 3), QString());
}
