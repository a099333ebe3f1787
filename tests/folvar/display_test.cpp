// Edit, Window and Help commands, the tool strips' press-and-hold help, the default template.
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "default_template.h"
#include "folvar_fixture.h"

using prompts::Answer;

namespace {
// Drives the main window through its menu actions and mouse events and checks what the user sees:
// status text, button pictures, popup menus, text colours and fonts, window arrangement. Settings
// go in with store() before start() reads them, answers are queued in ScriptedPrompts before the
// command that opens the dialog, and stored() is read after exit() has written the settings.
// Results are read from the active document, its formats and the window's settings. The template's
// expected bytes are spelled out once here and shared by the template tests.
const QByteArray kTemplate =
    "<!--This document was created with The Dunmere Folvarin-->\r\n<HTML>\r\n<HEAD>\r\n"
    "<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n\r\n</HTML>";
}

TEST_F(FolvarTest, TemplateOnAnEmptyDocumentAsksNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    trigger(w, "mnuDefault");
    EXPECT_TRUE(script.shown().empty());
    frmTemplate* doc = w->activeDocument();
    EXPECT_EQ(doc->txtInput->bytes(), kTemplate);
    EXPECT_TRUE(doc->txtInput->bytes().endsWith("</HTML>"));
    // Mended: the template from the menu is a change like any other.
    EXPECT_EQ(doc->Tag, "True");
    // The new document has no path yet, so mnuSave turns into Save As and takes this queued path.
    script.saveFile(file("t.htm"));
    trigger(w, "mnuSave");
    // The editor's bytes end in </HTML>; saving adds one CR LF after them, so the file is two
    // bytes longer than the text.
    EXPECT_EQ(contents(file("t.htm")), kTemplate + "\r\n");
}

// Each answer gets its own window and script, so the Yes run does not start from what the No run
// left behind.
TEST_F(FolvarTest, TemplateOverAText) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        frmFolvarin* w = start();
        ScriptedPrompts script;
        trigger(w, "mnuNew");
        type(w->activeDocument(), "mine");
        script.message(answer);
        trigger(w, "mnuDefault");
        // Asserted, not merely expected, because the next lines index shown()[0] and would read
        // past the end if nothing had been shown.
        ASSERT_EQ(script.messages(),
                  QStringList{"This will overwrite current document!  Continue?"});
        EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Exclamation);
        EXPECT_EQ(script.shown()[0].buttons, prompts::Buttons::YesNo);
        // No leaves "mine" as it was. Yes replaces the whole text; nothing of "mine" is kept
        // before or after the template.
        EXPECT_EQ(w->activeDocument()->txtInput->bytes(),
                  answer == Answer::No ? QByteArray("mine") : kTemplate);
    }
}

TEST_F(FolvarTest, TemplateStaysInCapitalsWithLowerCaseTags) {
    frmFolvarin* w = start();
    trigger(w, "mnuLowerCase");
    // Checked first: with the setting still off, a template in capitals would prove nothing.
    ASSERT_TRUE(w->lowerCaseTags());
    trigger(w, "mnuNew");
    trigger(w, "mnuDefault");
    EXPECT_EQ(w->activeDocument()->txtInput->bytes(), kTemplate);
}

