/*
 * Starts the main window on working directories that are empty, filled, damaged or impossible to
 * create, and checks the questions asked, the files written and the settings read. Answers are
 * queued in a ScriptedPrompts first, then the MainWindow is built on a WorkingDir, and startUp()
 * runs the start itself. Afterwards the script tells what was shown, the session what was read and
 * the directory what was written. Closing the window belongs to the cycle too, as sites.zvn is
 * written then. The last tests cover how the directory is chosen and the menu captions and
 * shortcuts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "main_window.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "working_dir.h"

namespace {

// Compared whole with the message shown, so any change of wording in the program has to be made
// here letter for letter.
const QString kWelcome1 =
    "Welcome to Vantrel. In order to acces remote (internet) drives, you need to define some "
    "remote drives.";
// Only the fixed beginning: the rest of the message is MainWindow::helpAddress(), which the test
// appends.
const QString kWelcome2Start =
    "Please choose Tools/Add Remote Drives to do this. All help files are at ";
const QString kEmailPrompt = "Please type your email address. This will enable you to send email.";
const QString kRelayPrompt =
    "Please type your SMTP mail relay address. You may need to consult your e-mail software or "
    "your Internet service provider for more information.";

QByteArray fileBytes(const QString& path) { return textfiles::readWhole(path).value_or("<none>"); }

}  // namespace

// The first start: nothing exists yet, so both mail questions and both welcome messages come, and
// the folders and files are made.
TEST(VantoStartup, EmptyWorkingDirectory) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    ScriptedPrompts script;
    // Answers are used up in the order of the prompts: address, relay, then the two welcome
    // messages. They must be queued before startUp(), which asks at once.
    script.input("me@example.com").input("mail.example.com").message().message();
    MainWindow w(dir);
    w.startUp();

    for (const char* sub : {"temp", "cache", "revision", "overlay"})
        EXPECT_TRUE(QDir(dir.path(sub)).exists()) << sub;
    // value() throws if the file could not be read, which fails the test here rather than at a
    // later index.
    auto addrs = textfiles::readLines(dir.path("addrs.zvn")).value();
    ASSERT_EQ(addrs.size(), 5);
    EXPECT_EQ(addrs[0], ";Orvane Vantrel 1.0 Email Hotlist File");
    // Checked on the raw bytes, since the list of lines above does not show which line end the
    // file has.
    EXPECT_TRUE(fileBytes(dir.path("addrs.zvn")).endsWith("\r\n"));
    EXPECT_EQ(fileBytes(dir.path("email.zvn")), "me@example.com\r\nmail.example.com\r\n");
    EXPECT_EQ(w.session().mailAccount().address(), "me@example.com");
    EXPECT_EQ(w.session().mailAccount().relay(), "mail.example.com");

    const auto& shown = script.shown();
    // An ASSERT, because the entries 0 to 3 are indexed below.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, kEmailPrompt);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].defaultAnswer, "");
    EXPECT_EQ(shown[1].text, kRelayPrompt);
    EXPECT_EQ(shown[2].text, kWelcome1);
    EXPECT_TRUE(shown[3].text.startsWith(kWelcome2Start));
    EXPECT_EQ(shown[3].text, kWelcome2Start + MainWindow::helpAddress());
    // No local drives are set by this test, so the list is the one the program starts with.
    EXPECT_EQ(w.session().localDrives().first(), "A");
    EXPECT_TRUE(w.session().localDrives().contains("C"));
    EXPECT_EQ(w.windowTitle(), "Vantrel");
}

// An empty answer stands for a cancelled prompt. It is still saved, as two empty lines, and the
// second start on the same directory finds the files and asks nothing.
TEST(VantoStartup, CancelledPromptsWriteTwoEmptyLinesAndDoNotComeBack) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    {
        ScriptedPrompts script;
        script.input("").input("").message().message();
        MainWindow w(dir);
        w.startUp();
        EXPECT_EQ(fileBytes(dir.path("email.zvn")), "\r\n\r\n");
        EXPECT_TRUE(w.session().mailAccount().address().isEmpty());
        EXPECT_TRUE(w.close());  // Exit writes sites.zvn
    }
    EXPECT_EQ(fileBytes(dir.path("sites.zvn")), "");
    ScriptedPrompts script;  // no prompts and no welcome this time
    MainWindow w(dir);
    w.startUp();
    EXPECT_TRUE(script.shown().empty());
}

// Files made by hand are read leniently: blanks before the address and everything from the comma
// on are dropped, and the relay needs no line end.
TEST(VantoStartup, ExistingFilesAreRead) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    ASSERT_TRUE(textfiles::writeWhole(dir.path("email.zvn"),
                                      "  pat@example.com, ignored\r\nrelay.example.com", false));
    // A drive is five lines: site, user, password, folder, description. The second record has bare
    // LF ends and stops after the user, so its other fields must come out empty.
    ASSERT_TRUE(textfiles::writeWhole(
        dir.path("sites.zvn"), "ftp.one\r\nu1\r\np1\r\n/pub\r\nFirst\r\nftp.two\nu2\n", false));
    ScriptedPrompts script;
    MainWindow w(dir);
    w.startUp();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(w.session().mailAccount().address(), "pat@example.com");
    EXPECT_EQ(w.session().mailAccount().relay(), "relay.example.com");
    ASSERT_EQ(w.session().driveTable().count(), 2);
    EXPECT_EQ(w.session().driveTable().sitelist, QStringList({"ftp.one", "ftp.two"}));
    EXPECT_EQ(w.session().driveTable().usernamelist, QStringList({"u1", "u2"}));
    EXPECT_EQ(w.session().driveTable().passwordlist, QStringList({"p1", ""}));
    EXPECT_EQ(w.session().driveTable().descriptionlist, QStringList({"First", ""}));
    // addrs.zvn was missing and is made; email.zvn stays as it was.
    EXPECT_TRUE(QFile::exists(dir.path("addrs.zvn")));
    EXPECT_EQ(fileBytes(dir.path("email.zvn")), "  pat@example.com, ignored\r\nrelay.example.com");
    EXPECT_TRUE(w.close());
    // Closing writes the table back in full form: CRLF throughout and five lines for each drive,
    // so ftp.two, read from two lines, now ends in three empty ones.
    EXPECT_EQ(fileBytes(dir.path("sites.zvn")),
              "ftp.one\r\nu1\r\np1\r\n/pub\r\nFirst\r\nftp.two\r\nu2\r\n\r\n\r\n\r\n");
}

// Whatever the two files hold, the start must get through without a prompt, since files that exist
// mean this is not the first start.
TEST(VantoStartup, BadFilesDoNotStopTheStart) {
    struct Case {
        const char* name;
        QByteArray sites;
        QByteArray email;
    };
    QByteArray garbage;
    // 131 is odd, so i * 131 runs through all 256 byte values before repeating: 0, 131, 6 and so
    // on, 16 rounds in 4096 bytes. Zero bytes, CR, LF and commas are therefore among them.
    for (int i = 0; i < 4096; ++i) garbage.append(char((i * 131) & 0xff));
    const Case cases[] = {
        {"partial record", "only.host\r\n", "a@b\r\n"},
        {"binary garbage", garbage, garbage},
        {"one 10 MB line", QByteArray(10 * 1024 * 1024, 'x'), QByteArray(100000, ',')},
        {"email with one line", "", "solo@example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that no file of the case before is read.
        QTemporaryDir tmp;
        WorkingDir dir(tmp.path());
        EXPECT_TRUE(textfiles::writeWhole(dir.path("sites.zvn"), c.sites, false));
        EXPECT_TRUE(textfiles::writeWhole(dir.path("email.zvn"), c.email, false));
        ScriptedPrompts script;
        MainWindow w(dir);
        w.startUp();
        EXPECT_TRUE(script.shown().empty());
        // The lists of the drive table are parallel, one index for one drive, so a broken record
        // must not leave one list shorter than another.
        EXPECT_EQ(w.session().driveTable().usernamelist.size(),
                  w.session().driveTable().sitelist.size());
        EXPECT_EQ(w.session().driveTable().descriptionlist.size(),
                  w.session().driveTable().sitelist.size());
    }
}

// Nothing can be created under /proc, so every write fails. The questions and the welcome still
// come as on a first start, and the window opens all the same.
TEST(VantoStartup, UnwritableWorkingDirectoryStillStarts) {
    ScriptedPrompts script;
    script.input("x@y").input("relay").message().message();
    MainWindow w(WorkingDir("/proc/no-such-dir/work"));
    w.startUp();
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_FALSE(QFile::exists("/proc/no-such-dir/work/email.zvn"));
}

// The program's arguments are joined by a space, so an unquoted path with a blank works: "/tmp/my"
// and "work" give "/tmp/my work". Without arguments the second parameter is the answer. root()
// ends in one slash, and path() turns backslashes into slashes.
TEST(VantoStartup, WorkingDirectoryChoice) {
    EXPECT_EQ(WorkingDir(WorkingDir::choose({"/tmp/my", "work"}, "/nowhere")).root(),
              "/tmp/my work/");
    QTemporaryDir tmp;
    EXPECT_EQ(WorkingDir::choose({}, tmp.path()), tmp.path());
    EXPECT_EQ(WorkingDir("/a/b/").path("overlay\\00000000.var"), "/a/b/overlay/00000000.var");
}

TEST(VantoStartup, MenuBarCaptionsAndKeys) {
    QTemporaryDir tmp;
    ScriptedPrompts script;
    script.input("").input("").message().message();
    MainWindow w{WorkingDir(tmp.path())};
    w.startUp();
    QStringList menus;
    for (QAction* a : w.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Tools", "&Overlays", "&Document", "&Help"}));
    struct Key {
        // A pointer to member, so that one table can name actions that are separate fields of
        // MainActions; the loop applies it to the window's own actions.
        QAction* MainActions::*action;
        const char* name;
        const char* caption;
        const char* key;
    } keys[] = {
        {&MainActions::newDocument, "menuNew", "&New", "Ctrl+N"},
        {&MainActions::saveAs, "menuSaveAs", "Save &As", "Ctrl+A"},
        {&MainActions::saveAll, "menuSaveAll", "Save A&ll", "Ctrl+L"},
        {&MainActions::exit, "menuExit", "E&xit", "Ctrl+X"},
        {&MainActions::find, "menuFind", "&Find", "F3"},
        {&MainActions::findHidden, "menuFindHidden", "Find", "Ctrl+F"},
        {&MainActions::setRelay, "menuSetRelay", "Set SMTP Mail Rela&y", "Ctrl+Y"},
        {&MainActions::popupOverlay, "menuPopupOverlay", "Select &Popup Overlay", "Ctrl+P"},
    };
    // The object name is checked along with the caption, because two actions read almost alike:
    // menuFind is "&Find" on F3, menuFindHidden "Find" on Ctrl+F.
    for (const auto& k : keys) {
        QAction* a = w.actions().*k.action;
        ASSERT_TRUE(a) << k.name;
        EXPECT_EQ(a->objectName(), k.name);
        EXPECT_EQ(a->text(), k.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(k.key)) << k.name;
    }
    // Guards first() on the next line, which must not be called on an empty list.
    ASSERT_FALSE(w.popupMenu()->actions().isEmpty());
    EXPECT_EQ(w.popupMenu()->actions().first()->text(), "Overlay &Manager");
}
