// The "Save Document" dialog on the main window, against the FTP save peer.
#include <gtest/gtest.h>
#include <testing/access_keys.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "directory_cache.h"
#include "ftp.h"
#include "remote_name_list.h"
#include "support/savedlg_fixture.h"

using prompts::Answer;

namespace {

// Builds the tag that an expansion puts in front of its result. With n = 4 and type "S$[*Title?*]"
// it gives <VANTO LENGTH="4" TYPE="S$[*Title?*]"></VANTO>.
QByteArray markup(qsizetype n, const QByteArray& type) {
    return "<VANTO LENGTH=\"" + QByteArray::number(n) + "\" TYPE=\"" + type + "\"></VANTO>";
}

// Owns the window and the FTP peer for one test. The constructor argument reaches the peer before
// it starts, which lets a derived fixture ask for a faulty one.
class SaveDialogTest : public ::testing::Test {
  protected:
    explicit SaveDialogTest(const QStringList& peerArgs = {}) : fx(peerArgs) {}
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test works against a
        // peer that didn't start.
        ASSERT_TRUE(fx.peer.server->started()) << fx.peer.server->errors().toStdString();
    }
    // An unchecked cast, valid only while the scripted dialog really is the save dialog.
    SaveDocumentDialog& dialogOf(QDialog& d) { return static_cast<SaveDocumentDialog&>(d); }

    SaveDialogFixture fx;
};

}  // namespace

// Follows one remote save from end to end: the document has no location yet, so Save opens the
// dialog, the chosen drive lists /pub, and a click on a file fills in the name. Afterwards the
// server, the captions, the stored location and the revision must all agree.
TEST_F(SaveDialogTest, RemoteSaveIntoPubOfDriveE) {
    fx.peer.put("pub/index.htm", "the old page");
    ChildForm* doc = fx.document("<html>\r\nnew page");
    // Whatever ran before on the kept log-on, the save goes in text mode.
    QTemporaryDir before;
    ASSERT_TRUE(fx.w()
                    .transfers()
                    .drive(fx.peer.server->address(), "user", "secret")
                    .download("/pub", "index.htm", before.filePath("index.htm"), false)
                    .ok());
    QString titleShown, statusAfter;
    bool hiddenByOk = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        titleShown = d.windowTitle();
        EXPECT_FALSE(d.remotePane->isHidden());
        EXPECT_TRUE(d.localPane->isHidden());
        EXPECT_EQ(d.browser->statusText(), "");
        chooseDrive(d, SaveDialogFixture::kDriveE);
        EXPECT_EQ(d.browser->chosenEntry(), "E: (Test site) [Remote Drive]");
        EXPECT_EQ(d.browser->path(), "/pub");
        EXPECT_TRUE(clickFile(d, "index.htm"));
        EXPECT_EQ(d.remotefilename->text(), "index.htm");
        // Choosing the drive has written this listing. Checking it here gives the check after the
        // save its meaning, since the file can then only be missing because it was removed.
        EXPECT_TRUE(QFile::exists(cacheFilePath(fx.w().workingDir(), "E", "/pub")));
        script.message(Answer::Yes);  // replace the page that is there
        d.ok->click();
        // The whole upload, with its question, takes place inside click(), so the dialog is
        // already hidden and the status final on the next line.
        hiddenByOk = !d.isVisible();
        statusAfter = d.browser->statusText();
        return d.result();
    });
    fx.w().saving().SaveActiveDocument();
    EXPECT_EQ(script.messages().value(0), "index.htm already exists on E:. Replace it?");
    EXPECT_EQ(titleShown, "Save Untitled 2");
    EXPECT_TRUE(hiddenByOk);
    EXPECT_EQ(statusAfter, "File Saved");
    EXPECT_EQ(fx.command->dialog()->windowTitle(), "Save");
    // The listing that lacked the new file is not shown again from the cache.
    EXPECT_FALSE(QFile::exists(cacheFilePath(fx.w().workingDir(), "E", "/pub")));

    // Both line ends arrive as a single "\n", the "\r\n" after <html> and the one the save adds at
    // the end.
    EXPECT_EQ(fx.peer.get("pub/index.htm"), "<html>\nnew page\n");
    EXPECT_FALSE(QFile::exists(fx.peer.root.filePath("pub/index.htm.vanto-part")));
    const QString log = fx.peer.log();
    // The last mode asked for must be text. If TYPE A were missing, lastIndexOf() would give -1
    // and the comparison would fail.
    EXPECT_GT(log.lastIndexOf("TYPE A"), log.lastIndexOf("TYPE I")) << log.toStdString();

    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(doc->caption(), "E:/pub/index.htm");
    EXPECT_EQ(doc->panel(1), "Remote File (E:/pub/)");
    EXPECT_EQ(doc->panel(2), "user");
    EXPECT_EQ(doc->panel(3), "Test site");
    EXPECT_EQ(doc->document().location().directory, "/pub");
    EXPECT_EQ(doc->document().location().host, fx.peer.server->address());
    EXPECT_EQ(doc->document().location().user, "user");
    EXPECT_EQ(doc->document().location().name, "index.htm");
    // The location keeps the password in protected form only. It must differ from the plain text
    // and still turn back into it.
    EXPECT_NE(doc->document().location().password, "secret");
    EXPECT_EQ(RevealPassword(doc->document().location().password), "secret");
    EXPECT_EQ(fx.location(doc), "index.htm");
    const QStringList revs = fx.revisions();
    ASSERT_EQ(revs.size(), 1);
    // A revision starts with a BACKUP line and the full address, then has a dashed line and the
    // text. It keeps "\r\n" line ends even though the server's copy has "\n".
    EXPECT_TRUE(fx.revisionText(revs[0]).startsWith("BACKUP\r\nE:/pub/index.htm\r\n"));
    EXPECT_TRUE(fx.revisionText(revs[0]).endsWith("-------------\r\n<html>\r\nnew page\r\n"));

    // The new location is where a later Save goes, without the dialog.
    doc->textbox->setBytes("second");
    doc->document().markChanged();
    // No dialog is scripted for this save, which has to take drive, directory and name from the
    // document.
    fx.w().saving().SaveActiveDocument();
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(fx.peer.get("pub/index.htm"), "second\n");
}

