/*
 * Tests the overlay editor: inserting templates, saving to the overlay, group and variables files,
 * and previewing an expansion. Some tests create the dialog directly and call it without a modal
 * run; others open it through the manager's buttons, in which case a callback queued in
 * ScriptedPrompts drives it while the click is still being handled. Editor and manager share
 * state, since a save changes the manager's list of ids and the files on disk, so results are
 * checked in both. Answers must be queued before the action that asks for them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "apply_overlay.h"
#include "listform.h"
#include "support/overlayui_fixture.h"

namespace {

// Group 0 holds id 1001 at row 0 and 1002 at row 1. The tests rely on these positions and compare
// whole files, so a change here needs matching changes in the expected texts.
void oneGroup(OverlayUiFixture& f) {
    f.writeGroups({{"Pages", "0111GR"}});
    f.writeGroup("0111GR", {{"Header", "1001"}, {"Footer", "1002"}});
    f.writeOverlay("1001", "<h1>head</h1>");
    f.writeOverlay("1002", "<p>foot</p>");
}

// Starts with the group from oneGroup and loads the manager's data at once, because an editor
// created directly still saves into the manager's current group.
struct EditorFixture : OverlayUiFixture {
    EditorFixture() : OverlayUiFixture(oneGroup) { manager().ensureLoaded(); }
    // An editor as the manager opens it; driven directly, its modal run being the test's.
    std::unique_ptr<OverlayEditorDialog> editor(OverlayEditorDialog::Mode mode,
                                                const QByteArray& id = {},
                                                const QByteArray& text = {}) {
        auto e = std::make_unique<OverlayEditorDialog>(w->session(), manager(), mode, id, text);
        // Uses show(), which returns at once, so the test can go on and click in the dialog
        // itself.
        e->show();
        // The caller owns the dialog. It refers to the fixture's session and manager, so it must
        // be declared after the fixture and thus destroyed before it.
        return e;
    }
    // Turns a byte position into a point to click on. Scintilla reports the top left corner of the
    // character there; the small offset moves the point inside the character, so the click
    // resolves to the same position and line.
    QPoint pointAt(EditBox* box, qint64 pos) {
        const int x =
            int(box->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, long(pos)));
        const int y =
            int(box->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, long(pos)));
        return {x + 1, y + 3};
    }
};

}  // namespace

TEST(OverlayEditor, TemplateGoesInAtTheCaret) {
    EditorFixture f;
    auto e = f.editor(OverlayEditorDialog::Mode::NewOverlay);
    EXPECT_EQ(e->windowTitle(), "Overlay Editor");
    ASSERT_EQ(e->templateList->count(), 19);
    EXPECT_EQ(e->templateList->currentIndex(), -1);
    e->overlay->setBytes("ab");
    e->overlay->setCaretPos(1);
    const int time = e->templateList->findText("Time");
    ASSERT_EQ(time, 4);
    e->templateList->setCurrentIndex(time);
    // Setting the index in code does not make a QComboBox emit activated, so the signal is sent by
    // hand.
    emit e->templateList->activated(time);
    // The caret stood at 1, between "a" and "b", so the $I$ of the "Time" entry splits them.
    EXPECT_EQ(e->overlay->bytes(), "a$I$b");
    // The caret stays in front of the inserted template instead of moving past it.
    EXPECT_EQ(e->overlay->caretPos(), 1);
    // The list goes back to no selection, so it acts as a menu of templates and not as a setting.
    EXPECT_EQ(e->templateList->currentIndex(), -1);

    // The last entry, at the end of the text.
    e->overlay->setCaretPos(5);
    // Index 18 is the last of the 19 entries. The text "a$I$b" is 5 bytes long, so the caret set
    // above is at its very end.
    emit e->templateList->activated(18);
    EXPECT_EQ(e->overlay->bytes(), "a$I$b$Q$[*group name(email1:subject1)(email2:subject2)*]");
}

TEST(OverlayEditor, SavingAnEditedOverlayKeepsItsIdAndTitle) {
    EditorFixture f;
    OverlayManagerWindow& m = f.manager();
    // Row 1 is the footer, id 1002, which the editor must then report as its own.
    m.overlaylist->setCurrentRow(1);
    ScriptedPrompts script;
    // Runs inside the click on the edit button below; saving hides the editor and so ends its
    // modal run.
    script.dialog(onEditor([](OverlayEditorDialog& e) {
        EXPECT_EQ(e.overlayId(), "1002");
        EXPECT_EQ(e.idLabel->text(), "1002");
        EXPECT_EQ(e.overlay->bytes(), "<p>foot</p>");
        e.overlay->setBytes("<p>new foot</p>\r\n<hr>");
        QTest::mouseClick(e.saveButton, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    }));
    QTest::mouseClick(m.editOverlayButton, Qt::LeftButton);
    // Saving adds one line break at the end. The break within the text is kept as typed.
    EXPECT_EQ(f.overlayFile("1002"), "<p>new foot</p>\r\n<hr>\r\n");
    // The group file is compared as a whole, since a save of an existing overlay must neither add
    // an entry nor change a title.
    EXPECT_EQ(f.overlayFile("0111GR"), "Header\r\n1001\r\nFooter\r\n1002\r\n");
    EXPECT_EQ(m.shadow, QList<QByteArray>({"1001", "1002"}));

    // Opened and saved again unchanged, the file stays as it is.
    script.dialog(
        onEditor([](OverlayEditorDialog& e) { QTest::mouseClick(e.saveButton, Qt::LeftButton); }));
    // Guards against growth: the line break added on saving has to be taken off again on loading,
    // or every open and save would make the file two bytes longer.
    QTest::mouseClick(m.editOverlayButton, Qt::LeftButton);
    EXPECT_EQ(f.overlayFile("1002"), "<p>new foot</p>\r\n<hr>\r\n");
}

TEST(OverlayEditor, AnOverlayWithADrivePasswordIsSavedOnlyAfterTheQuestion) {
    EditorFixture f;
    auto e = f.editor(OverlayEditorDialog::Mode::EditOverlay, "1002", "<p>foot</p>");
    // The templates leave the password to the drive table.
    emit e->templateList->activated(
        e->templateList->findText("Insert A Remote File At This Point"));
    const QByteArray inserted = e->overlay->bytes();
    EXPECT_TRUE(inserted.contains("(username:site_username)(password:)(host:host_name)"));
    const QByteArray text = "$R$[*f(username:u)(password:secret)(host:ftp.example.com)*]";
    e->overlay->setBytes(text);
    const QString question =
        "This page holds the password for ftp.example.com in a $R$ directive. Saving it will "
        "publish the password. Remove the password from the page and use the stored one?";
    {
        ScriptedPrompts script;
        // Cancel stops the save as a whole: the editor stays open and the file keeps its old
        // content.
        script.message(prompts::Answer::Cancel);
        e->saveOverlay();
        EXPECT_EQ(script.messages(), QStringList{question});
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(f.overlayFile("1002"), "<p>foot</p>\r\n");
    }
    ScriptedPrompts script;
    // Yes saves, but with the value cut out: "(password:secret)" becomes "(password:)", while user
    // name and host stay as they are.
    script.message(prompts::Answer::Yes);
    e->saveOverlay();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(f.overlayFile("1002"), "$R$[*f(username:u)(password:)(host:ftp.example.com)*]\r\n");
}

TEST(OverlayEditor, NewOverlayIsAppendedToTheCurrentGroup) {
    EditorFixture f;
    OverlayManagerWindow& m = f.manager();
    ScriptedPrompts script;
    script.dialog(onEditor([](OverlayEditorDialog& e) {
        EXPECT_EQ(e.idLabel->text(), "");
        e.overlay->setBytes("<b>$S$[*Word?*]</b>");
        QTest::mouseClick(e.saveButton, Qt::LeftButton);  // title cancelled: nothing is saved
        EXPECT_TRUE(e.isVisible());
        QTest::mouseClick(e.saveButton, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    }));
    // One answer for each save click. The empty one counts as cancelling the title, so the editor
    // stays open and the second click asks again.
    script.input("").input("Bold, word");
    QTest::mouseClick(m.createOverlayButton, Qt::LeftButton);
    // Three prompts in the order they opened: the editor dialog itself at 0, then the two title
    // questions, which is why the first question is read at index 1.
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].text, "Please type in a title for this overlay.");
    EXPECT_EQ(script.shown()[1].title, "");
    EXPECT_EQ(script.shown()[1].defaultAnswer, "Overlay Title");

    // The new id is appended, so it is at index 2 and belongs to the list item at row 2.
    ASSERT_EQ(m.shadow.size(), 3);
    const QByteArray id = m.shadow[2];
    // The prefix is fixed only because the clock under test is; the rest of the id is left open,
    // so later checks use the id read from the manager.
    EXPECT_TRUE(id.startsWith("0405")) << id.constData();  // minutes and seconds of the clock
    EXPECT_LE(id.size(), 8);
    EXPECT_EQ(m.overlaylist->item(2)->text(), "Bold, word");
    EXPECT_EQ(f.overlayFile(id), "<b>$S$[*Word?*]</b>\r\n");
    // Title and id stand on lines of their own, so the comma in "Bold, word" needs no escaping.
    EXPECT_EQ(f.overlayFile("0111GR"),
              "Header\r\n1001\r\nFooter\r\n1002\r\nBold, word\r\n" + id + "\r\n");
}

TEST(OverlayEditor, SavingWithoutAGroupAsksForOneFirst) {
    OverlayUiFixture f;
    OverlayManagerWindow& m = f.manager();
    // The plain fixture does not load the manager, so it is done here before the editor uses it.
    m.ensureLoaded();
    auto e = std::make_unique<OverlayEditorDialog>(f.w->session(), m,
                                                   OverlayEditorDialog::Mode::NewOverlay);
    e->show();
    e->overlay->setBytes("keep me");
    {
        ScriptedPrompts script;
        // The empty input cancels the question for a group name; the message that follows tells
        // the user why nothing was saved.
        script.input("").message();
        e->saveOverlay();
        EXPECT_EQ(
            script.messages().value(0),
            "An overlay is kept in a group, and no group was created, so the overlay has not been "
            "saved. Please create a group first.");
        EXPECT_TRUE(e->isVisible());
        // The typed text must survive the failed save, as the second attempt below saves it.
        EXPECT_EQ(e->overlay->bytes(), "keep me");
    }
    ScriptedPrompts script;
    // The order follows the save: the name of the new group is asked first, then the title of the
    // overlay.
    script.input("Pages").input("Kept");
    e->saveOverlay();
    EXPECT_FALSE(e->isVisible());
    ASSERT_EQ(m.shadow.size(), 1);
    EXPECT_EQ(m.groups->currentText(), "Pages");
    // The new group's file name is generated, so it is taken from the manager and not written out
    // here.
    EXPECT_EQ(f.overlayFile(m.groupfile), "Kept\r\n" + m.shadow[0] + "\r\n");
    EXPECT_EQ(f.overlayFile(m.shadow[0]), "keep me\r\n");
}

TEST(OverlayEditor, UpdatedVariablesServeGAtOnce) {
    EditorFixture f;
    OverlayManagerWindow& m = f.manager();
    // This overlay is in no group: applying needs only its file, found by the id.
    f.writeOverlay("3001", "Hi $G$[*City*]!");
    ChildForm* doc = f.document("");
    ScriptedPrompts script;
    // The click brings up a message before the editor opens, so the message has to be queued
    // first.
    script.message().dialog(onEditor([](OverlayEditorDialog& e) {
        // Adds a line to the variables already in the editor; the line break in front keeps it
        // apart from the last of them.
        e.overlay->setBytes(e.overlay->bytes() + "\r\ncity=Oslo");
        QTest::mouseClick(e.saveButton, Qt::LeftButton);
    }));
    QTest::mouseClick(m.editVariablesButton, Qt::LeftButton);
    EXPECT_TRUE(
        f.overlayFile("00000000.var").endsWith("company=Music Makers Inc.\r\ncity=Oslo\r\n"));
    // The group file is not touched by a variables save.
    EXPECT_EQ(f.overlayFile("0111GR"), "Header\r\n1001\r\nFooter\r\n1002\r\n");
    f.w->documents().activate(doc);
    // No restart lies between the save and this call, so the value must come from the variables as
    // just saved. "City" in the directive matches "city" in the file.
    ApplyOverlay(f.w->session(), "3001");
    EXPECT_EQ(doc->textbox->bytes(), "Hi Oslo!");
}

TEST(OverlayEditor, PreviewIsARealRunWithItsStack) {
    EditorFixture f;
    const QString target = f.dir.path("preview-out.htm");
    auto e = f.editor(OverlayEditorDialog::Mode::NewOverlay);
    // One of each kind: $T$ has no selection to take and gets a sample text, $L$ opens a list, $I$
    // gives the time and $B$ writes the result so far to the target file.
    e->overlay->setBytes("[$T$]$L$[*Pick(One:1)(Two:2)*]$I$$B$[*" + target.toLocal8Bit() + "*]");
    QString titleDuringList;
    ScriptedPrompts script;
    // Called while the preview waits for the list, that is, in the middle of the expansion started
    // by the preview button.
    script.dialog([&](QDialog& d) {
        titleDuringList = e->windowTitle();
        // The editor cannot be closed under its own run.
        EXPECT_FALSE(e->cancelButton->isEnabled());
        // Closing and saving are tried directly as well, because a disabled button alone would not
        // stop the Esc key or a call from code.
        e->reject();
        e->saveOverlay();
        EXPECT_TRUE(e->isVisible());
        auto& lf = dynamic_cast<PickListDialog&>(d);
        // Row 1 is "Two:2": the list shows the part before the colon and the expansion gets the
        // "2" after it.
        lf.list()->setCurrentRow(1);
        QTest::mouseClick(lf.okButton(), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(e->showPreviewButton, Qt::LeftButton);
    EXPECT_EQ(titleDuringList, "Showing List");
    EXPECT_EQ(e->windowTitle(), "Overlay Editor");
    EXPECT_TRUE(e->hidePreviewButton->isVisible());
    EXPECT_FALSE(e->showPreviewButton->isVisible());
    EXPECT_TRUE(e->stackList->isVisible());
    EXPECT_TRUE(e->expansion->isVisible());
    EXPECT_FALSE(e->overlay->isVisible());
    EXPECT_FALSE(e->templateList->isVisible());

    // The sample text brings its own line break into the brackets, then come the list's "2" and
    // the time "03:04 " without anything between them.
    const QByteArray expected = "[sample editor text\r\n]203:04 ";
    EXPECT_EQ(e->expansion->bytes(), expected);
    // The file is really written during a preview, with a line break added at its end. $B$ itself
    // leaves nothing in the expansion.
    EXPECT_EQ(f.file("preview-out.htm"), expected + "\r\n");
    // The list is handled before $T$ although it comes later in the text, so stack positions do
    // not follow the order in the overlay.
    ASSERT_EQ(e->stackList->count(), 3);  // L, T, I in processing order
    EXPECT_EQ(e->stackList->item(0)->text(), "2");
    EXPECT_EQ(e->stackList->item(2)->text(), "03:04");

    script.message();
    QTest::mouseClick(e->stackList->viewport(), Qt::LeftButton, {},
                      e->stackList->visualItemRect(e->stackList->item(2)).center());
    // Positions count from 0, so the third entry, the time, is number 2.
    EXPECT_EQ(script.messages().value(0), "This variable is at position # 2");
    script.message();
    e->stackList->setCurrentRow(1);
    // Return on the current row must give the same message as a click, for use without a mouse.
    QTest::keyClick(e->stackList, Qt::Key_Return);
    EXPECT_EQ(script.messages().value(1), "This variable is at position # 1");

    QTest::mouseClick(e->hidePreviewButton, Qt::LeftButton);
    EXPECT_TRUE(e->overlay->isVisible());
    EXPECT_TRUE(e->templateList->isVisible());
    EXPECT_TRUE(e->showPreviewButton->isVisible());
    EXPECT_FALSE(e->stackList->isVisible());
    EXPECT_FALSE(e->expansion->isVisible());
    EXPECT_FALSE(e->hidePreviewButton->isVisible());
}

// Progress texts that name a directive are turned into a window title by its letter. The last case
// names none and must come through unchanged.
TEST(OverlayEditor, ProgressNamesEveryDirective) {
    const struct {
        const char* progress;
        const char* title;
    } cases[] = {
        {"Processing Directive $M$", "Displaying Message"},
        {"Processing Directive $G$", "Obtaining Global Variable"},
        {"Processing Directive $Y$", "Displaying Yes/No Question"},
        {"Processing Directive $Z$", "Obtaining Stack Variable"},
        {"Processing Directive $B$", "Saving file locally"},
        {"Processing Directive $Q$", "Mailing File"},
        {"Mailing File To: a@b.test", "Mailing File To: a@b.test"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverlayEditorDialog::progressTitle(c.progress), c.title) << c.progress;
}

TEST(OverlayEditor, CtrlClickTellsTheCaretAndTheIdIsCopied) {
    EditorFixture f;
    auto e = f.editor(OverlayEditorDialog::Mode::EditOverlay, "1001", "<h1>head</h1>");
    ScriptedPrompts script;
    script.message();
    // Position 4 is just behind "<h1>", and the message reports it counted from 0.
    QTest::mouseClick(e->overlay->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      f.pointAt(e->overlay, 4));
    EXPECT_EQ(script.messages(), QStringList({"The cursor is at position 4"}));
    // A click without CTRL says nothing.
    QTest::mouseClick(e->overlay->viewport(), Qt::LeftButton, {}, f.pointAt(e->overlay, 2));
    EXPECT_EQ(script.shown().size(), 1u);

    // The clipboard is shared with everything else in the process, so it is emptied first; the id
    // found there afterwards can only come from the click.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(e->idLabel, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1001");
}

TEST(OverlayEditor, SmallFont) {
    EditorFixture f;
    auto e = f.editor(OverlayEditorDialog::Mode::NewOverlay);
    EXPECT_EQ(e->overlay->font().family(), "Courier New");
    EXPECT_DOUBLE_EQ(e->overlay->font().pointSizeF(), 11.25);
    e->smallFont->setChecked(true);
    EXPECT_EQ(e->overlay->font().pointSize(), 8);
    // The box switches both texts, the overlay and its expansion, though the expansion is hidden
    // at this point.
    EXPECT_EQ(e->expansion->font().pointSize(), 8);
    e->smallFont->setChecked(false);
    // The size goes back to 11.25 points; pointSize() gives whole numbers, so 11 is compared here.
    EXPECT_EQ(e->overlay->font().pointSize(), 11);
}

TEST(OverlayEditor, EscapeCancelsWithoutSaving) {
    EditorFixture f;
    auto e = f.editor(OverlayEditorDialog::Mode::EditOverlay, "1001", "<h1>head</h1>");
    e->overlay->setFocus();
    // Makes an unsaved change, so that the file check at the end has something to detect.
    QTest::keyClicks(e->overlay, "x");
    // The key is sent to the edit box and not to the dialog, because a text control could swallow
    // Esc before the dialog sees it.
    QTest::keyClick(e->overlay, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_EQ(f.overlayFile("1001"), "<h1>head</h1>\r\n");

    // Esc in the manager is CLOSE.
    f.manager().showModeless();
    // Sent to the list, which has the same need to let Esc through to its window.
    QTest::keyClick(f.manager().overlaylist, Qt::Key_Escape);
    EXPECT_FALSE(f.manager().isVisible());
}