TEST_F(FolvarTest, NewButtonGivesAnUnchangedWindowWithTheTemplate) {
    // The number holds red in the low byte, then green, then blue: 255 * 65536 = 16711680, which
    // is read back below as QColor(0, 0, 255).
    store("Window Options", "TextColor", "16711680");  // blue
    store("Window Options", "TheFontName", "Courier");
    store("Window Options", "TheFontBold", "True");
    store("Window Options", "TheFontSize", "12.5");
    frmFolvarin* w = start();
    ScriptedPrompts script;  // closing asks nothing
    auto* button = w->findChild<QToolButton*>("imgNew");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->txtInput->bytes(), kTemplate);
    // mnuDefault leaves Tag at "True", but the New button's template counts as the starting state,
    // so mnuClose further down closes without a question.
    EXPECT_EQ(doc->Tag, "False");
    // Taken at the first template byte, so it shows that the stored font and colour reach text the
    // program itself inserts.
    const CharFormat f = doc->formats()->formatAt(0);
    EXPECT_EQ(f.color, QColor(0, 0, 255));
    EXPECT_EQ(f.face, "Courier");
    EXPECT_TRUE(f.bold);
    EXPECT_DOUBLE_EQ(f.size, 12.5);
    trigger(w, "mnuClose");
    EXPECT_EQ(w->openDocumentCount(), 0);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(FolvarTest, PressAndHoldShowsTheButtonsHelpWithAnyMouseButton) {
    frmFolvarin* w = start();
    struct Case {
        const char* button;
        const char* text;
    } cases[] = {
        {"cmdBold", "Bold tags."},
        {"cmdH4", "Heading 4 tags."},
        {"cmdEmbed", "Embeds a file into the document - Shockwave, Java, AVI files, etc."},
        {"imgPaste", "Paste Text."},
        {"cmdFontOption", "Changes fonts Size, Color, and Face options."},
    };
    // Each button is held with three mouse buttons in turn; the text must appear on the press and
    // be gone after the release.
    for (const Case& c : cases)
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(std::string(c.button) + " " + std::to_string(int(b)));
            auto* button = w->findChild<QAbstractButton*>(c.button);
            ASSERT_NE(button, nullptr);
            // Press and release are sent separately, since a mouseClick would be over before the
            // status bar could be read.
            QTest::mousePress(button, b);
            EXPECT_EQ(w->statusBar()->currentMessage(), c.text);
            QTest::mouseRelease(button, b);
            EXPECT_EQ(w->statusBar()->currentMessage(), QString());
        }
    // These two have no help text. The right button is used because Qt turns only a left press and
    // release into a click, so no command runs.
    for (const char* quiet : {"cmdP", "cmdAlign"}) {
        QTest::mousePress(w->findChild<QAbstractButton*>(quiet), Qt::RightButton);
        EXPECT_EQ(w->statusBar()->currentMessage(), QString()) << quiet;
        QTest::mouseRelease(w->findChild<QAbstractButton*>(quiet), Qt::RightButton);
    }
}

TEST_F(FolvarTest, ImageButtonsShowTheirDownPictureWhilePressed) {
    frmFolvarin* w = start();
    auto* button = w->findChild<QToolButton*>("imgOpen");
    auto* down = w->findChild<QLabel*>("imgOpenDn");
    auto* up = w->findChild<QLabel*>("imgOpenUp");
    ASSERT_TRUE(button && down && up);
    EXPECT_FALSE(down->isVisible());
    // The icon is rendered at the size of the label's picture, so the images can be compared pixel
    // by pixel without scaling.
    const QSize s = up->pixmap().size();
    auto shown = [&] { return button->icon().pixmap(s).toImage(); };
    // Were the two pictures equal, the comparisons that follow would pass even if the button never
    // changed its icon.
    EXPECT_NE(down->pixmap().toImage(), up->pixmap().toImage());
    EXPECT_EQ(shown(), up->pixmap().toImage());
    // A right press shows the down picture without the release counting as a click, so no Open
    // dialog appears.
    QTest::mousePress(button, Qt::RightButton);
    EXPECT_EQ(shown(), down->pixmap().toImage());
    QTest::mouseRelease(button, Qt::RightButton);
    EXPECT_EQ(shown(), up->pixmap().toImage());
}

TEST_F(FolvarTest, EveryToolStripButtonIsInPlace) {
    frmFolvarin* w = start();
    // findChild compares object names with regard to case, so the capital in "ImgSave" matters.
    const char* names[] = {
        "imgNew",   "imgOpen",  "ImgSave",   "imgPrint",      "imgCut",
        "imgCopy",  "imgPaste", "cmdBold",   "cmdItalic",     "cmdUnderline",
        "cmdBreak", "cmdHR",    "cmdCenter", "cmdFontOption", "cmdPre",
        "cmdP",     "cmdAlign", "SScmdLink", "SScmdImage",    "cmdAnchor",
        "cmdEmbed", "cmdH1",    "cmdH2",     "cmdH3",         "cmdH4",
        "cmdH5",    "cmdH6",    "Command1",  "cmdReload",     "cmdUpdateBrowser"};
    for (const char* n : names) EXPECT_NE(w->findChild<QAbstractButton*>(n), nullptr) << n;
    // The ampersand is part of the text; Qt shows it as the underlined shortcut letter.
    EXPECT_EQ(w->findChild<QAbstractButton*>("Command1")->text(), "&Launch");
    EXPECT_TRUE(w->findChild<QAbstractButton*>("cmdBold")->font().bold());
    EXPECT_TRUE(w->findChild<QAbstractButton*>("cmdItalic")->font().italic());
    EXPECT_TRUE(w->findChild<QAbstractButton*>("cmdUnderline")->font().underline());
}