TEST_F(SaveDialogTest, ANoToReplacingLeavesTheServersPageAndTheDialogOpen) {
    fx.peer.put("pub/index.htm", "the old page");
    ChildForm* doc = fx.document("new page");
    bool openAfterNo = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        d.remotefilename->setText("index.htm");
        script.message(Answer::No);
        d.ok->click();
        // A No returns to the dialog with OK enabled again, so the user can type another name.
        openAfterNo = d.isVisible() && d.ok->isEnabled();
        d.cancel->click();
        return d.result();
    });
    fx.w().saving().SaveActiveDocument();
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(script.messages().value(0), "index.htm already exists on E:. Replace it?");
    EXPECT_EQ(fx.peer.get("pub/index.htm"), "the old page");
    // Without any STOR in the log, the question is known to come before the upload and not after a
    // temporary copy was sent.
    EXPECT_FALSE(fx.peer.log().contains("STOR"));
    EXPECT_FALSE(doc->document().isSaved());
}

// Alt and a label's letter put the caret in the field it names; no letter names two.
TEST_F(SaveDialogTest, AccessKeysOfTheLabelsFocusTheirFields) {
    fx.document("page");
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        d.activateWindow();
        // Keyboard focus needs an active window, which a test run may not get from the window
        // system, so it is set by hand.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(accessKeyCollisions(&d), QStringList());
        const struct {
            Qt::Key key;
            QWidget* field;
        } cases[] = {{Qt::Key_D, d.browser->remotepath}, {Qt::Key_F, d.remotefilename}};
        for (const auto& c : cases) {
            // Focus is parked on OK before each key, so that a key that does nothing can't pass on
            // the focus left by the previous case.
            d.ok->setFocus();
            QTest::keyClick(&d, c.key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), c.field) << c.field->objectName().toStdString();
        }
        return int(QDialog::Rejected);
    });
    fx.w().saving().SaveAs();
}

// The dialog is shown twice. The first time drive E is chosen and the dialog cancelled; then a
// log-on to another address fails; the second time only a name is typed. The save must still reach
// the site chosen at first, not the last one the component was pointed at.
TEST_F(SaveDialogTest, ChosenDriveIsTheSiteEvenAfterOtherTransfersMovedTheComponent) {
    ChildForm* doc = fx.document("page");
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Save Document");
        chooseDrive(dialogOf(dlg), SaveDialogFixture::kDriveE);
        dialogOf(dlg).Cancel();
        return dlg.result();
    });
    fx.w().saving().SaveAs();
    // Another site's call ran meanwhile.
    EXPECT_FALSE(fx.w()
                     .transfers()
                     .drive("127.0.0.1:" + QString::number(unusedPort()), "someone", "else")
                     .logOn()
                     .ok());
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        // Once shown, the dialog is titled "Save", for Save As too.
        EXPECT_EQ(d.windowTitle(), "Save");
        // No drive is chosen in this showing, so the choice made before the cancel has to have
        // lasted.
        d.remotefilename->setText("page.htm");
        d.ok->click();
        return dlg.result();
    });
    fx.w().saving().SaveAs();
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(fx.peer.get("pub/page.htm"), "page\n");
    EXPECT_EQ(doc->document().location().host, fx.peer.server->address());
}

