/*
 * Drives the overlay manager window by clicking its buttons, with prompts answered from a script,
 * and checks the window's lists and the files on disk side by side. Data sits in three levels: the
 * groups file names group files, and a group file names overlay files. The window keeps the file
 * names in shadow lists whose positions match the shown names, so a change must reach the shown
 * list, the shadow and the file together. Answers are queued in a ScriptedPrompts before the click
 * that needs them and are used in the order they were queued.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "support/overlayui_fixture.h"

using prompts::Answer;
using prompts::Icon;

namespace {

// Two groups: "Pages" with two overlays, "Mail" with one.
void twoGroups(OverlayUiFixture& f) {
    // A pair holds the shown name and then the name of the file behind it. Pages leads to 0111GR,
    // which lists Header as 1001, whose text is written further down; the names must agree across
    // these calls or the chain breaks.
    f.writeGroups({{"Pages", "0111GR"}, {"Mail", "0222GR"}});
    f.writeGroup("0111GR", {{"Header", "1001"}, {"Footer", "1002"}});
    f.writeGroup("0222GR", {{"Signature", "2001"}});
    f.writeOverlay("1001", "<h1>head</h1>");
    f.writeOverlay("1002", "<p>foot</p>");
    f.writeOverlay("2001", "-- me");
}

// Copies the texts in row order, so that one comparison covers the number of rows, their order and
// their names. An empty list gives an empty result.
QStringList rows(QListWidget* list) {
    QStringList r;
    for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
    return r;
}

}  // namespace

TEST(OverlayManager, OpensWithTheFirstGroupAndSwitchesGroups) {
    OverlayUiFixture f(twoGroups);
    f.w->actions().overlayManager->trigger();
    OverlayManagerWindow& m = f.manager();
    EXPECT_TRUE(m.isVisible());
    // The main window has to stay usable while the manager is open.
    EXPECT_FALSE(m.isModal());
    EXPECT_EQ(m.windowTitle(), "Overlay Manager");
    EXPECT_EQ(m.groups->count(), 2);
    EXPECT_EQ(m.groups->currentText(), "Pages");
    EXPECT_EQ(m.groupfile, "0111GR");
    EXPECT_EQ(rows(m.overlaylist), QStringList({"Header", "Footer"}));
    // Position i of the shadow is the overlay file behind row i, here Header with 1001 and Footer
    // with 1002.
    EXPECT_EQ(m.shadow, QList<QByteArray>({"1001", "1002"}));

    // Setting the index in code does not emit the combo box's activated signal, so the window has
    // to load the group on the index change itself.
    m.groups->setCurrentIndex(1);
    EXPECT_EQ(m.groupfile, "0222GR");
    EXPECT_EQ(rows(m.overlaylist), QStringList({"Signature"}));

    // Hidden by CLOSE, it comes back as it was; minimised, it is restored.
    QTest::mouseClick(m.closeButton, Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    // This is a different action from the one above, yet it brings back the same window, and the
    // group chosen before it was hidden is still current instead of the first one.
    f.w->actions().overlaysManager->trigger();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.groupfile, "0222GR");
    // Qt still counts a minimised window as visible, so the check below asks for the minimised
    // state and not for visibility.
    m.showMinimized();
    f.w->actions().overlayManager->trigger();
    EXPECT_FALSE(m.isMinimized());
}

TEST(OverlayManager, MissingGroupsFileIsCreatedEmptyAndAGroupCanBeMade) {
    OverlayUiFixture f;
    ASSERT_FALSE(QFileInfo::exists(f.dir.path("groups.zvn")));
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    EXPECT_EQ(f.file("groups.zvn"), "");
    EXPECT_EQ(m.groups->count(), 0);
    EXPECT_EQ(m.groupfile, "");

    ScriptedPrompts script;
    // One answer for each of the three clicks. The empty one stands for a cancelled prompt, and
    // the comma in the next shows that a name is stored as typed and not split.
    script.input("").input("Web, pages").input("Second");
    QTest::mouseClick(m.createGroupButton, Qt::LeftButton);  // cancelled: nothing happens
    EXPECT_EQ(f.file("groups.zvn"), "");
    QTest::mouseClick(m.createGroupButton, Qt::LeftButton);
    QTest::mouseClick(m.createGroupButton, Qt::LeftButton);
    // The cancelled prompt counts as shown too. The assertion also guards the indexing below.
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].text, "Please type a new name for this group.");
    EXPECT_EQ(script.shown()[0].title, "Add New Overlay Group ");
    EXPECT_EQ(script.shown()[0].defaultAnswer, "");

    ASSERT_EQ(m.groupshadow.size(), 2);
    // The file names are made by the program, so the test reads them back and builds the expected
    // file contents from them.
    const QByteArray first = m.groupshadow[0], second = m.groupshadow[1];
    EXPECT_TRUE(first.startsWith("01") && first.endsWith("GR")) << first.constData();
    EXPECT_NE(first, second);
    // A group takes two lines, its name and then its file name, with CRLF after both.
    EXPECT_EQ(f.file("groups.zvn"), "Web, pages\r\n" + first + "\r\nSecond\r\n" + second + "\r\n");
    EXPECT_EQ(f.overlayFile(first), "");
    EXPECT_EQ(f.overlayFile(second), "");
    // The new group, the last one, is the current group.
    EXPECT_EQ(m.groups->currentIndex(), 1);
    EXPECT_EQ(m.groupfile, second);
    EXPECT_EQ(m.overlaylist->count(), 0);
}

TEST(OverlayManager, MissingOrUnusableGroupFile) {
    // The first group names a file that is not there, the second a path outside the overlay
    // directory. Loading touches just the first, because it becomes current; the second matters
    // once it is chosen.
    OverlayUiFixture f([](OverlayUiFixture& f) {
        f.writeGroups({{"Gone", "0333GR"}, {"Bad", "../outside"}});
    });
    OverlayManagerWindow& m = f.manager();
    {
        // The block ends this script before the next is made, so the counts further down start
        // again from nothing.
        ScriptedPrompts script;
        script.message();
        m.ensureLoaded();
        EXPECT_EQ(
            script.messages(),
            QStringList({"Vantrel has created a new groups configuration file. Please create new "
                         "groups and overlays to use."}));
        EXPECT_EQ(f.overlayFile("0333GR"), "");
    }
    // A group file name that leaves the overlay directory is never opened or created.
    ScriptedPrompts script;
    script.message();
    m.groups->setCurrentIndex(1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(
        script.shown()[0].text,
        "There was a problem opening the group configuration file.\r\n\r\nError:\r\n\r\nBad file "
        "name or number");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    // Taken from the overlay directory, ../outside would land here, next to that directory.
    EXPECT_FALSE(QFileInfo::exists(f.dir.path("outside")));
    EXPECT_EQ(m.overlaylist->count(), 0);
}

TEST(OverlayManager, NothingSelectedMessages) {
    OverlayUiFixture f;
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    ScriptedPrompts script;
    // Four clicks follow and each raises one message, so the queue must hold exactly four answers.
    script.message().message().message().message();
    QTest::mouseClick(m.applyButton, Qt::LeftButton);
    QTest::mouseClick(m.editOverlayButton, Qt::LeftButton);
    QTest::mouseClick(m.deleteOverlayButton, Qt::LeftButton);
    QTest::mouseClick(m.deleteGroupButton, Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), 4u);
    // The rows are in click order: apply, edit, delete overlay, delete group. Edit differs from
    // the other three by showing no icon.
    const struct {
        const char* text;
        Icon icon;
    } expected[] = {{"You have not selected an overlay.", Icon::Information},
                    {"You have not selected an overlay.", Icon::None},
                    {"You have not selected an overlay.", Icon::Information},
                    {"You have not selected a group.", Icon::Information}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(script.shown()[i].text, expected[i].text) << i;
        EXPECT_EQ(script.shown()[i].icon, expected[i].icon) << i;
    }
}

TEST(OverlayManager, DeletingAnOverlayRewritesTheGroupFile) {
    OverlayUiFixture f(twoGroups);
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    // Without a current row the button would report that no overlay is selected and never reach
    // the question.
    m.overlaylist->setCurrentRow(0);
    ScriptedPrompts script;
    // The first click is answered No and must change nothing, the second Yes. Both start from the
    // same selection, so a No must leave the row current as well.
    script.message(Answer::No).message(Answer::Yes);
    QTest::mouseClick(m.deleteOverlayButton, Qt::LeftButton);
    EXPECT_EQ(m.shadow.size(), 2);
    // An untouched overlay reads back as its seeded text with a line end after it.
    EXPECT_EQ(f.overlayFile("1001"), "<h1>head</h1>\r\n");

    QTest::mouseClick(m.deleteOverlayButton, Qt::LeftButton);
    EXPECT_EQ(script.shown()[1].text, "Are you sure you want to delete this overlay?");
    EXPECT_EQ(script.shown()[1].icon, Icon::Question);
    EXPECT_EQ(script.shown()[1].buttons, prompts::Buttons::YesNo);
    EXPECT_FALSE(QFileInfo::exists(f.dir.path("overlay\\1001")));
    EXPECT_EQ(rows(m.overlaylist), QStringList({"Footer"}));
    // The shadow has to shrink with the list. If 1001 stayed in front, Footer, now in row 0, would
    // lead to the deleted file.
    EXPECT_EQ(m.shadow, QList<QByteArray>({"1002"}));
    EXPECT_EQ(f.overlayFile("0111GR"), "Footer\r\n1002\r\n");
}

TEST(OverlayManager, DeletingAGroupKeepsItsOverlayFiles) {
    OverlayUiFixture f(twoGroups);
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    ScriptedPrompts script;
    // No selection is needed beforehand, since loading has made Pages the current group. As above,
    // No comes first and must leave both groups.
    script.message(Answer::No).message(Answer::Yes);
    QTest::mouseClick(m.deleteGroupButton, Qt::LeftButton);
    EXPECT_EQ(m.groups->count(), 2);
    QTest::mouseClick(m.deleteGroupButton, Qt::LeftButton);
    EXPECT_EQ(script.shown()[1].text, "Are you sure you want to delete the group Pages?");
    EXPECT_EQ(script.shown()[1].icon, Icon::Critical);
    EXPECT_EQ(script.shown()[1].buttons, prompts::Buttons::YesNo);

    EXPECT_FALSE(QFileInfo::exists(f.dir.path("overlay\\0111GR")));
    // Deleting a group removes its own file and its entry in the groups file, while the overlays
    // it listed stay on disk.
    EXPECT_EQ(f.overlayFile("1001"), "<h1>head</h1>\r\n");
    EXPECT_EQ(f.overlayFile("1002"), "<p>foot</p>\r\n");
    EXPECT_EQ(f.file("groups.zvn"), "Mail\r\n0222GR\r\n");
    EXPECT_EQ(m.groups->count(), 1);
    // With Pages gone, Mail moves to index 0 and must be loaded as the current group, or the
    // window would still point at the deleted file.
    EXPECT_EQ(m.groupfile, "0222GR");
    EXPECT_EQ(rows(m.overlaylist), QStringList({"Signature"}));
}

TEST(OverlayManager, CreatingAnOverlayWithoutAGroupAsksForOne) {
    OverlayUiFixture f;
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    {
        ScriptedPrompts script;
        // The cancelled name prompt comes first and the explanation second, so the script queues
        // them in that order.
        script.input("").message();
        QTest::mouseClick(m.createOverlayButton, Qt::LeftButton);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].text, "Please type a new name for this group.");
        EXPECT_EQ(
            script.shown()[1].text,
            "An overlay is kept in a group, and no group was created, so no overlay was created. "
            "Please create a group first.");
        EXPECT_EQ(f.file("groups.zvn"), "");
    }
    // Naming the group opens the editor on it.
    ScriptedPrompts script;
    // The checks in the handler would be skipped silently if the editor never came up; the flag
    // turns that into a failure.
    bool opened = false;
    script.input("Pages").dialog(onEditor([&](OverlayEditorDialog& e) {
        opened = true;
        EXPECT_EQ(e.mode(), OverlayEditorDialog::Mode::NewOverlay);
        e.reject();
    }));
    QTest::mouseClick(m.createOverlayButton, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(m.groups->currentText(), "Pages");
    // The editor was rejected, but the group made on the way to it remains and is current.
    EXPECT_FALSE(m.groupfile.isEmpty());
}

TEST(OverlayManager, EditGlobalVariablesCreatesTheDefaultFile) {
    OverlayUiFixture f;
    OverlayManagerWindow& m = f.manager();
    m.ensureLoaded();
    ScriptedPrompts script;
    // The message about the new file comes before the editor, so the file already exists when the
    // editor shows its text.
    script.message().dialog(onEditor([&](OverlayEditorDialog& e) {
        EXPECT_EQ(e.windowTitle(), "Edit Global Variables");
        EXPECT_EQ(e.saveButton->text(), "Update Variables");
        // The same editor class serves overlays and variables; the parts that make sense just for
        // overlays must be hidden here.
        EXPECT_FALSE(e.templateList->isVisible());
        EXPECT_FALSE(e.idFrame->isVisible());
        EXPECT_FALSE(e.showPreviewButton->isVisible());
        // Comparing lines instead of bytes keeps the check independent of how the text ends.
        QList<QByteArray> lines = textfiles::splitLines(e.overlay->bytes());
        EXPECT_EQ(lines, overlayfiles::defaultVariablesLines());
        e.reject();
    }));
    QTest::mouseClick(m.editVariablesButton, Qt::LeftButton);
    EXPECT_EQ(
        script.messages().value(0),
        "Vantrel has created a new global variables file. Please restart Vantrel after you have "
        "made changes.");
    // The editor was rejected, so what is found on disk comes from creating the default file and
    // not from a save. The result is optional and must be asserted before it is dereferenced.
    auto lines = textfiles::readLines(overlayfiles::variablesFile(f.dir));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, overlayfiles::defaultVariablesLines());
}
