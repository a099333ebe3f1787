/*
 * Exercises how a stored overlay gets into a document: by a direct ApplyOverlay call, from the
 * manager window, from the recent entries and from the popup menu. A callback given to the fixture
 * fills the working directory before the menus are built from it, so a test gets its starting
 * state from files. Calls act on the active document, so tests activate one before applying.
 * Prompts and modal dialogs are answered by a ScriptedPrompts object whose answers must be queued
 * before the click or trigger that needs them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "apply_overlay.h"
#include "popup_form.h"
#include "support/overlayui_fixture.h"

using prompts::Answer;
using prompts::Icon;

namespace {

// "Pages" holds two overlays, the second with a comma in its title; "Other" holds one.
void groupsOnDisk(OverlayUiFixture& f) {
    // The order matters: the tests address these groups by combo box index, "Pages" as 0 and
    // "Other" as 1, and the overlays below by their row.
    f.writeGroups({{"Pages", "0111GR"}, {"Other", "0222GR"}});
    f.writeGroup("0111GR", {{"Wrap", "1001"}, {"Head, big", "1002"}});
    f.writeGroup("0222GR", {{"Sign & date", "2001"}});
    f.writeOverlay("1001", "<b>$T$</b>");
    f.writeOverlay("1002",
                   "<h1>Title</h1>\r\n");  // its file ends in two line breaks, dropped in use
    f.writeOverlay("2001", "-- me");
}

}  // namespace

TEST(ApplyOverlay, ExpansionReplacesTheSelection) {
    // The start and length are byte positions. In the second case start 1 and length 3 select
    // "bcd"; overlay 1001 wraps it as <b>bcd</b>, and the untouched "a" and "ef" give
    // "a<b>bcd</b>ef".
    const struct {
        const char* name;
        QByteArray text;
        qint64 start, length;
        QByteArray id;
        QByteArray expected;
    } cases[] = {
        {"nothing selected: inserted at the caret", "abcdef", 3, 0, "1002", "abc<h1>Title</h1>def"},
        {"the selection replaced, $T$ gets it", "abcdef", 1, 3, "1001", "a<b>bcd</b>ef"},
        {"whole text selected", "xyz", 0, 3, "1001", "<b>xyz</b>"},
        {"caret at the end, $T$ empty", "xyz", 3, 0, "1001", "xyz<b></b>"},
    };
    OverlayUiFixture f(groupsOnDisk);
    for (const auto& c : cases) {
        // Every case gets a new document, so caret, selection and saved state don't carry over
        // from the case before.
        ChildForm* doc = f.document(c.text);
        // ApplyOverlay is given the session and an id but no document, so the target has to be
        // made the active one first.
        f.w->documents().activate(doc);
        doc->textbox->selectBytes(c.start, c.length);
        ApplyOverlay(f.w->session(), c.id);
        EXPECT_EQ(doc->textbox->bytes(), c.expected) << c.name;
        // The caret ends up in front of the inserted text, not behind it. A second apply therefore
        // inserts before the first result.
        EXPECT_EQ(doc->textbox->caretPos(), c.start) << c.name;
        EXPECT_EQ(doc->textbox->selectionLength(), 0) << c.name;
        EXPECT_FALSE(doc->document().isSaved()) << c.name;
    }
}

TEST(ApplyOverlay, NoDocumentOrNoOverlayFileChangesNothing) {
    OverlayUiFixture f(groupsOnDisk);
    {
        // The script lives in its own block, so shown() counts the prompts of this one call and
        // the loop below can start new scripts.
        ScriptedPrompts script;
        script.message();
        ApplyOverlay(f.w->session(), "1001");
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text,
                  "You need to have a document window open to use overlays.");
    }
    ChildForm* doc = f.document("keep");
    f.w->documents().activate(doc);
    // An unknown id, one with a directory part and a null one must all end in the same message,
    // with the document's text and saved flag left as they were.
    for (const QByteArray& id : {QByteArray("9999"), QByteArray("../sites.zvn"), QByteArray()}) {
        ScriptedPrompts script;
        script.message();
        ApplyOverlay(f.w->session(), id);
        ASSERT_EQ(script.shown().size(), 1u) << id.constData();
        EXPECT_EQ(script.shown()[0].text,
                  "This overlay file could not be found. Please ensure that the contents of your "
                  "overlays directory are intact.");
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(doc->textbox->bytes(), "keep");
        EXPECT_TRUE(doc->document().isSaved());
    }
}

TEST(ApplyOverlay, ManagerApplyAddsOneRecentEntryPerOverlay) {
    OverlayUiFixture f(groupsOnDisk);
    ChildForm* doc = f.document("");
    f.w->actions().overlayManager->trigger();
    OverlayManagerWindow& m = f.manager();
    // Activated after the manager was opened, so that this document is the target of the clicks
    // that follow.
    f.w->documents().activate(doc);

    // Row 1 of "Pages" is "Head, big" with id 1002.
    m.overlaylist->setCurrentRow(1);
    QTest::mouseClick(m.applyButton, Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    // Apply by button hid the manager, so it has to be shown again before it can be clicked a
    // second time.
    m.showModeless();
    QTest::mouseClick(m.applyButton, Qt::LeftButton);
    EXPECT_EQ(doc->textbox->bytes(), "<h1>Title</h1><h1>Title</h1>");
    // Overlay 1002 was applied twice but is listed once.
    EXPECT_EQ(f.w->session().overlayMenus().recentOverlays(), QList<QByteArray>({"1002"}));
    EXPECT_EQ(f.captions(*f.w->overlaysMenu()), QStringList({"Overlay &Manager", "Head, big"}));

    // A double-click applies as well and leaves the manager open.
    m.showModeless();
    // Switches to "Other", whose only overlay is 2001, so row 0 is now "Sign & date".
    m.groups->setCurrentIndex(1);
    // With the caret at 0 the new text must come out in front of the two titles, which shows that
    // it was this apply that added it.
    doc->textbox->setCaretPos(0);
    QCoreApplication::processEvents();  // lays the list out
    const QPoint first = m.overlaylist->visualItemRect(m.overlaylist->item(0)).center();
    // A user's double-click starts with a single click on the row, so one is sent first; it must
    // not apply anything by itself.
    QTest::mouseClick(m.overlaylist->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(m.overlaylist->viewport(), Qt::LeftButton, {}, first);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(doc->textbox->bytes(), "-- me<h1>Title</h1><h1>Title</h1>");
    // A newly used overlay goes to the end of the list, so the order is that of first use and not
    // latest first.
    EXPECT_EQ(f.w->session().overlayMenus().recentOverlays(), QList<QByteArray>({"1002", "2001"}));
    // Entry 0 is the manager, so recent overlay n sits at entry n + 1; 2001 is the second one. Qt
    // reads a single & in an action's text as a shortcut mark, hence the doubled one expected
    // below.
    QAction* recent = f.entry(*f.w->overlaysMenu(), 2);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text(), "Sign && date");  // shown as "Sign & date"

    // A recent entry applies the overlay at its position.
    doc->textbox->setBytes("");
    f.entry(*f.w->overlaysMenu(), 1)->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "<h1>Title</h1>");
    // The first entry left the caret at 0, so this text lands before the title. The action fetched
    // earlier is still used here, which needs the menu to keep it across the trigger above.
    recent->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "-- me<h1>Title</h1>");
}

TEST(PopupOverlayMenu, BuiltFromThePopupGroup) {
    // The popup group has to be on disk before the fixture builds its window, since the test looks
    // at the menu without a restart or a dialog in between.
    OverlayUiFixture f([](OverlayUiFixture& f) {
        groupsOnDisk(f);
        f.writePopupGroup("0111GR");
    });
    EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager", "Wrap", "Head, big"}));
    // The ids run parallel to the captions after the manager entry: "Wrap" is 1001 and "Head, big"
    // is 1002.
    EXPECT_EQ(f.w->session().overlayMenus().popupGroup(), QList<QByteArray>({"1001", "1002"}));

    // CTRL-click pops the menu up; its entries apply their overlays.
    ChildForm* doc = f.document("word");
    f.w->documents().activate(doc);
    doc->textbox->selectBytes(0, 4);
    // The CTRL-click must leave the selection alone. If it moved the caret or dropped the
    // selection, $T$ would not receive "word" and the last text check would fail.
    QTest::mouseClick(doc->textbox->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(f.popup().isVisible());
    f.popup().hide();
    // The entry is triggered directly after hiding the menu, so the test does not depend on where
    // the menu appeared on screen.
    f.entry(f.popup(), 1)->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "<b>word</b>");
    EXPECT_TRUE(f.w->session().overlayMenus().recentOverlays().isEmpty());  // only the manager adds
                                                                            // recent entries
}

// A popup group that can't be used is no error for the user: the menu falls back to the manager
// entry and the id list is empty.
TEST(PopupOverlayMenu, OnlyTheManagerWithoutAUsablePopupGroup) {
    const struct {
        const char* name;
        const char* popupLine;  // nullptr: no popupgrp.zvn
    } cases[] = {{"no popupgrp.zvn", nullptr},
                 {"empty line", ""},
                 {"missing group file", "0999GR"},
                 {"not a plain name", "../groups.zvn"}};
    for (const auto& c : cases) {
        OverlayUiFixture f([&](OverlayUiFixture& f) {
            groupsOnDisk(f);
            // A null line skips the file altogether, while "" writes a file with an empty line;
            // the two are separate cases.
            if (c.popupLine) f.writePopupGroup(c.popupLine);
        });
        EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager"})) << c.name;
        EXPECT_TRUE(f.w->session().overlayMenus().popupGroup().isEmpty()) << c.name;
    }
}

// Deleting the group that feeds the popup menu must not change the menu in the running program,
// even though closing the manager rebuilds it. The ids are held by the session until the next
// start.
TEST(PopupOverlayMenu, DeletedPopupGroupLastsUntilRestart) {
    OverlayUiFixture f([](OverlayUiFixture& f) {
        groupsOnDisk(f);
        f.writePopupGroup("0111GR");
    });
    const QStringList before = f.captions(f.popup());
    OverlayManagerWindow& m = f.manager();
    f.w->actions().overlayManager->trigger();
    ScriptedPrompts script;
    // Answers the question asked by the delete button; queued before the click because the click
    // does not return until it is answered.
    script.message(Answer::Yes);
    QTest::mouseClick(m.deleteGroupButton, Qt::LeftButton);
    QTest::mouseClick(m.closeButton, Qt::LeftButton);  // CLOSE rebuilds the popup menu
    EXPECT_EQ(f.captions(f.popup()), before);
    EXPECT_EQ(f.w->session().overlayMenus().popupGroup(), QList<QByteArray>({"1001", "1002"}));

    // The restart drops the ids held in memory, so the menu is built from disk again, where the
    // deleted group no longer yields entries.
    f.restart();
    EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager"}));
}

TEST(PopupOverlayMenu, ManagerEntryShowsTheManagerModally) {
    OverlayUiFixture f(groupsOnDisk);
    ChildForm* doc = f.document("");
    f.w->documents().activate(doc);
    ScriptedPrompts script;
    // The callback runs while the manager is open modally, inside the trigger call further down.
    // It must close the dialog itself, here through Apply, for that call to return.
    script.dialog([&](QDialog& d) {
        // A cast to a reference throws if some other dialog was opened, so the test can't go on
        // with the wrong window.
        auto& m = dynamic_cast<OverlayManagerWindow&>(d);
        EXPECT_TRUE(m.isVisible());
        m.overlaylist->setCurrentRow(1);
        QTest::mouseClick(m.applyButton, Qt::LeftButton);
        EXPECT_FALSE(m.isVisible());
        return d.result();
    });
    f.entry(f.popup(), 0)->trigger();
    EXPECT_EQ(script.shown()[0].title, "Overlay Manager");
    EXPECT_EQ(doc->textbox->bytes(), "<h1>Title</h1>");
    EXPECT_EQ(f.w->session().overlayMenus().recentOverlays(), QList<QByteArray>({"1002"}));
}

TEST(PopupOverlayMenu, SelectPopupOverlayDialog) {
    OverlayUiFixture f([](OverlayUiFixture& f) {
        groupsOnDisk(f);
        // Only the text up to the first comma names the group.
        f.writePopupGroup("0222GR,anything");
    });
    // The line as a whole is no group file, so the menu starts empty.
    EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager"}));
    // Two readings of the same line meet here: the startup menu takes "0222GR,anything" whole and
    // finds no group, while the dialog cuts it at the comma and preselects "Other".
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        auto& p = dynamic_cast<PopupOverlayDialog&>(d);
        EXPECT_EQ(p.windowTitle(), "Popup Overlay Menu");
        EXPECT_EQ(p.groups->count(), 2);
        EXPECT_EQ(p.groups->currentText(), "Other");
        p.groups->setCurrentIndex(0);
        QTest::mouseClick(p.okButton, Qt::LeftButton);
        return d.result();
    });
    f.w->actions().popupOverlay->trigger();
    // OK replaces the whole line, so the text after the comma is gone.
    EXPECT_EQ(f.file("popupgrp.zvn"), "0111GR\r\n");
    // Unlike a deletion in the manager, a choice made here reaches the menu at once, without a
    // restart.
    EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager", "Wrap", "Head, big"}));
    // The manager was loaded for the list but stays hidden.
    EXPECT_FALSE(f.manager().isVisible());

    // Closed without OK, nothing changes.
    script.dialog([](QDialog& d) {
        // Moves the choice to "Other" before rejecting, so an unchanged file proves that the
        // selection alone writes nothing.
        dynamic_cast<PopupOverlayDialog&>(d).groups->setCurrentIndex(1);
        d.reject();
        return d.result();
    });
    f.w->actions().popupOverlay->trigger();
    EXPECT_EQ(f.file("popupgrp.zvn"), "0111GR\r\n");
}

// What a user does from an empty working directory: a group, an overlay with a question and a
// global variable, tried in the editor, saved, chosen as popup group and applied by CTRL-click.
TEST(OverlayEndToEnd, FromANewGroupToACtrlClick) {
    // No callback is passed, so the test starts without groups, overlays or a popup group.
    OverlayUiFixture f;
    // Stored as "NAME" but asked for as "name" in the overlay below, so the lookup has to ignore
    // case.
    f.w->variables().SetGlobalVariable("NAME", "Pat");
    ChildForm* doc = f.document("<body></body>");
    f.w->documents().activate(doc);
    // Position 6 is just behind "<body>", where the expansion is expected at the end.
    doc->textbox->setCaretPos(6);

    f.w->actions().overlayManager->trigger();
    OverlayManagerWindow& m = f.manager();
    ScriptedPrompts script;
    script.input("Letters");
    QTest::mouseClick(m.createGroupButton, Qt::LeftButton);
    ASSERT_EQ(m.groups->currentText(), "Letters");

    script.dialog(onEditor([&](OverlayEditorDialog& e) {
        e.overlay->setFocus();
        QTest::keyClicks(e.overlay, "Dear ");
        // Emits the signal a user's choice would send; that is what inserts the template.
        emit e.templateList->activated(8);  // User-Entered String
        // A template leaves the caret in front of itself, so the caret must be moved to the end
        // before typing on.
        e.overlay->setCaretPos(e.overlay->byteLength());
        QTest::keyClicks(e.overlay, ", from ");
        emit e.templateList->activated(0);  // Insert Global Variable
        // Fills in the placeholder words of both templates, giving "Dear $S$[*Who?*], from
        // $G$[*name*]".
        e.overlay->setBytes(
            e.overlay->bytes().replace("Question to ask", "Who?").replace("variablename", "name"));
        QTest::mouseClick(e.showPreviewButton, Qt::LeftButton);
        EXPECT_EQ(e.expansion->bytes(), "Dear Sam, from Pat");
        QTest::mouseClick(e.hidePreviewButton, Qt::LeftButton);
        QTest::mouseClick(e.saveButton, Qt::LeftButton);
    }));
    // Used in this order while the editor is open: "Sam" answers the question during the preview,
    // "Greeting" is the title asked for on saving.
    script.input("Sam").input("Greeting");
    QTest::mouseClick(m.createOverlayButton, Qt::LeftButton);
    ASSERT_EQ(m.shadow.size(), 1);
    EXPECT_EQ(f.overlayFile(m.shadow[0]), "Dear $S$[*Who?*], from $G$[*name*]\r\n");
    QTest::mouseClick(m.closeButton, Qt::LeftButton);

    script.dialog([](QDialog& d) {
        auto& p = dynamic_cast<PopupOverlayDialog&>(d);
        p.groups->setCurrentIndex(0);
        QTest::mouseClick(p.okButton, Qt::LeftButton);
        return d.result();
    });
    f.w->actions().popupOverlay->trigger();
    EXPECT_EQ(f.captions(f.popup()), QStringList({"Overlay &Manager", "Greeting"}));

    f.w->documents().activate(doc);
    QTest::mouseClick(doc->textbox->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    ASSERT_TRUE(f.popup().isVisible());
    f.popup().hide();
    // The preview's answer is not kept, so the real run asks again; a different name shows which
    // answer was used.
    script.input("Kim");
    f.entry(f.popup(), 1)->trigger();
    EXPECT_EQ(doc->textbox->bytes(), "<body>Dear Kim, from Pat</body>");
    EXPECT_FALSE(doc->document().isSaved());
    // Checks that no queued answer is left over, so each expected prompt really came up.
    EXPECT_TRUE(script.done());
}