TEST_F(SaveDialogTest, AChoiceThatNeverLoggedOnUploadsNothing) {
    // A drive without a stored password whose question was cancelled.
    fx.w().session().driveTable().append(fx.peer.server->address(), "user", "", "/pub", "Ask me");
    // The table doesn't announce the appended row itself here, so the signal is sent by hand to
    // make the dialog pick it up.
    emit fx.w().session().driveTableChanged();
    ChildForm* doc = fx.document("page");
    bool stillOpen = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        // Entry 4 is the drive appended above. Its stored password is empty, so choosing it raises
        // the password question inside this call.
        chooseDrive(d, 4);
        d.remotefilename->setText("page.htm");
        d.ok->click();
        stillOpen = d.isVisible();
        d.Cancel();
        return dlg.result();
    });
    // These are queued after the dialog although they are used while its handler still runs: the
    // script follows the order in which prompts appear.
    script.input("").message();  // the password question, "This operation has been cancelled."
    fx.w().saving().SaveAs();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_EQ(fx.peer.get("pub/page.htm"), "<none>");
    EXPECT_FALSE(fx.peer.log().contains("STOR")) << fx.peer.log().toStdString();
}

// Each name is refused with one message while the dialog stays open. The nodir.vanto test ignores
// case and matches anywhere in the name, as "my-nodir.vanto.htm" shows.
TEST_F(SaveDialogTest, NamesTheDialogRefusesBeforeSaving) {
    constexpr int A = 0, C = SaveDialogFixture::kDriveC, E = SaveDialogFixture::kDriveE;
    struct Case {
        int drive;
        QString name;
        QString message;
    } cases[] = {
        {E, "NODIR.VANTO", "This is an invalid filename."},
        {E, "nodir.vanto", "This is an invalid filename."},
        {E, "NoDir.Vanto", "This is an invalid filename."},
        {E, "my-nodir.vanto.htm", "This is an invalid filename."},
        {E, "", "Please type a filename."},
        {C, "", "Please type a filename."},
        // A drive letter with no root on this system lists no directory to save in.
        {A, "page.htm", "Please choose a directory."},
    };
    ChildForm* doc = fx.document("page");
    const QString caption = doc->caption();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        bool stillOpen = false;
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = dialogOf(dlg);
            // The name below goes into the field of the pane the drive shows: remotefilename for
            // E, savefilename for C and A.
            chooseDrive(d, c.drive);
            (c.drive == E ? d.remotefilename : d.savefilename)->setText(c.name);
            d.ok->click();
            stillOpen = d.isVisible();
            d.Cancel();
            return dlg.result();
        });
        script.message();
        fx.w().saving().SaveAs();
        EXPECT_EQ(script.messages(), QStringList{c.message});
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(doc->document().isSaved());
        EXPECT_EQ(doc->caption(), caption);
    }
    // Checked once after all the cases, so no refusal may have sent a file or left a revision.
    EXPECT_FALSE(fx.peer.log().contains("STOR")) << fx.peer.log().toStdString();
    EXPECT_TRUE(fx.revisions().isEmpty());
}