TEST_F(FolvarTest, EditCommandsWorkThroughTheFocusedBox) {
    frmFolvarin* w = start();
    // A widget receives keyboard focus only in the active window, and the Edit commands look for
    // the focused box. Without this line setFocus() below would have no effect yet.
    QApplication::setActiveWindow(w);
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    type(doc, "abc");
    doc->txtInput->setFocus();
    trigger(w, "mnuSelectAll");
    EXPECT_EQ(doc->txtInput->selectedBytes(), QByteArray("abc"));
    trigger(w, "mnuCopy");
    // Moving the caret to the end also drops the selection. Were "abc" still selected, the paste
    // would replace it and leave "abc", not "abcabc".
    doc->txtInput->setCaretPos(3);
    trigger(w, "mnuPaste");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("abcabc"));
    // Start and length: bytes 0 and 1, "ab". Cutting them from "abcabc" leaves "cabc".
    doc->txtInput->selectBytes(0, 2);
    // This cut comes from the tool strip, so it works only if clicking the button leaves the text
    // box as the target.
    QTest::mouseClick(w->findChild<QToolButton*>("imgCut"), Qt::LeftButton);
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("cabc"));
    // A single undo brings back the whole cut.
    trigger(w, "mnuUndo");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("abcabc"));
}

TEST_F(FolvarTest, RightDragOverTheTextPopsUpTheEditMenu) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    QWidget* view = w->activeDocument()->txtInput->viewport();
    // The press alone must not open the menu; it appears once the mouse moves with the right
    // button down.
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(w->editMenu()->isVisible());
    // Built by hand to control both button fields: no button caused the event, as for a move,
    // while the right button is reported as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 12), view->mapToGlobal(QPointF(20, 12)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(w->editMenu()->isVisible());
    w->editMenu()->hide();
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(20, 12));
}

TEST_F(FolvarTest, RightReleaseOverTheBackgroundPopsUpTheFileMenu) {
    frmFolvarin* w = start();
    QWidget* background = w->mdiArea()->viewport();
    // The left button is tried first, so that a menu opened by any release would be noticed. With
    // the right button the menu waits for the release, unlike the Edit menu, which opens during
    // the drag.
    QTest::mousePress(background, Qt::LeftButton);
    QTest::mouseRelease(background, Qt::LeftButton);
    EXPECT_FALSE(w->fileMenu()->isVisible());
    QTest::mousePress(background, Qt::RightButton);
    EXPECT_FALSE(w->fileMenu()->isVisible());
    QTest::mouseRelease(background, Qt::RightButton);
    EXPECT_TRUE(w->fileMenu()->isVisible());
    w->fileMenu()->hide();
}

// With nothing selected, the colour goes to the caret's format. The text already there keeps its
// own: "old" is bytes 0 to 2 and stays black, "new" is bytes 3 to 5 and turns red.
TEST_F(FolvarTest, TextColorWithoutSelectionColoursWhatIsTypedNext) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    type(doc, "old");
    script.color(QColor(255, 0, 0));
    trigger(w, "mnuTextColor");
    // messages() holds only message box texts; the colour dialog itself is recorded in shown().
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(doc->formats()->formatAt(0).color, QColor(Qt::black));
    EXPECT_EQ(doc->formats()->formatAt(2).color, QColor(Qt::black));
    type(doc, "new");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("oldnew"));
    EXPECT_EQ(doc->formats()->formatAt(2).color, QColor(Qt::black));
    EXPECT_EQ(doc->formats()->formatAt(3).color, QColor(255, 0, 0));
    EXPECT_EQ(doc->formats()->formatAt(5).color, QColor(255, 0, 0));
    // Red sits in the low byte, so pure red is stored as 255.
    EXPECT_EQ(w->settings().TextColor, "255");
    // Remembered for new documents.
    trigger(w, "mnuNew");
    EXPECT_EQ(w->activeDocument()->formats()->base().color, QColor(255, 0, 0));
    // Never in the file.
    script.saveFile(file("c.htm"));
    // Typed in the remembered red, yet the saved file holds only the characters and the added line
    // end.
    trigger(w, "mnuNew");
    type(w->activeDocument(), "plain");
    trigger(w, "mnuSave");
    EXPECT_EQ(contents(file("c.htm")), QByteArray("plain\r\n"));
}

