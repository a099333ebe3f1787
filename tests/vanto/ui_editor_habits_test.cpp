/*
 * Tests what a user gets used to: keys in both schemes, the Edit menu, view settings, window
 * placement, recent and reopened documents, and the command line. Keys are sent to a focused edit
 * box in an active window, and a scripted prompt that appears shows which command they reached.
 * What should be remembered is checked by starting a second main window over the same working
 * directory, often while the first is still open, so those choices must be on disk as soon as they
 * are made. The command line tests need no window: they check the decision on the words and, if
 * VANTO_BIN is defined, run the program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "notices.h"
#include "saving.h"
#include "start_request.h"
#include "support/vanto_fixture.h"
#include "testing/print_to.h"
#include "text_status.h"

namespace {
// A document with text whose box has the focus in the active main window.
ChildForm* typingInto(VantoFixture& f, const QByteArray& text) {
    f.w->activateWindow();
    // Qt gives keyboard focus and window shortcuts to the active window only, so a key sent
    // earlier could miss its command.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    ChildForm* doc = f.w->documents().newDocument();
    doc->textbox->setBytes(text);
    doc->textbox->setFocus();
    QCoreApplication::processEvents();
    return doc;
}

// Events are processed after the key so that work it has queued is done before the caller checks
// the result.
void key(ChildForm* doc, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(doc->textbox, k, m);
    QCoreApplication::processEvents();
}

// After a dialog the main window is active again, with the text's focus.
void backTo(MainWindow& w, ChildForm* doc) {
    // A closed dialog does not reliably give activation and focus back at once, and the next key
    // would then go astray.
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    doc->textbox->setFocus();
    QCoreApplication::processEvents();
}

// An exit by key: the key press of Ctrl itself marks the document changed, so the exit asks
// first; its "Changes Not Saved" shown is the sign that the key reached Exit.
void expectExitBy(VantoFixture& f, ChildForm* doc, Qt::Key k, Qt::KeyboardModifiers m) {
    ScriptedPrompts script;
    // "Do not save" lets the exit go on; giving up the dialog would stop it and leave the window
    // visible.
    script.dialog([](QDialog&) { return int(ChangesNotSavedDialog::DoNotSave); });
    key(doc, k, m);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "saveform");
    EXPECT_FALSE(f.w->isVisible());
}

// The new window reads the working files but is not shown, so its state can be checked as start-up
// left it. The caller owns it, and the directory must outlive it.
std::unique_ptr<MainWindow> startAgain(const WorkingDir& dir) {
    ScriptedPrompts quiet;
    auto w = std::make_unique<MainWindow>(dir);
    w->startUp();
    return w;
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// A key that opens a prompt or one of the program's dialogs.
struct KeyShows {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    ScriptedPrompts::Kind shown;
    const char* text;  // the prompt's text, or the dialog's object name
};

// Each case has its own script, so exactly one prompt must appear for each key. Dialogs are
// rejected and inputs left empty, so the commands do nothing further and the document stays as it
// was for the next case.
void expectEachShows(VantoFixture& f, ChildForm* doc, std::initializer_list<KeyShows> cases) {
    for (const KeyShows& c : cases) {
        ScriptedPrompts script;
        if (c.shown == ScriptedPrompts::Kind::Dialog)
            script.dialog([](QDialog&) { return int(QDialog::Rejected); });
        else
            script.input("");
        key(doc, c.key, c.mods);
        ASSERT_EQ(script.shown().size(), 1u) << c.why;
        EXPECT_EQ(script.shown()[0].kind, c.shown) << c.why;
        // Only the beginning is compared, so a prompt may go on after the given text.
        EXPECT_TRUE(script.shown()[0].text.startsWith(c.text))
            << c.why << ": " << script.shown()[0].text.toStdString();
        backTo(*f.w, doc);
    }
}

const char* const kFindPrompt = "Please enter the string you would like to search for.";
const char* const kRelayPrompt = "Please type your SMTP mail relay address.";
constexpr auto Dialog = ScriptedPrompts::Kind::Dialog;
constexpr auto Input = ScriptedPrompts::Kind::Input;
}  // namespace

TEST(VantoKeys, ClassicKeysAreTheProgramsOwn) {
    // Ctrl+X exits, Ctrl+A is Save As and Ctrl+Y the relay, as the menus have always said.
    VantoFixture f;
    ChildForm* doc = typingInto(f, "alpha");
    expectEachShows(f, doc,
                    {
                        {"Save As", Qt::Key_A, Ctrl, Dialog, "savedial"},
                        {"the relay", Qt::Key_Y, Ctrl, Input, kRelayPrompt},
                        {"Find", Qt::Key_F3, Qt::NoModifier, Input, kFindPrompt},
                        {"Find by its hidden key", Qt::Key_F, Ctrl, Input, kFindPrompt},
                        {"Replace", Qt::Key_R, Ctrl, Dialog, "replace"},
                        {"Go to Line", Qt::Key_J, Ctrl, Dialog, "goToLine"},
                    });
    // None of these keys may have fallen through to the edit box, where Ctrl+A and Ctrl+Y have
    // meanings of their own.
    EXPECT_EQ(doc->textbox->bytes(), "alpha");
    // Exit comes last because it closes the window the other cases need.
    expectExitBy(f, doc, Qt::Key_X, Ctrl);
}

TEST(VantoKeys, StandardKeysReachTheEditBox) {
    VantoFixture f;
    f.w->actions().standardKeys->trigger();
    ChildForm* doc = typingInto(f, "alpha beta");
    EditBox* box = doc->textbox;
    ScriptedPrompts nothingShown;
    box->selectBytes(0, 5);
    key(doc, Qt::Key_X, Ctrl);
    // Cutting bytes 0 to 4 leaves the caret at 0, so the paste that follows puts the word back in
    // its old place.
    EXPECT_EQ(box->bytes(), " beta");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha");
    key(doc, Qt::Key_V, Ctrl);
    EXPECT_EQ(box->bytes(), "alpha beta");
    key(doc, Qt::Key_Z, Ctrl);
    // Undo takes back the paste alone, not the cut before it. Ctrl+Y and Ctrl+Shift+Z must then
    // each redo that paste.
    EXPECT_EQ(box->bytes(), " beta");
    key(doc, Qt::Key_Y, Ctrl);
    EXPECT_EQ(box->bytes(), "alpha beta");
    key(doc, Qt::Key_Z, Ctrl);
    key(doc, Qt::Key_Z, CtrlShift);
    EXPECT_EQ(box->bytes(), "alpha beta");
    key(doc, Qt::Key_A, Ctrl);
    EXPECT_EQ(box->selectedBytes(), "alpha beta");
    key(doc, Qt::Key_C, Ctrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha beta");
    // In this scheme Ctrl+X and Ctrl+A belong to the text: no exit has happened and no Save As
    // dialog was opened.
    EXPECT_TRUE(f.w->isVisible());
    EXPECT_FALSE(doc->document().isSaved());
}

TEST(VantoKeys, StandardKeysReachTheMovedCommands) {
    VantoFixture f;
    // The scheme is switched before the document exists, so a window made later must follow it
    // too.
    f.w->actions().standardKeys->trigger();
    ChildForm* doc = typingInto(f, "one two one two");
    expectEachShows(
        f, doc,
        {
            {"Save As", Qt::Key_S, CtrlShift, Dialog, "savedial"},
            {"Find", Qt::Key_F, Ctrl, Input, kFindPrompt},
            {"Find Next, nothing searched yet", Qt::Key_F3, Qt::NoModifier, Input, kFindPrompt},
            {"Replace", Qt::Key_H, Ctrl, Dialog, "replace"},
            {"Go to Line", Qt::Key_G, Ctrl, Dialog, "goToLine"},
            {"Revision Manager", Qt::Key_G, CtrlShift, Dialog, "backup"},
            {"the relay", Qt::Key_Y, CtrlShift, Input, kRelayPrompt},
        });
    {
        // Find once, then F3 finds the next one without asking.
        ScriptedPrompts script;
        // The text "one two one two" has "two" at 4 and at 12. The one scripted answer serves
        // Ctrl+F; F3 must go on from there without a second one. The empty answers given above
        // have not counted as a search, which is why F3 still asked then.
        script.input("two");
        key(doc, Qt::Key_F, Ctrl);
        EXPECT_EQ(doc->textbox->selectionStart(), 4);
        key(doc, Qt::Key_F3);
        EXPECT_EQ(doc->textbox->selectionStart(), 12);
    }
    key(doc, Qt::Key_Z, Ctrl);  // not the relay's Ctrl+Y: nothing asked
    QPointer<ChildForm> closing = doc;
    {
        ScriptedPrompts script;
        // The keys pressed so far have marked the document changed, so closing it asks first.
        script.dialog([](QDialog&) { return int(ChangesNotSavedDialog::DoNotSave); });
        key(doc, Qt::Key_W, Ctrl);
    }
    // Ctrl+W must delete the document, while the main window, checked next, stays open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(f.w->isVisible());
    // The first document is gone, so the exit key needs a new one to be typed into.
    ChildForm* other = typingInto(f, "x");
    expectExitBy(f, other, Qt::Key_Q, Ctrl);
}

TEST(VantoKeys, MovedCommandsShowTheirNewKeysAndTheChoiceIsKept) {
    VantoFixture f;
    const MainActions& a = f.w->actions();
    EXPECT_FALSE(a.standardKeys->isChecked());
    EXPECT_EQ(a.copy->shortcut(), QKeySequence("Ctrl+C"));
    // In the classic scheme Ctrl+X exits and Ctrl+A is Save As, so Cut shows Shift+Del and Select
    // All shows no key.
    EXPECT_EQ(a.cut->shortcut(), QKeySequence("Shift+Del"));
    EXPECT_EQ(a.selectAll->shortcut(), QKeySequence());
    a.standardKeys->trigger();
    const struct {
        QAction* action;
        const char* key;
    } moved[] = {
        {a.exit, "Ctrl+Q"},          {a.saveAs, "Ctrl+Shift+S"},   {a.closeDocument, "Ctrl+W"},
        {a.find, "Ctrl+F"},          {a.findNext, "F3"},           {a.replace, "Ctrl+H"},
        {a.hotlist, "Ctrl+Shift+H"}, {a.setRelay, "Ctrl+Shift+Y"}, {a.revisions, "Ctrl+Shift+G"},
        {a.goToLine, "Ctrl+G"},
    };
    for (const auto& m : moved)
        EXPECT_EQ(m.action->shortcut(), QKeySequence(m.key)) << m.action->text().toStdString();
    // Ctrl+F has gone to Find itself. If the hidden action kept it, Qt would find the shortcut
    // ambiguous and trigger neither.
    EXPECT_EQ(a.findHidden->shortcut(), QKeySequence());
    EXPECT_EQ(a.selectAll->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(a.cut->shortcut(), QKeySequence("Ctrl+X"));
    // The first window is still open here, so the choice must have been written when it was made,
    // not at exit.
    auto again = startAgain(f.dir);
    EXPECT_TRUE(again->actions().standardKeys->isChecked());
    EXPECT_EQ(again->actions().exit->shortcut(), QKeySequence("Ctrl+Q"));
    // Back to the program's own keys: Ctrl+X exits again.
    a.standardKeys->trigger();
    ChildForm* doc = typingInto(f, "abc");
    // With text selected, a Ctrl+X that still meant Cut would take "abc" away and ask nothing.
    doc->textbox->selectBytes(0, 3);
    expectExitBy(f, doc, Qt::Key_X, Ctrl);
}

TEST(VantoKeys, EditMenuWorksOnTheActiveDocument) {
    VantoFixture f;
    QStringList menus;
    for (QAction* m : f.w->menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus.indexOf("&Edit"), menus.indexOf("&File") + 1);
    ChildForm* doc = typingInto(f, "hello");
    const MainActions& a = f.w->actions();
    a.selectAll->trigger();
    a.cut->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "");
    a.undo->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "hello");
    // Redo repeats the cut and empties the box again, so the "hello" checked next can only come
    // from the paste.
    a.redo->trigger();
    a.paste->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "hello");
    // A non-editable copy lets its text be copied, never changed.
    const QString path = f.dir.path("a.htm");
    EXPECT_TRUE(textfiles::writeWhole(path, "page", false));
    {
        ScriptedPrompts script;
        // Only the second opening has something to say, that the copy will be non-editable, so one
        // message is scripted.
        script.message();
        OpenLocalDocument(f.w->documents(), path);
        OpenLocalDocument(f.w->documents(), path);
    }
    ChildForm* copy = f.w->documents().active();
    ASSERT_TRUE(copy->document().isNonEditable());
    a.selectAll->trigger();
    a.copy->trigger();
    a.cut->trigger();
    a.paste->trigger();
    EXPECT_EQ(copy->textbox->bytes(), "page");
    // The clipboard held "hello" before, so this shows that Copy works on a copy that refuses Cut
    // and Paste.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "page");
}

TEST(VantoView, LineNumbersWrapAndStatusAreKeptAndChangeNoByte) {
    VantoFixture f;
    // The byte 0xff occurs in no UTF-8 text, which is what the encoding field has to notice.
    const QByteArray text("first\r\nsecond \xff line\r\n");
    ChildForm* before = typingInto(f, text);
    // Both are switched between making the two documents: one has to follow a change while open,
    // the other has to start with it.
    f.w->actions().lineNumbers->trigger();
    f.w->actions().wordWrap->trigger();
    ChildForm* after = f.w->documents().newDocument();
    for (ChildForm* doc : {before, after}) {
        EXPECT_GT(doc->textbox->marginWidth(0), 0);
        EXPECT_EQ(doc->textbox->wrapMode(), QsciScintilla::WrapWord);
    }
    // The first line takes 7 bytes with its CR LF, so offset 10 is 3 bytes into the second line,
    // counted from 1 as column 4.
    before->textbox->setCaretPos(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(before->statusFields()->place()->text(), "Ln 2, Col 4");
    EXPECT_EQ(before->statusFields()->encoding()->text(), "not UTF-8");
    EXPECT_EQ(before->statusFields()->lineEnds()->text(), "CR LF");
    EXPECT_EQ(before->textbox->bytes(), text);
    // Margin and wrapping are only ways of showing the text, so they may not mark the document
    // changed.
    EXPECT_TRUE(before->document().isSaved());
    auto again = startAgain(f.dir);
    EXPECT_TRUE(again->actions().lineNumbers->isChecked());
    EXPECT_TRUE(again->actions().wordWrap->isChecked());
    // This one was never switched, so it must not be swept along with the other two.
    EXPECT_FALSE(again->actions().tabbedDocuments->isChecked());
    f.w->actions().lineNumbers->trigger();
    EXPECT_EQ(before->textbox->marginWidth(0), 0);
}

TEST(VantoView, GoToLineMovesTheCaret) {
    VantoFixture f;
    ChildForm* doc = typingInto(f, "a\r\nb\r\nc\r\n");
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        d.findChild<QSpinBox*>("lineNumber")->setValue(3);
        return int(QDialog::Accepted);
    });
    f.w->actions().goToLine->trigger();
    EXPECT_EQ(doc->textbox->caretPos(), 6);
}

// Goes through the starts one after another: no remembered place, a normal place, a maximized
// window, and a place off the screen. The fixture is not used because it shows its window, while
// here the geometry has to be read first.
TEST(VantoWindowMemory, PlaceAndStateAreKept) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    EXPECT_TRUE(textfiles::writeLines(dir.path("email.zvn"), {"me@example.com", "relay"}));
    EXPECT_TRUE(textfiles::writeLines(dir.path("sites.zvn"), {}));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto w = startAgain(dir);
        // The first start: 80 % of the screen, in its middle.
        EXPECT_EQ(w->geometry().size(), QSize(screen.width() * 4 / 5, screen.height() * 4 / 5));
        EXPECT_EQ(w->geometry().center(), screen.center());
        w->show();
        w->setGeometry(screen.x() + 40, screen.y() + 30, 500, 400);
        QCoreApplication::processEvents();
        ScriptedPrompts quiet;
        // The block ends only after a completed close, so the next start finds the place this
        // window had at the end.
        ASSERT_TRUE(w->close());
    }
    {
        auto w = startAgain(dir);
        EXPECT_EQ(w->geometry(), QRect(screen.x() + 40, screen.y() + 30, 500, 400));
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        w->show();
        // Maximized after being shown at its normal place, so both the state and the place beneath
        // it have something to remember.
        w->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->close());
    }
    auto w = startAgain(dir);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The place from two starts ago must have come through the maximized run, or un-maximizing
    // would have nowhere to go back to.
    EXPECT_EQ(w->normalGeometry(), QRect(screen.x() + 40, screen.y() + 30, 500, 400));
    // A place on no screen now is not used.
    windowmemory::writeOption(dir.path("options.zvn"), "Main Window", "-90000,-90000,500,400");
    // The stored value is x, y, width and height. Taken as it stands it would open the window out
    // of reach, so start-up falls back to the size of a first start.
    EXPECT_EQ(startAgain(dir)->geometry().size(),
              QSize(screen.width() * 4 / 5, screen.height() * 4 / 5));
}

TEST(VantoWindowMemory, TabbedDocumentsAndWindowsThatFillTheArea) {
    VantoFixture f;
    ChildForm* doc = f.w->documents().newDocument();
    QCoreApplication::processEvents();
    // A new document window fills the whole area without being maximized by the test.
    EXPECT_EQ(f.w->documents().subWindowOf(doc)->geometry(), f.w->area()->viewport()->rect());
    f.w->actions().tabbedDocuments->trigger();
    EXPECT_EQ(f.w->area()->viewMode(), QMdiArea::TabbedView);
    // The view is read back by a second window while the first is still open and tabbed.
    EXPECT_EQ(startAgain(f.dir)->area()->viewMode(), QMdiArea::TabbedView);
    f.w->actions().tabbedDocuments->trigger();
    EXPECT_EQ(f.w->area()->viewMode(), QMdiArea::SubWindowView);
}

TEST(VantoWindowMemory, RecentDocumentsAreTheLastEight) {
    VantoFixture f;
    QStringList paths;
    // Ten files for a list of eight, so page0 and page1 must drop out at the old end.
    for (int i = 0; i < 10; ++i) {
        paths << f.dir.path(QStringLiteral("page%1.htm").arg(i));
        EXPECT_TRUE(textfiles::writeWhole(paths.last(), "page", false));
        OpenLocalDocument(f.w->documents(), paths.last());
        QCoreApplication::processEvents();
    }
    {
        // One that cannot be read is no recent document.
        ScriptedPrompts script;
        script.message();
        // A directory with a file's name exists but cannot be read as one, so opening it fails
        // with one message.
        QDir(f.dir.path("folder.htm")).mkpath(".");
        OpenLocalDocument(f.w->documents(), f.dir.path("folder.htm"));
        QCoreApplication::processEvents();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    // Activating an older one does not move it up; opening it again does.
    f.w->documents().activate(f.w->documents().windows()[5]);
    QCoreApplication::processEvents();
    auto shown = [](const MainWindow& w) {
        QStringList s;
        for (const auto& p : w.recentDocuments()) s << p.file;
        return s;
    };
    QStringList expected;
    // Newest first: page9 down to page2, eight in all.
    for (int i = 9; i >= 2; --i) expected << paths[i];
    EXPECT_EQ(shown(*f.w), expected);
    ASSERT_EQ(f.w->recentMenu()->actions().size(), 8);
    // The number in front is the entry's access key.
    EXPECT_EQ(f.w->recentMenu()->actions()[0]->text(), "&1 " + paths[9]);

    auto again = startAgain(f.dir);
    again->show();
    EXPECT_EQ(shown(*again), expected);
    // Index 7 is the last and oldest entry. Opening it moves it to the front, which changes the
    // places of all the others.
    again->recentMenu()->actions()[7]->trigger();  // page2
    QCoreApplication::processEvents();
    ASSERT_NE(again->documents().active(), nullptr);
    EXPECT_EQ(again->documents().active()->caption(), paths[2]);
    EXPECT_EQ(shown(*again).first(), paths[2]);

    // A file gone since is said so and leaves the list.
    QFile::remove(paths[3]);
    ScriptedPrompts script;
    script.message();
    // With page2 now in front, the list runs 2, 9, 8, 7, 6, 5, 4, 3, so the last entry is the
    // page3 just removed.
    again->recentMenu()->actions()[7]->trigger();  // page3
    EXPECT_EQ(script.messages(), QStringList{"The file " + paths[3] + " no longer exists."});
    EXPECT_FALSE(shown(*again).contains(paths[3]));
}

TEST(VantoWindowMemory, RemoteRecentDocumentOpensThroughItsDrive) {
    // A drive no longer in the table is said so; nothing is opened.
    VantoFixture f;
    ScriptedPrompts script;
    script.message();
    // The place names host, user, directory and file. The fresh working directory has no drive for
    // it, so the message is all that may happen.
    f.w->openPlace({"ftp.example.com", "me", "/www", "index.htm"});
    EXPECT_EQ(script.messages(),
              QStringList{"The remote drive of me@ftp.example.com is no longer in the Remote "
                          "Drive Mappings."});
    EXPECT_TRUE(f.w->documents().windows().isEmpty());
}

TEST(VantoWindowMemory, ReopenDocumentsAtStart) {
    // The unticked round shows that the documents stay closed unless asked for; each round has a
    // working directory of its own.
    for (const bool ticked : {false, true}) {
        VantoFixture f;
        if (ticked) f.w->actions().reopenDocuments->trigger();
        const QString a = f.dir.path("a.htm"), b = f.dir.path("b.htm");
        EXPECT_TRUE(textfiles::writeWhole(a, "a", false));
        EXPECT_TRUE(textfiles::writeWhole(b, "b", false));
        OpenLocalDocument(f.w->documents(), a);
        OpenLocalDocument(f.w->documents(), b);
        f.w->documents().newDocument();  // untitled: nothing to reopen
        // Nothing was typed, so the close asks nothing, and the list of open documents is the one
        // at exit.
        ASSERT_TRUE(f.w->close());
        auto again = startAgain(f.dir);
        // Reopening is a step of its own after start-up, which by itself opens none of them.
        again->reopenDocuments();
        QStringList captions;
        for (ChildForm* doc : again->documents().windows()) captions << doc->caption();
        EXPECT_EQ(captions, ticked ? QStringList({a, b}) : QStringList()) << ticked;
    }
}

// The words are files only if each of them names an existing file. One that does not, as in a file
// followed by "work", makes all of them parts of the working directory, which lets a path with a
// blank arrive unquoted. An unknown option gives a mistake and neither of the two.
TEST(VantoCommandLine, FilesOptionsAndWorkingDirectory) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("page.html"), other = tmp.filePath("b.htm");
    EXPECT_TRUE(textfiles::writeWhole(file, "x", false));
    EXPECT_TRUE(textfiles::writeWhole(other, "y", false));
    const struct {
        const char* why;
        QStringList words;
        QStringList workingDir;
        QStringList files;
        bool mistake;
    } cases[] = {
        {"nothing", {}, {}, {}, false},
        {"existing files", {file, other}, {}, {file, other}, false},
        {"a directory", {tmp.path()}, {tmp.path()}, {}, false},
        {"a file and a word", {file, "work"}, {file, "work"}, {}, false},
        {"a path with a blank", {"/tmp/my", "work"}, {"/tmp/my", "work"}, {}, false},
        {"--open", {"--open", file}, {}, {file}, false},
        {"an unknown option", {"--bogus"}, {}, {}, true},
        {"an unknown option after --open", {"--open", "-z", file}, {}, {}, true},
        {"the toolkit's own options are its own",
         {"-platform", "xcb", file, "-reverse"},
         {},
         {file},
         false},
    };
    for (const auto& c : cases) {
        // The toolkit's options go first, together with their values: "-platform" takes "xcb" with
        // it, "-reverse" stands alone. Left in, they would count as unknown options.
        const StartRequest r = decideStart(withoutToolkitOptions(c.words));
        EXPECT_EQ(r.workingDir, c.workingDir) << c.why;
        EXPECT_EQ(r.files, c.files) << c.why;
        EXPECT_EQ(!r.mistake.isEmpty(), c.mistake) << c.why;
    }
}

#ifdef VANTO_BIN
TEST(VantoCommandLine, AnUnknownOptionGetsTheUsageAndExitCode2) {
    QTemporaryDir tmp;
    QProcess p;
    // Run in an empty directory, so that anything the program wrote there would show in the last
    // check.
    p.setWorkingDirectory(tmp.path());
    p.start(VANTO_BIN, {"--bogus"});
    ASSERT_TRUE(p.waitForFinished(10000));
    // The exit code means something only if the program ended by itself rather than by a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("bogus")) << err.toStdString();
    EXPECT_TRUE(err.contains("Usage:")) << err.toStdString();
    // The refusal must come before any working file is made.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
#endif