TEST_F(SaveDialogTest, LocalSaveAndTheOverwriteQuestion) {
    QTemporaryDir target;
    const QString path = target.filePath("page.htm");
    ChildForm* doc = fx.document("local text");
    // Runs Save As to the same path and tells whether the dialog was still open after OK. An empty
    // overwrite means that no question is expected, as the file isn't there yet.
    auto saveWith = [&](std::optional<Answer> overwrite) {
        bool stillOpen = false;
        QString label;
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = dialogOf(dlg);
            chooseDrive(d, SaveDialogFixture::kDriveC);
            EXPECT_TRUE(d.remotePane->isHidden());
            EXPECT_FALSE(d.localPane->isHidden());
            EXPECT_EQ(d.dirlist->path(), "/");
            d.dirlist->setPath(target.path());
            label = d.savein->text();
            d.savefilename->setText("page.htm");
            d.ok->click();
            stillOpen = d.isVisible();
            // A refused overwrite leaves the dialog up, so it is closed here and the next round
            // starts afresh.
            if (stillOpen) d.Cancel();
            return dlg.result();
        });
        if (overwrite) script.message(*overwrite);
        fx.w().saving().SaveAs();
        EXPECT_EQ(label, "Save in " + target.path() + " as: ");
        if (overwrite) {
            // Entry 0 of shown() is the save dialog itself, so the question is entry 1.
            EXPECT_EQ(script.shown().at(1).text,
                      "This file already exists. Do you want to overwrite it?");
            EXPECT_EQ(script.shown().at(1).buttons, prompts::Buttons::YesNoCancel);
            EXPECT_EQ(script.shown().at(1).icon, prompts::Icon::Question);
        }
        return stillOpen;
    };

    EXPECT_FALSE(saveWith(std::nullopt));
    EXPECT_EQ(textfiles::readWhole(path).value_or(""), "local text\r\n");
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(doc->caption(), path);
    EXPECT_EQ(doc->panel(1), "Local File (C)");
    EXPECT_EQ(fx.location(doc), path);
    ASSERT_EQ(fx.revisions().size(), 1);

    doc->textbox->setBytes("changed");
    doc->document().markChanged();
    // No and Cancel have the same effect here: the file keeps its old text, the document stays
    // changed and the dialog stays open.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        EXPECT_TRUE(saveWith(a));
        EXPECT_EQ(textfiles::readWhole(path).value_or(""), "local text\r\n");
        EXPECT_FALSE(doc->document().isSaved());
    }
    EXPECT_FALSE(saveWith(Answer::Yes));
    EXPECT_EQ(textfiles::readWhole(path).value_or(""), "changed\r\n");
    EXPECT_TRUE(doc->document().isSaved());
    // One revision from the first save and one from the confirmed overwrite. The two refused
    // attempts added none.
    EXPECT_EQ(fx.revisions().size(), 2);
}

TEST_F(SaveDialogTest, LocalWriteFailureKeepsTheDialogOpen) {
    ChildForm* doc = fx.document("text");
    QTemporaryDir target;
    bool stillOpen = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveC);
        d.dirlist->setPath(target.path());
        // The chosen directory exists but its subdirectory "missing" doesn't, so the name passes
        // the dialog's own checks and the write itself fails.
        d.savefilename->setText("missing/page.htm");
        d.ok->click();
        stillOpen = d.isVisible();
        d.Cancel();
        return dlg.result();
    });
    script.message();
    fx.w().saving().SaveAs();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(script.messages().size(), 1);
    // A failed local write begins with this wording. A failed upload from the dialog begins with
    // "There has been an error saving this file." instead.
    EXPECT_TRUE(script.messages()[0].startsWith("There was a problem saving the file.\r\n\r\n"));
    EXPECT_FALSE(doc->document().isSaved());
    // Caption and location change only once the file is written, so after a failure the document
    // is still untitled.
    EXPECT_EQ(doc->caption(), "Untitled 2");
    EXPECT_EQ(fx.location(doc), "");
}

TEST_F(SaveDialogTest, EmbeddedOverlaySavedAsItsExpansion) {
    const QByteArray source = "<VANTO EMBEDDED>Title: $S$[*Title?*]";
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "remote");
        QTemporaryDir target;
        ChildForm* doc = fx.document(source);
        // Both rounds share one fixture, so the revisions already there are noted and taken out
        // later, which leaves the one this round made.
        const QStringList before = fx.revisions();
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = dialogOf(dlg);
            chooseDrive(d, local ? SaveDialogFixture::kDriveC : SaveDialogFixture::kDriveE);
            if (local) {
                d.dirlist->setPath(target.path());
                d.savefilename->setText("e.htm");
            } else {
                d.remotefilename->setText("e.htm");
            }
            d.ok->click();
            return dlg.result();
        });
        // The answer to the $S$ question. Its four letters are the LENGTH="4" in the expected
        // markup.
        script.input("Home");
        fx.w().saving().SaveAs();
        EXPECT_TRUE(doc->document().isSaved());
        // The directive is replaced by its tag followed by the answer, and the <VANTO EMBEDDED>
        // mark stays in front. The same text ends in "\r\n" on disk and "\n" on the server.
        const QByteArray expanded = "<VANTO EMBEDDED>Title: " + markup(4, "S$[*Title?*]") + "Home";
        if (local)
            EXPECT_EQ(textfiles::readWhole(target.filePath("e.htm")).value_or(""),
                      expanded + "\r\n");
        else
            EXPECT_EQ(fx.peer.get("pub/e.htm"), expanded + "\n");
        // The editor keeps the source; so does the revision.
        EXPECT_EQ(doc->textbox->bytes(), source);
        QStringList revs = fx.revisions();
        for (const QString& r : before) revs.removeOne(r);
        ASSERT_EQ(revs.size(), 1);
        EXPECT_TRUE(fx.revisionText(revs[0]).endsWith("-------------\r\n" + source + "\r\n"));
    }
}

