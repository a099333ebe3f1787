// A remote document whose file someone else changed on the server between open and save.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "saving.h"
#include "support/file_times.h"
#include "support/opendlg_fixture.h"

namespace {

// Opens /pub/index.htm of the peer through the Open Document dialog and edits it.
ChildForm* openAndEdit(OpenDlgFixture& f, ScriptedPrompts& script) {
    // The answer is queued before the action is triggered; it runs while the dialog is open and
    // closes it through OK.
    script.dialog([&](QDialog& d) {
        f.chooseSite();
        f.select("index.htm");
        f.open().okButton()->click();
        return d.result();
    });
    f.w.actions().open->trigger();
    // Anything but one open window gives null, which both callers assert on before they use the
    // document.
    if (f.windows().size() != 1) return nullptr;
    ChildForm* doc = f.windows().first();
    doc->textbox->setBytes("mine");
    doc->document().markChanged();
    return doc;
}

// Fixed whole-second UTC times, more than a year apart, so the result depends neither on the speed
// of the test nor on the local time zone.
const QDateTime kOpened(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC);
const QDateTime kTheirs(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

}  // namespace

TEST(VantoRemoteChangedFile, AFileChangedOnTheServerAsksBeforeTheUpload) {
    for (const char* button : {"Cancel", "&Overwrite"}) {
        SCOPED_TRACE(button);
        OpenDlgFixture f;
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        const QString file = f.peer.path("pub/index.htm");
        f.peer.put("pub/index.htm", "original");
        // The time has to be set before the document is opened, because the stamp compared at the
        // save is the one taken at opening.
        setFileTime(file, kOpened);
        ScriptedPrompts script;
        ChildForm* doc = openAndEdit(f, script);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->document().fileStamp().has_value());
        f.peer.put("pub/index.htm", "theirs, longer");
        // Set after put(), since writing the file gives it the current time and would undo an
        // earlier setting.
        setFileTime(file, kTheirs);
        script.dialog([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            EXPECT_EQ(box.windowTitle(), "File Changed");
            EXPECT_EQ(box.text(), "The file index.htm in /pub on " + f.peer.server->address() +
                                      " has been changed by someone else since it was opened "
                                      "here.\n\nThen: " +
                                      shownTime(kOpened) + "\nNow: " + shownTime(kTheirs) +
                                      "\n\nOverwrite it with this document?");
            EXPECT_EQ(box.defaultButton()->text(), "Cancel");
            EXPECT_EQ(box.escapeButton(), box.defaultButton());
            // Checked while the question is still open, so an upload that started before the
            // answer would show here.
            EXPECT_EQ(f.peer.get("pub/index.htm"), "theirs, longer") << "nothing sent yet";
            for (QAbstractButton* b : box.buttons())
                if (b->text() == button) b->click();
            return box.result();
        });
        f.w.saving().SaveActiveDocument();
        EXPECT_TRUE(script.done());
        const bool overwrite = QByteArray(button) == "&Overwrite";
        // The upload ends the last line: "mine" in the window arrives as "mine\n". After Cancel
        // the server keeps the other text and the document stays unsaved.
        EXPECT_EQ(f.peer.get("pub/index.htm"), overwrite ? "mine\n" : "theirs, longer");
        EXPECT_EQ(doc->document().isSaved(), overwrite);
        if (overwrite) {
            // What the save left on the server is remembered: the next save asks nothing.
            doc->textbox->setBytes("mine again");
            f.w.saving().SaveActiveDocument();
            EXPECT_TRUE(script.done());
            EXPECT_EQ(f.peer.get("pub/index.htm"), "mine again\n");
        }
        // After Cancel the document still counts as changed; marking it saved leaves no unsaved
        // document behind when the round's fixture is destroyed.
        doc->document().markSaved();
    }
}

TEST(VantoRemoteChangedFile, UnchangedOrAServerThatCannotTellSavesAsBefore) {
    for (const bool mdtm : {true, false}) {
        SCOPED_TRACE(mdtm ? "unchanged" : "no MDTM");
        OpenDlgFixture f(mdtm ? QStringList{} : QStringList{"--no-mdtm"});
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        f.peer.put("pub/index.htm", "original");
        ScriptedPrompts script;
        ChildForm* doc = openAndEdit(f, script);
        ASSERT_NE(doc, nullptr);
        // Without MDTM there is no server time to compare, so even a file that did change is
        // overwritten with no question. No further dialog is scripted, in keeping with that.
        if (!mdtm) {
            f.peer.put("pub/index.htm", "theirs, longer");
            setFileTime(f.peer.path("pub/index.htm"), kTheirs);
        }
        f.w.saving().SaveActiveDocument();
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(doc->document().isSaved());
        EXPECT_EQ(f.peer.get("pub/index.htm"), "mine\n");
    }
}
