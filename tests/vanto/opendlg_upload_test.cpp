// The "Upload Binary File" dialog against the FTP peer, opened from the File menu.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "remote_name_list.h"
#include "support/opendlg_fixture.h"
#include "text_files.h"
#include "upload_dialog.h"

using prompts::Answer;

namespace {

// Drives the upload dialog as a user would and then looks at the prompts shown and at the files on
// the FTP peer. A test queues its answers in the script, and run() triggers the menu action and
// passes the open dialog to the test's function, which clicks through it. Answers are used in the
// order in which the prompts appear, so they have to be queued before the click that needs them.
class UploadDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        QDir().mkpath(temp());
    }
    // The separator at the end matters: local() appends the file name directly, and the file
    // prompt is expected to start from this same text.
    QString temp() const { return f.app.dir.path("temp\\"); }
    // A local file in the temporary directory.
    QString local(const QString& name, const QByteArray& content) {
        const QString p = temp() + name;
        textfiles::writeWhole(p, content, false);
        return p;
    }
    // Runs fn on the dialog that File Upload Binary File shows; the dialog's result.
    int run(std::function<void(uploadform&)> fn) {
        // Stays at -1 when no dialog appears, which is neither Rejected (0) nor Accepted (1).
        int result = -1;
        script.dialog([&](QDialog& d) {
            auto* u = dynamic_cast<uploadform*>(&d);
            EXPECT_NE(u, nullptr);
            // The test's function is skipped for a dialog of another type, so the failure is
            // reported without using a null pointer.
            if (u) fn(*u);
            result = d.result();
            return result;
        });
        // The handler refers to locals of this function and fills in result while the dialog is
        // shown, so result is read after trigger() has returned.
        f.w.actions().upload->trigger();
        EXPECT_EQ(f.w.findChild<uploadform*>(), nullptr) << "the dialog is discarded";
        return result;
    }
    static void chooseSite(uploadform& u) {
        u.browser->drive->setCurrentIndex(0);
        // setCurrentIndex does not emit activated in Qt, so the signal that stands for the user's
        // choice is sent by hand.
        emit u.browser->drive->activated(0);
    }
    static void enter(uploadform& u, const QString& name) {
        RemoteNameList* l = u.browser->ftpdirlist;
        const int row = l->findRow(name);
        // In a helper this ends the helper and not the test; the caller goes on with the directory
        // unchanged.
        ASSERT_GE(row, 0);
        // The row has to be made current first, because the signal below passes the current index.
        l->setCurrentRow(row);
        emit l->doubleClicked(l->currentIndex());
    }

    OpenDlgFixture f;
    ScriptedPrompts script;
};

const QString kNoFile =
    "The file you have chosen does not appear to exist, or you have not chosen a file.";
const QString kNoDirectory = "Please select a destination remote drive and directory.";
const QString kNamePrompt =
    "Please type what you want the name of the file to be on the remote "
    "drive. Simply click OK to accept the current name.";
const QString kBadName =
    "You typed an invalid character in the filename. File names cannot "
    "contain spaces or any of the following characters:\r\n\r\n, \\ / ";

}  // namespace

