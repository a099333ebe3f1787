// Save over a file that someone else changed since it was opened here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "support/file_times.h"
#include "support/savedlg_fixture.h"

namespace {

QByteArray contents(const QString& path) { return textfiles::readWhole(path).value_or("<none>"); }

// Answers the File Changed question with the button of this text, after checking it.
std::function<int(QDialog&)> answer(const QString& button, const QString& expectedText,
                                    const std::function<void()>& whileAsked = {}) {
    // Captures by value because the returned function runs later, when the arguments, often
    // temporaries, are gone.
    return [=](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        EXPECT_EQ(box.windowTitle(), "File Changed");
        EXPECT_EQ(box.text(), expectedText);
        // Enter and Escape must both lead to Cancel, so that a careless key press can't overwrite
        // the other person's file.
        EXPECT_EQ(box.defaultButton()->text(), "Cancel");
        EXPECT_EQ(box.escapeButton(), box.defaultButton());
        // Runs before the click and therefore sees the disk as it was while the question stood
        // open.
        if (whileAsked) whileAsked();
        // The text has to match exactly, ampersand included, as in "&Overwrite". With no match
        // nothing is clicked.
        for (QAbstractButton* b : box.buttons())
            if (b->text() == button) b->click();
        return box.result();
    };
}

}  // namespace

// Runs the same conflict once for each answer. Cancel leaves both the file and the document's
// changed state alone, Save As writes the text to copy.htm, and Overwrite replaces page.htm.
TEST(VantoChangedFile, ALocalFileChangedBehindTheDocumentIsNotOverwrittenUnasked) {
    const struct {
        const char* button;
        QByteArray page;  // page.htm afterwards
        bool copied;      // the document went to copy.htm through the save dialog
    } cases[] = {
        {"Cancel", "theirs, longer", false},
        {"Save &As", "theirs, longer", true},
        {"&Overwrite", "edited mine\r\n", false},
    };
    const QDateTime theirTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SaveDialogFixture fx;
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        EXPECT_TRUE(textfiles::writeWhole(path, "mine", false));
        const QDateTime mine(QDate(2000, 1, 1), QTime(0, 0, 0));
        // Set before the load, since this is the time the document remembers and the question
        // later shows after "Then:".
        setFileTime(path, mine);
        ChildForm* doc = fx.w().documents().createWindow();
        ASSERT_TRUE(fx.w().documents().LoadLocalDocument(path, doc).ok);
        doc->textbox->setBytes("edited mine");
        doc->document().markChanged();
        // Differs from "mine" in length as well as in time, 14 bytes against 4.
        EXPECT_TRUE(textfiles::writeWhole(path, "theirs, longer", false));
        setFileTime(path, theirTime);

        ScriptedPrompts script;
        script.dialog(answer(c.button,
                             "The file page.htm in " + QDir::toNativeSeparators(dir.path()) +
                                 " has been changed by someone else since it was opened "
                                 "here.\n\nThen: " +
                                 shownTime(mine) + "\nNow: " + shownTime(theirTime) +
                                 "\n\nOverwrite it with this document?",
                             [&] { EXPECT_EQ(contents(path), "theirs, longer"); }));
        // Only Save As leads on to the save dialog, so only that case scripts a second one.
        if (c.copied)
            script.dialog([&](QDialog& dlg) {
                SaveDocumentDialog& d = static_cast<SaveDocumentDialog&>(dlg);
                chooseDrive(d, SaveDialogFixture::kDriveC);
                d.dirlist->setPath(dir.path());
                d.savefilename->setText("copy.htm");
                d.ok->click();
                return dlg.result();
            });
        fx.w().saving().SaveActiveDocument();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(contents(path), c.page);
        EXPECT_EQ(QFile::exists(dir.filePath("copy.htm")), c.copied);
        if (c.copied) {
            EXPECT_EQ(contents(dir.filePath("copy.htm")), "edited mine\r\n");
            EXPECT_EQ(doc->caption(), dir.filePath("copy.htm"));
        }
        // The QByteArray makes this a comparison of text. Two plain const char pointers would be
        // compared by address.
        EXPECT_EQ(doc->document().isSaved(), QByteArray(c.button) != "Cancel");
        if (doc->document().isSaved()) {
            // The file as this save left it is the one remembered: the next save asks nothing.
            doc->document().markChanged();
            // No further answer is scripted, so a question here would mean that the save had not
            // remembered the new state of the file.
            fx.w().saving().SaveActiveDocument();
            EXPECT_TRUE(script.done());
            EXPECT_TRUE(doc->document().isSaved());
        }
        // After Cancel the document still counts as changed. Marking it saved lets the fixture go
        // out of scope without unsaved work.
        doc->document().markSaved();
    }
}

TEST(VantoChangedFile, AnUnchangedOrUnknownLocalFileIsSavedWithoutAQuestion) {
    SaveDialogFixture fx;
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    EXPECT_TRUE(textfiles::writeWhole(path, "mine", false));
    ChildForm* doc = fx.w().documents().createWindow();
    ASSERT_TRUE(fx.w().documents().LoadLocalDocument(path, doc).ok);
    doc->textbox->setBytes("one");
    // Nothing is scripted for either save below, because neither may ask.
    ScriptedPrompts none;
    fx.w().saving().SaveActiveDocument();
    EXPECT_EQ(contents(path), "one\r\n");
    // A document whose file was never read here knows nothing to compare with.
    ChildForm* other = fx.document("two");
    const QString elsewhere = dir.filePath("other.htm");
    // The file exists already, so the missing question comes from the document never having read
    // it and not from an empty place on disk.
    EXPECT_TRUE(textfiles::writeWhole(elsewhere, "whatever", false));
    fx.w().documents().setLocation(other, elsewhere);
    fx.w().saving().SaveActiveDocument();
    EXPECT_EQ(contents(elsewhere), "two\r\n");
    EXPECT_TRUE(none.done());
}
