// The "Upload Binary File" dialog against the FTP peer, opened from the File menu.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "remote_drive.h"
#include "remote_name_list.h"
#include "site_upload.h"
#include "support/opendlg_fixture.h"
#include "testing/accessibility_walk.h"
#include "text_files.h"
#include "upload_dialog.h"

using prompts::Answer;

namespace {

// Drives the upload dialog from the main window's menu action and checks two things afterwards:
// what the user was asked, and which bytes ended up on the FTP peer. Prompts are scripted, so a
// test queues its answers in the order the dialog will ask for them, and each answer has to be
// queued before the click that raises its prompt. The dialog itself is handed to a callback that
// works its controls while the menu action is still running. One fixture covers single files, a
// second covers several files and folders, and a rate-limited variant of it covers cancelling. The
// last test leaves the dialog out and calls the planning step directly.
class UploadDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // peer that did not start.
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        QDir().mkpath(temp());
    }
    QString temp() const { return f.app.dir.path("temp\\"); }
    // A local file in the temporary directory.
    QString local(const QString& name, const QByteArray& content) {
        // The name is appended without a separator, which relies on temp() ending in one. No
        // folders are made here, so name has to be a plain file name.
        const QString p = temp() + name;
        EXPECT_TRUE(textfiles::writeWhole(p, content, false));
        return p;
    }
    // Runs fn on the dialog that File Upload Binary File shows; the dialog's result.
    int run(std::function<void(UploadFileDialog&)> fn) {
        // -1 is neither Rejected (0) nor Accepted (1), so a dialog that never appeared cannot pass
        // for one that was closed.
        int result = -1;
        script.dialog([&](QDialog& d) {
            // Another kind of dialog gives null here; that is recorded as a failure and fn is
            // skipped, so the test reports it without crashing.
            auto* u = dynamic_cast<UploadFileDialog*>(&d);
            EXPECT_NE(u, nullptr);
            if (u) fn(*u);
            result = d.result();
            return result;
        });
        // The callback holds references to this function's locals, so it has to run before
        // trigger() returns, which is also when result is set.
        f.w.actions().upload->trigger();
        // A dialog merely scheduled for later deletion at this point would still be found and fail
        // the check.
        EXPECT_EQ(f.w.findChild<UploadFileDialog*>(), nullptr) << "the dialog is discarded";
        return result;
    }
    static void chooseSite(UploadFileDialog& u) {
        u.browser->drive->setCurrentIndex(0);
        // A combo box emits activated only when the user picks an entry, not on setCurrentIndex,
        // so the signal is sent by hand.
        emit u.browser->drive->activated(0);
    }
    // Opens a folder the way a double click in the remote folder list does. A missing name ends
    // only this helper: the assertion returns from here, and the calling test runs on with a
    // failure recorded.
    static void enter(UploadFileDialog& u, const QString& name) {
        RemoteNameList* l = u.browser->ftpdirlist;
        const int row = l->findRow(name);
        ASSERT_GE(row, 0);
        // The signal below carries currentIndex(), so the row has to be made current first.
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
// Compared as a whole, so the CR LF pairs and the trailing space count.
const QString kBadName =
    "You typed an invalid character in the filename. File names cannot "
    "contain spaces or any of the following characters:\r\n\r\n, \\ / ";

}  // namespace