TEST_F(FolvarTest, FontAppliesToTheSelectionAndKeepsEachRunsColour) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    type(doc, "abcdef");
    doc->txtInput->selectBytes(3, 3);
    script.color(QColor(0, 128, 0));
    trigger(w, "mnuTextColor");
    doc->txtInput->selectBytes(1, 4);
    QFont chosen("Courier");
    chosen.setPointSizeF(14);
    chosen.setItalic(true);
    chosen.setStrikeOut(true);
    script.font(chosen);
    trigger(w, "mnuFontSize");
    EXPECT_TRUE(script.messages().isEmpty());
    const CharFormat a = doc->formats()->formatAt(0), b = doc->formats()->formatAt(1),
                     e = doc->formats()->formatAt(4), f = doc->formats()->formatAt(5);
    EXPECT_EQ(a.face, "Arial");
    EXPECT_FALSE(a.strike);
    EXPECT_EQ(b.face, "Courier");
    EXPECT_TRUE(b.italic && b.strike);
    EXPECT_EQ(b.color, QColor(Qt::black));
    EXPECT_EQ(e.face, "Courier");
    EXPECT_EQ(e.color, QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(e.size, 14);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.color, QColor(0, 128, 0));
    // Face, bold and size are remembered; italic and strikethrough are not.
    EXPECT_EQ(w->settings().TheFontName, "Courier");
    EXPECT_EQ(w->settings().TheFontSize, "14");
    EXPECT_EQ(w->settings().TheFontBold, "False");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("abcdef"));
    // Text typed after a formatted run takes its format.
    doc->txtInput->setCaretPos(6);
    type(doc, "g");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("abcdefg"));
    EXPECT_EQ(doc->formats()->formatAt(6).color, QColor(0, 128, 0));
}

// The font differs from the two colours here: chosen with no document open, it still brings up the
// message, yet the next document uses it.
TEST_F(FolvarTest, FontWithoutADocumentIsRememberedForTheNextOne) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    QFont chosen("Courier");
    chosen.setPointSizeF(16);
    chosen.setBold(true);
    // Queued in the order of appearance, the font dialog and then the message, which is why the
    // message is shown()[1] below.
    script.font(chosen).message();
    trigger(w, "mnuFontSize");
    ASSERT_EQ(script.messages(), QStringList{"There is no document loaded or you pressed Cancel."});
    EXPECT_EQ(script.shown()[1].title, "The Dunmere Folvarin 2.3");
    EXPECT_EQ(script.shown()[1].icon, prompts::Icon::Critical);
    trigger(w, "mnuNew");
    const CharFormat base = w->activeDocument()->formats()->base();
    EXPECT_EQ(base.face, "Courier");
    EXPECT_TRUE(base.bold);
    EXPECT_DOUBLE_EQ(base.size, 16);
}

TEST_F(FolvarTest, CancelledOrDocumentlessDisplayDialogsChangeNothing) {
    // Mended: a cancelled dialog applies and remembers nothing.
    struct Case {
        const char* command;
        // Also picks the dialog's answer: with a document the dialog is cancelled, without one a
        // colour is really chosen, and both must end in the same message.
        bool document;
    } cases[] = {{"mnuFontSize", true},
                 {"mnuTextColor", true},
                 {"mnuBackground", true},
                 {"mnuTextColor", false},
                 {"mnuBackground", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.document ? " with" : " without"));
        frmFolvarin* w = start();
        ScriptedPrompts script;
        if (c.document) trigger(w, "mnuNew");
        // A copy taken before the command, not a reference, so later changes to the settings
        // cannot alter what is compared.
        const FolvarSettings before = w->settings();
        // qstrcmp compares the characters; == on the two pointers would compare addresses.
        if (qstrcmp(c.command, "mnuFontSize") == 0)
            script.font(std::nullopt);
        else
            script.color(c.document ? std::nullopt : std::optional<QColor>(QColor(1, 2, 3)));
        script.message();
        trigger(w, c.command);
        EXPECT_EQ(script.messages(),
                  QStringList{"There is no document loaded or you pressed Cancel."});
        EXPECT_EQ(w->settings().TextColor, before.TextColor);
        EXPECT_EQ(w->settings().Background, before.Background);
        EXPECT_EQ(w->settings().TheFontName, before.TheFontName);
        if (c.document) {
            frmTemplate* doc = w->activeDocument();
            EXPECT_EQ(doc->formats()->background(), QColor(Qt::white));
            // The caret must still use the document's base format, or a cancelled colour would
            // show up in the next text typed.
            EXPECT_EQ(doc->formats()->caretFormat(), doc->formats()->base());
        }
    }
}