TEST_F(UploadDialog, RefusesWithoutFileDirectoryOrAValidTypedName) {
    const QString photo = local("photo.jpg", "jpeg");
    // With no current drive the dialog opens without a remote directory, which the refusal for a
    // missing directory needs.
    f.w.session().drives.makeCurrent(-1);
    const int result = run([&](uploadform& u) {
        EXPECT_EQ(u.windowTitle(), "Upload Binary File");
        EXPECT_EQ(u.browser->drive->count(), 1);
        EXPECT_EQ(u.browser->drive->itemText(0), "E: (Test site) [Remote Drive]");
        EXPECT_EQ(f.w.session().drives.current(), -1);
        EXPECT_EQ(u.browser->statusText(), "Idle");
        EXPECT_TRUE(u.binaryOption->isChecked());
        // Six answers for four clicks on OK and one on Choose: the message about the file, the
        // file itself, the message about the directory, a name with a space, the message about
        // that name, and an empty name.
        script.message().openFile(photo).message().input("my photo.jpg").message().input("");

        u.okButton->click();
        u.choose->click();
        EXPECT_EQ(u.filename->text(), photo);
        // Holds the bare file name without being visible; the same name is the default in the name
        // prompt below.
        EXPECT_EQ(u.filetit->text(), "photo.jpg");
        EXPECT_TRUE(u.filetit->isHidden());
        u.okButton->click();

        chooseSite(u);
        EXPECT_EQ(u.browser->path(), "/pub");
        u.okButton->click();  // types "my photo.jpg"
        u.okButton->click();  // gives the empty answer
        // An empty name gives up the upload without a message and leaves the dialog open.
        EXPECT_TRUE(u.isVisible());
        u.cancelButton->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Entry 0 is the dialog itself, so the six answers are found at 1 to 6.
    ASSERT_EQ(script.shown().size(), 7u);
    EXPECT_EQ(script.shown()[1].text, kNoFile);
    EXPECT_EQ(script.shown()[2].title, "Choose a file to upload");
    EXPECT_EQ(script.shown()[2].defaultAnswer, temp());
    EXPECT_EQ(script.shown()[3].text, kNoDirectory);
    EXPECT_EQ(script.shown()[4].text, kNamePrompt);
    EXPECT_EQ(script.shown()[4].title, "Remote Filename");
    EXPECT_EQ(script.shown()[4].defaultAnswer, "photo.jpg");
    EXPECT_EQ(script.shown()[5].text, kBadName);
    EXPECT_EQ(script.shown()[6].text, kNamePrompt);
    EXPECT_EQ(f.peer.get("pub/photo.jpg"), "<missing>");
    EXPECT_EQ(f.peer.get("pub/my photo.jpg"), "<missing>");
}

TEST_F(UploadDialog, TheProposedNameIsTakenAsItIs) {
    // Nine bytes with a CR LF, a bare LF and a NUL, which have to arrive unchanged.
    const QByteArray picture("\xff\xd8\r\n\n\0end", 9);
    const QString photo = local("my photo.jpg", picture);
    script.clear();
    const int result = run([&](uploadform& u) {
        // The answer equals the proposed name. A space is accepted in that case, though the test
        // above has a typed name refused for it.
        script.openFile(photo).input("my photo.jpg");
        u.choose->click();
        chooseSite(u);
        u.okButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(f.peer.get("pub/my photo.jpg"), picture);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(UploadDialog, TheFileTypeChoosesTheTransferMode) {
    const QString page = local("page.txt", "one\r\ntwo\r\n");
    // The order of the cases matters: the ASCII run creates the file, and the binary run then
    // replaces it.
    struct Case {
        bool ascii;
        QByteArray onServer;  // the peer keeps text in its own LF form
    } cases[] = {{true, "one\ntwo\n"}, {false, "one\r\ntwo\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascii);
        run([&](uploadform& u) {
            script.openFile(page).input("page.txt");
            if (!c.ascii) script.message(Answer::Yes);  // the first one is there now
            u.choose->click();
            chooseSite(u);
            (c.ascii ? u.asciiOption : u.binaryOption)->setChecked(true);
            // The mode is 1 for ASCII and 2 for binary.
            EXPECT_EQ(u.transferMode(), c.ascii ? 1 : 2);
            u.okButton->click();
        });
        // The local page has 10 bytes. ASCII leaves 8 on the server, as each of the two line ends
        // loses its CR, and binary keeps all 10.
        EXPECT_EQ(f.peer.get("pub/page.txt"), c.onServer);
    }
}

TEST_F(UploadDialog, ARefusedRemoteDirectoryIsNamed) {
    const QString photo = local("photo.jpg", "jpeg");
    const int result = run([&](uploadform& u) {
        chooseSite(u);
        enter(u, "sub");
        EXPECT_EQ(u.browser->path(), "/pub/sub");
        // Gone from the server since it was listed.
        ASSERT_TRUE(QDir(f.peer.path("pub")).rmdir("sub"));
        script.openFile(photo).input("photo.jpg").message();
        u.choose->click();
        u.okButton->click();
    });
    // The dialog closes as accepted although the upload failed, so this result alone does not tell
    // that the file arrived.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(script.messages(),
              QStringList{"There was a a problem setting the remote directory to /pub/sub"});
    EXPECT_EQ(f.peer.get("pub/photo.jpg"), "<missing>");
}

TEST_F(UploadDialog, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
    f.peer.put("pub/photo.jpg", "the photo on the server");
    const QString photo = local("photo.jpg", "the new photo");
    // No comes first, as it has to find the server's file untouched; after Yes the old content is
    // gone.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // Empties the record of the previous run, so that exactly one message is expected in each.
        script.clear();
        run([&](uploadform& u) {
            script.openFile(photo).input("photo.jpg").message(answer);
            u.choose->click();
            chooseSite(u);
            u.okButton->click();
        });
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages()[0], "photo.jpg already exists on E:. Replace it?");
        EXPECT_EQ(f.peer.get("pub/photo.jpg"),
                  answer == Answer::Yes ? "the new photo" : "the photo on the server");
    }
    // One file is left under the one name: replacing it leaves no second copy or partial file
    // beside it.
    EXPECT_EQ(QDir(f.peer.path("pub")).entryList(QDir::Files), QStringList{"photo.jpg"});
}

TEST_F(UploadDialog, TheNextListingOfTheDirectoryShowsTheUploadedFile) {
    const QString photo = local("new.jpg", "jpeg");
    run([&](uploadform& u) {
        chooseSite(u);  // read from the server and cached without the new file
        // findRow gives -1 for a name that is not listed.
        EXPECT_EQ(u.browser->ftplist->findRow("new.jpg"), -1);
        script.openFile(photo).input("new.jpg");
        u.choose->click();
        u.okButton->click();
    });
    // A second dialog reads the same directory. The listing cached by the first one lacks new.jpg,
    // so finding it here shows that the upload made that listing give way.
    run([&](uploadform& u) {
        chooseSite(u);
        EXPECT_GE(u.browser->ftplist->findRow("new.jpg"), 0);
        u.cancelButton->click();
    });
}