// Takes one dialog through each refusal in turn: no file, no destination, a bad typed name and an
// empty name. None of them may close it, so the final Cancel still has something to close.
TEST_F(UploadDialog, RefusesWithoutFileDirectoryOrAValidTypedName) {
    const QString photo = local("photo.jpg", "jpeg");
    // With no drive current beforehand, the check inside the dialog shows that opening it does not
    // select one either.
    f.w.session().driveTable().makeCurrent(-1);
    const int result = run([&](UploadFileDialog& u) {
        EXPECT_EQ(u.windowTitle(), "Upload Binary File");
        EXPECT_EQ(u.browser->drive->count(), 1);
        EXPECT_EQ(u.browser->drive->itemText(0), "E: (Test site) [Remote Drive]");
        EXPECT_EQ(f.w.session().driveTable().current(), -1);
        EXPECT_EQ(u.browser->statusText(), "Idle");
        EXPECT_TRUE(u.binaryOption->isChecked());
        // Used up in click order: OK without a file takes the first message, Choose takes the
        // file, OK without a directory takes the second message. The next OK takes the typed name
        // and its complaint, and the last OK takes the empty answer.
        script.message().openFile(photo).message().input("my photo.jpg").message().input("");

        u.okButton->click();
        u.choose->click();
        EXPECT_EQ(u.filename->text(), photo);
        EXPECT_EQ(u.filetit->text(), "photo.jpg");
        // The label is hidden but still holds the bare file name, the same text the name prompt
        // later proposes.
        EXPECT_TRUE(u.filetit->isHidden());
        u.okButton->click();

        chooseSite(u);
        EXPECT_EQ(u.browser->path(), "/pub");
        u.okButton->click();  // types "my photo.jpg"
        u.okButton->click();  // gives the empty answer
        // The empty answer raises no message; it just leaves the dialog open.
        EXPECT_TRUE(u.isVisible());
        u.cancelButton->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Entry 0 is the dialog itself and the six queued answers follow it, which gives 7. The
    // assertion is fatal because the checks below index into this list.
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
    // The peer's helper returns this marker for a file that is not there.
    EXPECT_EQ(f.peer.get("pub/photo.jpg"), "<missing>");
    EXPECT_EQ(f.peer.get("pub/my photo.jpg"), "<missing>");
}

// A name with a space is refused when typed in place of another proposal, but accepted here
// because it equals the proposed one.
TEST_F(UploadDialog, TheProposedNameIsTakenAsItIs) {
    // The length is given because the data contains a NUL, at which a plain C string would end.
    // The CR LF and the lone LF would show up any line-ending conversion.
    const QByteArray picture("\xff\xd8\r\n\n\0end", 9);
    const QString photo = local("my photo.jpg", picture);
    script.clear();
    const int result = run([&](UploadFileDialog& u) {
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
    struct Case {
        bool ascii;
        QByteArray onServer;  // the peer keeps text in its own LF form
    } cases[] = {{true, "one\ntwo\n"}, {false, "one\r\ntwo\r\n"}};
    // The text pass has to come first: it creates page.txt on the server, so only the second pass
    // meets the replace question and queues a Yes for it. The expected contents differ, so a
    // second pass that left the first file in place would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascii);
        run([&](UploadFileDialog& u) {
            script.openFile(page).input("page.txt");
            if (!c.ascii) script.message(Answer::Yes);  // the first one is there now
            u.choose->click();
            chooseSite(u);
            (c.ascii ? u.asciiOption : u.binaryOption)->setChecked(true);
            EXPECT_EQ(u.transferMode(), c.ascii ? 1 : 2);
            u.okButton->click();
        });
        EXPECT_EQ(f.peer.get("pub/page.txt"), c.onServer);
    }
}

TEST_F(UploadDialog, ARefusedRemoteDirectoryIsNamed) {
    const QString photo = local("photo.jpg", "jpeg");
    const int result = run([&](UploadFileDialog& u) {
        chooseSite(u);
        enter(u, "sub");
        EXPECT_EQ(u.browser->path(), "/pub/sub");
        // Gone from the server since it was listed.
        ASSERT_TRUE(QDir(f.peer.path("pub")).rmdir("sub"));
        script.openFile(photo).input("photo.jpg").message();
        u.choose->click();
        u.okButton->click();
    });
    // Accepted means only that OK was taken and the dialog closed; the failed transfer shows up in
    // the message and in the missing file.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(script.messages(),
              QStringList{"There was a a problem setting the remote directory to /pub/sub"});
    EXPECT_EQ(f.peer.get("pub/photo.jpg"), "<missing>");
}

TEST_F(UploadDialog, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
    f.peer.put("pub/photo.jpg", "the photo on the server");
    const QString photo = local("photo.jpg", "the new photo");
    // No has to come before Yes, because the No pass expects the original photo still on the
    // server and the Yes pass overwrites it.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // Drops the previous pass's record, so that exactly one message is counted for each pass.
        script.clear();
        run([&](UploadFileDialog& u) {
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
    // Also shows that replacing left no second file, such as a partial copy, beside the photo.
    EXPECT_EQ(QDir(f.peer.path("pub")).entryList(QDir::Files), QStringList{"photo.jpg"});
}

// The second dialog finds the new file only if the upload made the listing cached by the first one
// give way to a fresh one.
TEST_F(UploadDialog, TheNextListingOfTheDirectoryShowsTheUploadedFile) {
    const QString photo = local("new.jpg", "jpeg");
    run([&](UploadFileDialog& u) {
        chooseSite(u);  // read from the server and cached without the new file
        EXPECT_EQ(u.browser->ftplist->findRow("new.jpg"), -1);
        script.openFile(photo).input("new.jpg");
        u.choose->click();
        u.okButton->click();
    });
    run([&](UploadFileDialog& u) {
        chooseSite(u);
        EXPECT_GE(u.browser->ftplist->findRow("new.jpg"), 0);
        u.cancelButton->click();
    });
}

// ---- several files and whole folders --------------------------------------------------------

namespace {

// The dialog over a peer that refuses to enter folders named "locked", and may be slow.
class UploadSelection : public ::testing::Test {
  protected:
    // extra is appended to the peer's options, which lets a derived fixture change its behaviour
    // while keeping the refused folder.
    explicit UploadSelection(const QStringList& extra = {})
        : f(QStringList{"--refuse-dir", "locked"} + extra) {}
    void SetUp() override {
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        QDir().mkpath(temp());
    }
    QString temp() const { return f.app.dir.path("temp\\"); }
    QString local(const QString& rel, const QByteArray& content) {
        const QString p = temp() + rel;
        // rel may contain folders, so they are made first; a test can describe a whole tree just
        // by naming its files.
        QDir().mkpath(QFileInfo(p).absolutePath());
        EXPECT_TRUE(textfiles::writeWhole(p, content, false)) << p.toStdString();
        return p;
    }
    // Opens the dialog, chooses the site, runs fn and clicks OK unless fn closed it; steps
    // queues what the prompts then answer.
    void upload(const std::function<void()>& steps,
                const std::function<void(UploadFileDialog&)>& fn) {
        script.dialog([&](QDialog& d) {
            // A cast to a reference throws on any other dialog type, so fn never sees the wrong
            // one.
            auto& u = dynamic_cast<UploadFileDialog&>(d);
            u.browser->drive->setCurrentIndex(0);
            emit u.browser->drive->activated(0);
            fn(u);
            // When fn has already cancelled, the dialog is hidden and OK is left alone.
            if (u.isVisible()) u.okButton->click();
            return d.result();
        });
        // Runs after the dialog's callback is queued and before the action starts, so the queue
        // holds the dialog first and then the prompts it raises.
        steps();
        f.w.actions().upload->trigger();
    }
    // The summary, the last message shown.
    QString summary() const { return script.messages().value(script.messages().size() - 1); }

    OpenDlgFixture f;
    ScriptedPrompts script;
};

// Mixes CR LF, a lone LF, CR CR LF and a NUL, so any line-ending conversion or early end of string
// changes it. The length of 13 is given because of the NUL.
const QByteArray kPicture("\x89PNG\r\n\x1a\n\0\r\r\n\xff", 13);

}  // namespace

// Three entries are chosen, two files and one folder, but the folder holds three files, so the
// summary counts five. Keeping the server's two.txt leaves four sent.
TEST_F(UploadSelection, FilesAndANestedFolderGoWithTheirTree) {
    const QString two = local("two.txt", "two\r\n");
    const QString three = local("three.jpg", kPicture);
    local("site/index.html", "<p>new</p>\r\n");
    local("site/img/\xc3\xa4 logo.png", kPicture);
    local("site/deep/er/name with blanks.txt", "a\r\nb\n");
    f.peer.put("pub/two.txt", "old two");
    f.peer.put("pub/site/index.html", "old index");
    upload(
        [&] {
            // two.txt is kept, site/index.html replaced.
            script.openFiles({two, three}).folder(temp() + "site");
            script.message(Answer::No).message(Answer::Yes).message();
        },
        [&](UploadFileDialog& u) {
            u.choose->click();
            u.addFolder->click();
            EXPECT_EQ(u.chosen().size(), 3);
            EXPECT_EQ(u.filename->text(), QStringList({two, three, temp() + "site"}).join('\n'));
        });
    const QStringList m = script.messages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[0], "two.txt already exists on E:. Replace it?");
    EXPECT_EQ(m[1], "site/index.html already exists on E:. Replace it?");
    // The last three prompts are the two questions and the summary, so this is the question about
    // two.txt.
    EXPECT_EQ(script.shown()[script.shown().size() - 3].buttons, prompts::Buttons::YesNoToAll);
    EXPECT_EQ(summary(),
              "Sent 4 of 5 files to E:.\r\n\r\nSkipped:\r\n  two.txt: kept the server's file");
    EXPECT_EQ(f.peer.get("pub/two.txt"), "old two");
    EXPECT_EQ(f.peer.get("pub/three.jpg"), kPicture);
    EXPECT_EQ(f.peer.get("pub/site/index.html"), "<p>new</p>\r\n");
    EXPECT_EQ(f.peer.get("pub/site/img/\xc3\xa4 logo.png"), kPicture);
    // Inside a folder the bytes go unchanged, whatever the file type option says.
    EXPECT_EQ(f.peer.get("pub/site/deep/er/name with blanks.txt"), "a\r\nb\n");
    // The exact listing shows that nothing extra was left in the folder.
    EXPECT_EQ(QDir(f.peer.path("pub/site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"deep", "img", "index.html"}));
}

TEST_F(UploadSelection, YesToAllAndNoToAllAnswerForTheRest) {
    const struct Case {
        Answer answer;
        QByteArray a, b;
    } cases[] = {{Answer::YesToAll, "new a", "new b"}, {Answer::NoToAll, "old a", "old b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Both sides are written again on each pass, since the YesToAll pass leaves new contents
        // on the server that the NoToAll pass must not start from.
        f.peer.put("pub/set/a.txt", "old a");
        f.peer.put("pub/set/b.txt", "old b");
        local("set/a.txt", "new a");
        local("set/b.txt", "new b");
        script.clear();
        upload([&] { script.folder(temp() + "set").message(c.answer).message(); },
               [&](UploadFileDialog& u) { u.addFolder->click(); });
        // One question and the summary make two; a second question would make three.
        EXPECT_EQ(script.messages().size(), 2) << "one question for both";
        EXPECT_EQ(f.peer.get("pub/set/a.txt"), c.a);
        EXPECT_EQ(f.peer.get("pub/set/b.txt"), c.b);
    }
}

// Two folders fail in different ways: the peer refuses to enter "locked", and "blocked" cannot
// become a folder because a file has that name. Each holds one file, so two of the four are sent,
// and the server's "blocked" file must survive.
TEST_F(UploadSelection, AFailingFolderDoesNotStopTheRest) {
    local("site/a.html", "a");
    local("site/locked/in.html", "cannot go");
    local("site/z.html", "z");
    f.peer.put("pub/site/blocked", "a file, not a folder");
    local("site/blocked/page.html", "cannot go either");
    upload([&] { script.folder(temp() + "site").message(); },
           [&](UploadFileDialog& u) { u.addFolder->click(); });
    const QString s = summary();
    EXPECT_TRUE(s.startsWith("Sent 2 of 4 files to E:.\r\n\r\nFailed:\r\n")) << s.toStdString();
    EXPECT_TRUE(s.contains("  site/blocked/: a file of that name is on the server"))
        << s.toStdString();
    // Only the start is compared; the reason after the colon is left open.
    EXPECT_TRUE(s.contains("  site/locked/in.html: ")) << s.toStdString();
    EXPECT_EQ(script.shown().back().icon, prompts::Icon::Exclamation);
    EXPECT_EQ(f.peer.get("pub/site/a.html"), "a");
    EXPECT_EQ(f.peer.get("pub/site/z.html"), "z");
    EXPECT_EQ(f.peer.get("pub/site/blocked"), "a file, not a folder");
}

TEST_F(UploadSelection, ALongChoiceShowsItsFirstPaths) {
    QStringList paths;
    for (int i = 0; i < 7; ++i) paths << local(QStringLiteral("many/%1.txt").arg(i), "x");
    upload([&] { script.openFiles(paths); },
           [&](UploadFileDialog& u) {
               u.choose->click();
               EXPECT_EQ(u.chosen(), paths);
               // Five of the seven paths are listed and the other two only counted, while chosen()
               // still returns them all.
               EXPECT_EQ(u.filename->text(),
                         QStringList(paths.mid(0, 5)).join('\n') + "\n... and 2 more");
               u.cancelButton->click();
           });
}

// Both files would become pub/a.txt. The first chosen wins without a replace question, and the
// other is reported under its full local path, since the bare name would not tell the two apart.
TEST_F(UploadSelection, TwoChosenWithOneNameSendOnlyTheFirst) {
    const QString first = local("one/a.txt", "first");
    const QString second = local("two/a.txt", "second");
    upload(
        [&] {
            script.openFiles({first, second}).message();
        },
        [&](UploadFileDialog& u) { u.choose->click(); });
    EXPECT_EQ(summary(), "Sent 1 of 2 files to E:.\r\n\r\nFailed:\r\n  " + second +
                             ": another chosen file or folder has that name");
    EXPECT_EQ(f.peer.get("pub/a.txt"), "first");
}

TEST_F(UploadSelection, TheLastFoldersOfEachDriveAreRemembered) {
    f.peer.put("pub/sub/there.txt", "x");
    const QString pic = local("pictures/p.jpg", kPicture);
    const QString other = local("pictures/q.jpg", kPicture);
    upload(
        [&] {
            // With two files no remote name is asked for, so only the summary is queued.
            script.openFiles({pic, other}).message();
        },
        [&](UploadFileDialog& u) {
            RemoteNameList* l = u.browser->ftpdirlist;
            l->setCurrentRow(l->findRow("sub"));
            emit l->doubleClicked(l->currentIndex());
            EXPECT_EQ(u.browser->path(), "/pub/sub");
            u.choose->click();
        });
    EXPECT_EQ(f.peer.get("pub/sub/p.jpg"), kPicture);
    // What a later run reads from the working directory.
    const auto kept = UploadFolders(f.app.dir).find(f.peer.server->address(), "user");
    // Fatal, because the checks below dereference the result.
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->local, QFileInfo(pic).absolutePath());
    EXPECT_EQ(kept->remote, "/pub/sub");
    script.clear();
    // An empty file name stands for a cancelled file dialog. It is enough here, because only the
    // folder that dialog proposes matters.
    upload([&] { script.openFile({}); },
           [&](UploadFileDialog& u) {
               EXPECT_EQ(u.browser->path(), "/pub/sub");
               u.choose->click();
               u.cancelButton->click();
           });
    EXPECT_EQ(script.shown()[1].defaultAnswer, QFileInfo(pic).absolutePath());
}

TEST_F(UploadSelection, KeyboardAccessKeysAreUniqueAndReachTheirField) {
    upload([&] { script.folder({}); },
           [&](UploadFileDialog& u) {
               // Each walk returns the offending controls as text, so a failure names them.
               EXPECT_EQ(a11ywalk::joined(a11ywalk::clashingAccessKeys(&u)), "");
               EXPECT_EQ(a11ywalk::joined(a11ywalk::labelsWithoutAccessKey(&u)), "");
               EXPECT_EQ(a11ywalk::joined(a11ywalk::namelessControls(&u)), "");
               EXPECT_EQ(a11ywalk::joined(a11ywalk::tabOrderAgainstLayout(&u)), "");
               u.activateWindow();
               // focusWidget() returns null unless a window of the program is active, so the
               // dialog is made active before focus is checked.
               QApplication::setActiveWindow(&u);
               // Focus starts on another control, so the check passes only if Alt+T really moved
               // it.
               u.okButton->setFocus();
               QTest::keyClick(&u, Qt::Key_T, Qt::AltModifier);
               EXPECT_EQ(QApplication::focusWidget(), u.browser->remotepath);
               // The folder button's key presses it: the folder dialog is asked (and cancelled).
               QTest::keyClick(&u, Qt::Key_F, Qt::AltModifier);
               // A button pressed by its key clicks a moment later.
               QTRY_VERIFY_WITH_TIMEOUT(script.done(), 2000);
               u.cancelButton->click();
           });
}

namespace {
class SlowUploadSelection : public UploadSelection {
  protected:
    // Limits the peer's transfer rate so that an upload lasts long enough to be cancelled midway.
    SlowUploadSelection() : UploadSelection({"--rate", "40000"}) {}
};
}  // namespace

TEST_F(SlowUploadSelection, CancelEndsSoonAndLeavesEveryFileOldOrNewWhole) {
    const QByteArray big(120000, 'n');
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) {
        local(QStringLiteral("big/") + name, big);
        f.peer.put(QStringLiteral("pub/big/") + name, "old");
    }
    QElapsedTimer sinceCancel;
    upload([&] { script.folder(temp() + "big").message(Answer::YesToAll).message(); },
           [&](UploadFileDialog& u) {
               u.addFolder->click();
               // Set before upload() clicks OK, so it fires while the transfer runs. With the
               // dialog as context, the callback is dropped if the dialog is destroyed first.
               QTimer::singleShot(1500, &u, [&] {
                   sinceCancel.start();
                   u.cancelButton->click();
               });
           });
    // Invalid if the timer never fired, in which case the elapsed time below would mean nothing.
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1500);
    EXPECT_TRUE(summary().startsWith("The upload was cancelled.\r\n")) << summary().toStdString();
    for (const QString& name : QDir(f.peer.path("pub/big")).entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        // Catches leftovers under other names, such as a temporary file from the interrupted
        // transfer.
        EXPECT_TRUE(name == "a.bin" || name == "b.bin" || name == "c.bin");
        const QByteArray there = f.peer.get("pub/big/" + name);
        EXPECT_TRUE(there == "old" || there == big) << there.size();
    }
    // The last file must not have been reached when the cancel came.
    EXPECT_EQ(f.peer.get("pub/big/c.bin"), "old");
}

// A cancel between the listings of the server's folders ends the look there: each drive call
// would otherwise start afresh.
TEST_F(UploadSelection, ACancelWhileTheServerIsReadEndsThePlan) {
    for (int d = 0; d < 5; ++d) {
        local(QStringLiteral("tree/d%1/new.txt").arg(d), "new");
        f.peer.put(QStringLiteral("pub/tree/d%1/old.txt").arg(d), "old");
    }
    RemoteDrive drive({f.peer.server->address(), "user", "secret"});
    SelectionUpload upload(drive, f.app.dir, "/pub");
    int asked = 0;
    // Calls one and two answer no, and the third (3 > 2) asks to stop. A count that stays at 3
    // shows that plan() did not ask again after the yes.
    const auto e = upload.plan({temp() + "tree"}, false, [&] { return ++asked > 2; });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number, componenterror::Cancelled);
    EXPECT_EQ(asked, 3) << "no listing after the cancel";
    // Each of the five folders holds one local file, so a complete plan would have five jobs.
    EXPECT_LT(upload.jobs().size(), 5);
}