// Saving this page would run its $K$ directive, so permission is asked before anything is sent. A
// No ends the save but not the dialog.
TEST_F(SaveDialogTest, EmbeddedOverlayThatActsAsksFirst) {
    ChildForm* doc = fx.document("<VANTO EMBEDDED>$K$[*/etc/hostname*]");
    bool stillOpen = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        d.remotefilename->setText("k.htm");
        d.ok->click();
        stillOpen = d.isVisible();
        d.Cancel();
        return dlg.result();
    });
    script.message(Answer::No);
    fx.w().saving().SaveAs();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_FALSE(fx.peer.log().contains("STOR"));
}

TEST_F(SaveDialogTest, APageWithADrivePasswordAsksFirst) {
    ChildForm* doc = fx.document("$R$[*f(username:u)(password:pw)(host:ftp.example.com)*]");
    bool openAfterCancel = false;
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        d.remotefilename->setText("p.htm");
        d.ok->click();
        openAfterCancel = d.isVisible();
        // The second click repeats the same save and raises the question again, since the Cancel
        // before it changed nothing in the page.
        d.ok->click();
        return dlg.result();
    });
    // One answer for each click on OK: Cancel stops the first save, Yes lets the second go on
    // without the password.
    script.message(Answer::Cancel).message(Answer::Yes);
    fx.w().saving().SaveAs();
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(script.messages().value(0),
              "This page holds the password for ftp.example.com in a $R$ directive. Saving it will "
              "publish the password. Remove the password from the page and use the stored one?");
    EXPECT_TRUE(doc->document().isSaved());
    // Only the value is taken out, so "(password:pw)" becomes "(password:)" and the rest of the
    // directive is stored as it was typed.
    EXPECT_EQ(fx.peer.get("pub/p.htm"), "$R$[*f(username:u)(password:)(host:ftp.example.com)*]\n");
}

TEST_F(SaveDialogTest, CancelAndEscapeLeaveTheDocumentAsItWas) {
    ChildForm* doc = fx.document("text");
    for (bool escape : {false, true}) {
        bool hidden = false;
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = dialogOf(dlg);
            chooseDrive(d, SaveDialogFixture::kDriveE);
            d.remotefilename->setText("page.htm");
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.cancel->click();
            hidden = !d.isVisible();
            // The same dialog object serves the next showing, so OK must not be left disabled
            // after a cancel.
            EXPECT_TRUE(d.ok->isEnabled());
            return d.result();
        });
        fx.w().saving().SaveActiveDocument();
        EXPECT_TRUE(hidden) << escape;
        EXPECT_FALSE(doc->document().isSaved());
        EXPECT_EQ(doc->caption(), "Untitled 2");
        EXPECT_EQ(fx.location(doc), "");
        EXPECT_TRUE(doc->document().location().name.isEmpty());
    }
    EXPECT_FALSE(fx.peer.log().contains("STOR"));
    EXPECT_TRUE(fx.revisions().isEmpty());
}

TEST_F(SaveDialogTest, RefreshReadsFromTheServer) {
    fx.document("text");
    auto files = [](SaveDocumentDialog& d) { return d.browser->ftplist->texts(); };
    ScriptedPrompts script;
    script.dialog([&](QDialog& dlg) {
        SaveDocumentDialog& d = dialogOf(dlg);
        chooseDrive(d, SaveDialogFixture::kDriveE);
        // Placed on the server after /pub has been listed once, so the cached listing can't
        // contain it.
        fx.peer.put("pub/late.htm", "x");
        chooseDrive(d, SaveDialogFixture::kDriveE);  // /pub comes from the cache now
        EXPECT_FALSE(files(d).contains("late.htm"));
        d.refresh->click();
        EXPECT_TRUE(files(d).contains("late.htm"));
        EXPECT_EQ(d.browser->statusText(), "Idle");
        // Refresh passes over the cache for a single reading. The box is clear again afterwards,
        // so later listings may come from the cache.
        EXPECT_FALSE(d.browser->nocache->isChecked());
        d.Cancel();
        return d.result();
    });
    fx.w().saving().SaveAs();
}