TEST_F(FolvarTest, BackgroundIsShownAndRemembered) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    script.color(QColor(0, 0, 128));
    trigger(w, "mnuBackground");
    EXPECT_EQ(w->activeDocument()->formats()->background(), QColor(0, 0, 128));
    // Asks the editor component itself, not only the program's own record. Scintilla keeps colours
    // with blue in the high byte, so QColor(0, 0, 128) comes back as 0x800000.
    EXPECT_EQ(
        w->activeDocument()->txtInput->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0UL),
        0x800000);
    ASSERT_TRUE(exit(w));
    // The stored number has the same layout: 128 << 16 = 8388608, written in decimal.
    EXPECT_EQ(stored("Window Options", "Background"), QString::number(128 << 16));
    frmFolvarin* again = start();
    trigger(again, "mnuNew");
    EXPECT_EQ(again->activeDocument()->formats()->background(), QColor(0, 0, 128));
}

TEST_F(FolvarTest, LowerCaseTagsIsKeptAcrossARestart) {
    frmFolvarin* w = start();
    EXPECT_FALSE(w->lowerCaseTags());
    trigger(w, "mnuLowerCase");
    EXPECT_TRUE(w->lowerCaseTags());
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Window Options", "LowerCheck"), "True");
    frmFolvarin* again = start();
    EXPECT_TRUE(again->lowerCaseTags());
    // The menu's check mark must follow the loaded setting too, or the mark and the tags would
    // disagree after a restart.
    EXPECT_TRUE(action(again, "mnuLowerCase")->isChecked());
    trigger(again, "mnuLowerCase");
    ASSERT_TRUE(exit(again));
    EXPECT_EQ(stored("Window Options", "LowerCheck"), "False");
}

TEST_F(FolvarTest, WindowMenuArrangesAndListsTheWindows) {
    frmFolvarin* w = start();
    w->resize(1000, 800);
    trigger(w, "mnuNew");
    frmTemplate* first = w->activeDocument();
    trigger(w, "mnuNew");
    trigger(w, "mnuNew");
    trigger(w, "mnuTile");
    const QList<frmTemplate*> docs = w->documents();
    ASSERT_EQ(docs.size(), 3);
    const int width = w->mdiArea()->viewport()->width();
    QList<int> tops;
    for (frmTemplate* d : docs) {
        // Tiling stacks the windows: each takes the full width of the area and only the vertical
        // positions differ.
        EXPECT_EQ(d->width(), width);
        tops << d->y();
    }
    // documents() need not list the windows from top to bottom, so the tops are sorted before
    // checking that no two are equal.
    std::sort(tops.begin(), tops.end());
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    // The list at the end of the menu activates the chosen window.
    emit w->windowMenu()->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* a : w->windowMenu()->actions())
        if (a->text().startsWith("&1 ")) entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(w->activeDocument(), first);
}

TEST_F(FolvarTest, AboutAndHelp) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    script.message();
    trigger(w, "mnuAbout");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("The Dunmere Folvarin 2.4\r\n"));
    EXPECT_EQ(script.shown()[0].title, "About: The Dunmere Folvarin");
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Information);
    trigger(w, "mnuMainHelp");
    // The help is no scripted dialog; it is found as a child of the main window by its object
    // name.
    auto* help = w->findChild<QWidget*>("folvarHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

TEST(DefaultTemplate, IsTenLinesWithoutAFinalLineEnd) {
    // Splitting at LF leaves the CR on the first nine pieces, even on the two blank lines, while
    // the tenth has neither. A line end after </HTML> would give an eleventh, empty piece.
    const QList<QByteArray> lines = defaultTemplate().split('\n');
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[9], "</HTML>");
}