// The dialog is kept between calls and built anew only after the drive table has changed, because
// its list of drives comes from that table. Don't hold on to a dialog pointer across such a
// change.
TEST_F(SaveDialogTest, BuiltOnceAndAgainAfterTheDriveTableChanged) {
    EXPECT_EQ(installSaveDialog(fx.w().session()), fx.command);
    SaveDocumentDialog* first = fx.command->dialog();
    EXPECT_EQ(fx.command->dialog(), first);
    fx.w().session().driveTable().append("127.0.0.1:1", "u", "", "", "Third");
    emit fx.w().session().driveTableChanged();
    SaveDocumentDialog* second = fx.command->dialog();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->browser->drive->itemText(4), "F: (Third) [Remote Drive]");
}

// Runs the same fixture against a peer that drops the connection once 65,536 bytes of an upload
// have arrived.
class SaveDialogUploadErrors : public SaveDialogTest {
  protected:
    SaveDialogUploadErrors() : SaveDialogTest({"--drop-stor-after", "65536"}) {}
};

TEST_F(SaveDialogUploadErrors, LeaveTheDocumentUnchangedAndTheDialogOpen) {
    fx.peer.put("pub/page.htm", "the old page");
    // 1,048,576 bytes, far beyond the peer's limit, so the first case breaks in the middle of the
    // upload.
    ChildForm* doc = fx.document(QByteArray(1 << 20, 'n'));
    // One way to make the upload fail. componentMessages counts the messages shown before the
    // dialog's own report, and what serves both as a label and to pick the extra steps below.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        int componentMessages;
        bool asks;  // page.htm is there to be replaced
    } cases[] = {
        {"connection dropped mid-upload", [] {}, 1, true},
        {"directory gone", [&] { QDir(fx.peer.root.filePath("pub/sub")).removeRecursively(); }, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stillOpen = false, okEnabled = false;
        QString status;
        ScriptedPrompts script;
        script.dialog([&](QDialog& dlg) {
            SaveDocumentDialog& d = dialogOf(dlg);
            chooseDrive(d, SaveDialogFixture::kDriveE);
            if (std::string(c.what) == "directory gone") {
                d.browser->ftpdirlist->setCurrentRow(1);  // sub
                // Selecting the row doesn't open the directory, so the double click is sent as a
                // signal.
                emit d.browser->ftpdirlist->doubleClicked(d.browser->ftpdirlist->currentIndex());
                EXPECT_EQ(d.browser->path(), "/pub/sub");
            }
            // Comes after the directory has been chosen, so the dialog still shows /pub/sub when
            // it is already gone from the server.
            c.breakIt();
            d.remotefilename->setText("page.htm");
            if (c.asks) script.message(Answer::Yes);
            // The <= adds one message for the dialog's own report: two in the first case, one in
            // the second.
            for (int i = 0; i <= c.componentMessages; ++i) script.message();
            d.ok->click();
            stillOpen = d.isVisible();
            okEnabled = d.ok->isEnabled();
            status = d.browser->statusText();
            d.Cancel();
            return d.result();
        });
        fx.w().saving().SaveAs();
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(status, "Idle");
        // The dropped connection gives 1 + 1 + 1 = 3 messages, counting the question about
        // replacing. The missing directory gives 0 + 1 + 0 = 1.
        ASSERT_EQ(int(script.messages().size()), c.componentMessages + 1 + int(c.asks));
        EXPECT_TRUE(script.messages().last().startsWith(
            "There has been an error saving this file.\r\n\r\n"));
        EXPECT_TRUE(script.messages().last().contains("\r\n\r\nError Code: "));
        EXPECT_FALSE(doc->document().isSaved());
        EXPECT_EQ(doc->caption(), "Untitled 2");
        EXPECT_EQ(fx.location(doc), "");
        // Neither name nor host may be filled in after a failure, or the next Save would skip the
        // dialog and go to a place that was never written.
        EXPECT_TRUE(doc->document().location().name.isEmpty());
        EXPECT_TRUE(doc->document().location().host.isEmpty());
        // Holds in both cases: the cut upload hadn't replaced the page, and the second one was
        // aimed at pub/sub.
        EXPECT_EQ(fx.peer.get("pub/page.htm"), "the old page");
    }
    EXPECT_TRUE(fx.revisions().isEmpty());
}
