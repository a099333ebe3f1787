// The "Open Document" dialog against the FTP and HTTP peers: remote text and binary files,
// open all, the file actions, the default directory, URLs, local files and the HREF
// double-click.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <cstdio>

#include "raw_text.h"
#include "remote_name_list.h"
#include "support/opendlg_fixture.h"
#include "text_files.h"

using prompts::Answer;
using prompts::Buttons;
using prompts::Icon;

namespace {

// Common ground of the dialog tests: an FTP peer holding two known files, the application around
// it, and a script for its prompts. A peer that did not start fails SetUp fatally, and the test
// body is then not run.
class OpenDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.started()) << f.peer.server->errors().toStdString();
        f.peer.put("pub/index.htm", "<html>\r\nindex\r\n</html>\r\n");
        f.peer.put("pub/sub/inner.htm", "inner");
    }
    // Returns a value, so it can't use ASSERT. With no window open, value(0) gives null instead of
    // reading past the list, and callers assert on that before going on.
    ChildForm* only() {
        EXPECT_EQ(f.windows().size(), 1);
        return f.windows().value(0);
    }
    OpenDlgFixture f;
    ScriptedPrompts script;  // every prompt of a test is scripted
};

// A file that can't be opened gives a marker text instead of empty bytes, so tests can tell an
// absent file from an empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Files whose names are bytes that are not UTF-8, which a QString path cannot name.
bool putRaw(const QByteArray& path, const QByteArray& content) {
    FILE* f = std::fopen(path.constData(), "wb");
    if (!f) return false;
    // The file is closed even after a short write, and a failing fclose counts as failure too,
    // since buffered bytes may not be written until then.
    const bool ok =
        std::fwrite(content.constData(), 1, size_t(content.size()), f) == size_t(content.size());
    return std::fclose(f) == 0 && ok;
}
QByteArray getRaw(const QByteArray& path) {
    FILE* f = std::fopen(path.constData(), "rb");
    if (!f) return "<missing>";
    QByteArray out;
    char buf[4096];
    // Reads blocks of up to 4096 bytes until fread gives 0, which stands for the end of the file
    // and for a read error alike.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, qsizetype(n));
    std::fclose(f);
    return out;
}

}  // namespace

TEST_F(OpenDialog, IndexFromPubOnDriveEOpensThroughTheMenuWithItsRecord) {
    // Runs inside the trigger further down, while the dialog is open. The status is still
    // "Waiting" because no drive has been chosen yet.
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Open Document");
        EXPECT_EQ(f.b().statusText(), "Waiting");
        EXPECT_EQ(f.b().drive->itemText(3), "E: (Test site) [Remote Drive]");
        EXPECT_EQ(f.b().drive->itemText(4), "F: World Wide Web Site [Remote URL]");
        f.chooseSite();
        EXPECT_TRUE(f.open().remotePane()->isVisible());
        EXPECT_EQ(f.b().path(), "/pub");
        f.select("index.htm");
        f.open().okButton()->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    f.w.actions().open->trigger();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();

    ChildForm* doc = only();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), "E:/pub/index.htm");
    EXPECT_EQ(doc->panel(1), "Remote (E:/pub)");
    EXPECT_EQ(doc->panel(2), "user");
    EXPECT_EQ(doc->panel(3), "Test site");
    EXPECT_EQ(doc->textbox->bytes(), QByteArray("<html>\r\nindex\r\n</html>\r\n"));
    EXPECT_EQ(doc->document().id(), "2");
    EXPECT_TRUE(doc->document().isSaved());
    EXPECT_EQ(doc->document().location().host, f.peer.server->address());
    EXPECT_EQ(doc->document().location().directory, "/pub");
    EXPECT_EQ(doc->document().location().name, "index.htm");
    EXPECT_EQ(doc->document().location().user, "user");
    // The location carries the password in protected form; comparing it with the plain text first
    // shows that it isn't stored as typed.
    EXPECT_NE(doc->document().location().password, "secret");
    EXPECT_EQ(RevealPassword(doc->document().location().password), "secret");
    EXPECT_EQ(f.w.documents().windowlist(), QStringList{"2"});
    EXPECT_EQ(f.w.documents().filenamelist(), QStringList{"index.htm"});
    EXPECT_EQ(f.b().statusText(), "Idle");
    EXPECT_TRUE(f.open().okButton()->isEnabled());
    EXPECT_TRUE(f.open().refresh()->isEnabled());

    // Built once: the next File Open shows the same dialog with the same choices.
    OpenDocumentDialog* first = &f.dialogs->openDialog();
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(&d, first);
        EXPECT_EQ(f.b().path(), "/pub");
        f.open().cancelButton()->click();
        return d.result();
    });
    f.w.actions().open->trigger();
    EXPECT_EQ(f.dialogs->builtOpenDialog(), first);

    // A changed drive table discards it.
    emit f.w.session().driveTableChanged();
    // builtOpenDialog() answers null after the discard, so it can be asked without a new dialog
    // being built. The pointer in first is of no use from here on.
    EXPECT_EQ(f.dialogs->builtOpenDialog(), nullptr);
}

TEST_F(OpenDialog, OkDoesNothingWhileAListingRunsAndWorksAfterACacheRead) {
    f.chooseSite();
    f.select("index.htm");
    QStringList seen;
    // The slot clicks OK from within the status change, which is while enter() is still at work.
    // Other statuses are passed over, so the list of seen texts proves that OK was tried in both
    // busy states.
    QObject::connect(&f.b(), &RemoteBrowser::statusChanged, &f.b(), [&](const QString& s) {
        if (s == "Opening Connection" || s == "Getting remote directory list") {
            seen << s;
            f.open().OKClick();
        }
    });
    f.enter("sub");
    EXPECT_EQ(seen, QStringList({"Opening Connection", "Getting remote directory list"}));
    EXPECT_TRUE(f.windows().isEmpty());
    EXPECT_EQ(f.b().path(), "/pub/sub");

    // The parent was listed when the site was chosen, so this read comes from the cache. Its
    // status is longer than the bare "Idle", and OK has to accept that form as well.
    f.enter("..");
    EXPECT_EQ(f.b().statusText(), "Idle  - Directory Read From Cache");
    f.select("index.htm");
    f.open().OKClick();
    ASSERT_EQ(f.windows().size(), 1);
    EXPECT_EQ(f.windows()[0]->caption(), "E:/pub/index.htm");
}

TEST_F(OpenDialog, AFileWithoutExtensionOpensAsTextButCannotOpenAll) {
    f.peer.put("pub/README", "read me\r\n");
    f.chooseSite();
    f.select("README");
    {
        script.clear();
        script.message();
        // The refusal also clears the box. That is why the second OKClick below opens the one
        // selected file without another prompt.
        f.open().openall()->setChecked(true);
        f.open().OKClick();
        EXPECT_EQ(script.messages(),
                  QStringList{"This file has no extension. Therefore all files with the same "
                              "extension cannot be opened."});
        EXPECT_FALSE(f.open().openall()->isChecked());
        EXPECT_TRUE(f.windows().isEmpty());
        EXPECT_TRUE(f.open().refresh()->isEnabled());
    }
    f.open().OKClick();
    ASSERT_EQ(f.windows().size(), 1);
    EXPECT_EQ(f.windows()[0]->caption(), "E:/pub/README");
    EXPECT_EQ(f.windows()[0]->textbox->bytes(), QByteArray("read me\r\n"));
}

TEST_F(OpenDialog, OpenAllWithHtmOpensTheNamesThatEndInItAndAreLonger) {
    // Each file holds its own name as content, so a document loaded from the wrong file would
    // show. Together with index.htm from SetUp the directory lists five files.
    for (const char* name : {"page.htm", "xhtm", "page.html", "htm"})
        f.peer.put(QString("pub/") + name, name);
    f.chooseSite();
    ASSERT_EQ(f.files().size(), 5);
    f.select("index.htm");
    QStringList titles;
    // The title is taken at the moment each window is created, since the progress text is gone
    // again when OKClick returns.
    QObject::connect(&f.w.documents(), &Documents::windowCreated, &f.w,
                     [&](ChildForm*) { titles << f.w.windowTitle(); });
    // Yes answers the question about opening all; the second entry takes the closing message.
    script.message(Answer::Yes).message();
    f.open().openall()->setChecked(true);
    f.open().OKClick();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "Open all files with the extension \"htm\"?");
    EXPECT_EQ(script.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(script.shown()[1].text,
              "All files with the extension \"htm\" have been loaded into Vantrel");

    QStringList got = f.captions();
    got.sort();
    // The test is on the end of the name, not on a dot: "xhtm" is opened, "page.html" ends
    // differently, and "htm" is left out because it is no longer than the extension itself.
    EXPECT_EQ(got, QStringList({"E:/pub/index.htm", "E:/pub/page.htm", "E:/pub/xhtm"}));
    ASSERT_EQ(titles.size(), 3);
    for (const QString& t : titles) {
        // Split at spaces, the file name is word 4 counted from 0, with a full stop attached that
        // chopped(1) removes.
        const QString name = t.section(' ', 4, 4).chopped(1);
        // The examined count is the file's row counted from 0, and the total is the last row of
        // the five names. A file in row 2 gives "Examined 2 files of 4".
        const int at = f.files().indexOf(name);
        EXPECT_EQ(
            t, QString("PLEASE WAIT... Opening file %1. Examined %2 files of 4").arg(name).arg(at));
    }
    for (ChildForm* d : f.windows())
        EXPECT_EQ(d->textbox->bytes(),
                  fileBytes(f.peer.path("pub/" + d->document().location().name)));
    EXPECT_EQ(f.w.windowTitle(), "Vantrel");
    EXPECT_TRUE(f.w.isEnabled());
    EXPECT_FALSE(f.open().openall()->isChecked());
    EXPECT_EQ(f.b().ftplist->selectedRow(), -1);
    EXPECT_TRUE(f.open().okButton()->isEnabled());
}

TEST_F(OpenDialog, ADocumentCarryingTheMarkOpensCollapsed) {
    f.peer.put("pub/embedded.htm",
               "<VANTO EMBEDDED>\r\nToday <VANTO LENGTH=\"5\" TYPE=\"D$\"></VANTO>12:00 here\r\n");
    f.chooseSite();
    f.select("embedded.htm");
    f.open().OKClick();
    ChildForm* doc = only();
    ASSERT_NE(doc, nullptr);
    // LENGTH="5" covers the five characters 12:00 after the tag, and these together with the tag
    // become $D$. The text in the window also ends with one more CRLF than the file has.
    EXPECT_EQ(doc->textbox->bytes(), QByteArray("<VANTO EMBEDDED>\r\nToday $D$ here\r\n\r\n"));
    EXPECT_EQ(doc->document().location().name, "embedded.htm");
    EXPECT_TRUE(doc->document().isSaved());
}

TEST_F(OpenDialog, FailedDownloadsOpenNoWindowAndLeaveTheDialogUsable) {
    f.chooseSite();
    struct Case {
        const char* name;
        QString path;  // typed into the path field
        QString messageStart;
    } cases[] = {
        // Listed, then gone from the server.
        {"gone.htm", "/pub", ""},
        {"index.htm", "/pub/secret",
         "There was a problem with the directory \r\n\r\n/pub/secret\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.peer.put("pub/gone.htm", "x");
        // The refresh has to come between put and remove: it brings gone.htm into the list, and
        // the file then disappears behind the list's back.
        f.b().RefreshDirectory();
        QFile::remove(f.peer.path("pub/gone.htm"));
        f.select(c.name);
        // The path is typed without a new listing, so the selected name stays while the directory
        // it is looked for in changes.
        f.b().remotepath->setText(c.path);
        script.clear();
        script.message();
        f.open().OKClick();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(c.messageStart))
            << script.messages()[0].toStdString();
        // For the first case the expected start is empty and fits any text, so this check is what
        // demands that a message says something.
        EXPECT_GT(script.messages()[0].size(), c.messageStart.size());
        EXPECT_TRUE(f.windows().isEmpty());
        EXPECT_EQ(f.b().statusText(), "Idle");
        EXPECT_TRUE(f.open().okButton()->isEnabled());
        EXPECT_TRUE(f.open().refresh()->isEnabled());
        // Puts the path back, since the next round's refresh has to list /pub again.
        f.b().remotepath->setText("/pub");
    }
}

TEST_F(OpenDialog, DeleteAndRenameReachTheServerOnlyWhenTheRefreshReadsFromIt) {
    f.peer.put("pub/gone.htm", "g");
    f.peer.put("pub/old.htm", "o");
    f.peer.put("pub/kept.htm", "k");
    f.chooseSite();

    // Releasing the right button over the list pops up the menu while a file is selected.
    f.b().ftplist->setCurrentRow(-1);
    QTest::mouseRelease(f.b().ftplist->viewport(), Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(f.open().browser()->fileMenu()->isVisible());
    f.select("gone.htm");
    const QRect r = f.b().ftplist->rowRect(f.b().ftplist->currentRow());
    QTest::mouseRelease(f.b().ftplist->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_TRUE(f.open().browser()->fileMenu()->isVisible());
    f.open().browser()->fileMenu()->hide();

    {
        script.clear();
        script.message(Answer::Yes);
        f.open().browser()->fileMenu()->actions()[1]->trigger();
        EXPECT_EQ(script.shown()[0].text,
                  "gone.htm\r\n\r\nAre you sure you want to delete this file?");
        EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    }
    // The refresh that follows the confirmation read from the server, so the deletion was carried
    // out there and the new list no longer has the name.
    EXPECT_EQ(f.peer.get("pub/gone.htm"), "<missing>");
    EXPECT_FALSE(f.files().contains("gone.htm"));

    f.select("old.htm");
    {
        script.clear();
        script.input("new.htm");
        f.open().browser()->RenameFile();
        EXPECT_EQ(script.shown()[0].text, "old.htm\r\n\r\nPlease type a new name for this file.");
        EXPECT_EQ(script.shown()[0].title, "Rename File");
        EXPECT_EQ(script.shown()[0].defaultAnswer, "old.htm");
    }
    EXPECT_EQ(f.peer.get("pub/old.htm"), "<missing>");
    EXPECT_EQ(f.peer.get("pub/new.htm"), "o");
    EXPECT_TRUE(f.files().contains("new.htm"));

    // Refused names and answers that change nothing.
    const QString refused =
        "You typed an incorrect filename. You cannot use any of the following "
        "characters: / \\ , [space] in filenames.";
    struct Rename {
        const char* answer;
        bool refusedName;
    } renames[] = {{"my page.htm", true}, {"a/b.htm", true}, {"a\\b.htm", true},
                   {"a,b.htm", true},     {"", false},       {"KEPT.HTM", false}};
    for (const Rename& c : renames) {
        SCOPED_TRACE(c.answer);
        f.select("kept.htm");
        // The peer's connection count is taken before the rename, so an unchanged count proves
        // that the server was not contacted at all, not just that the file survived.
        const int before = f.peer.connections();
        script.clear();
        script.input(c.answer);
        // A message is queued for refused names alone; the other answers must end without one.
        if (c.refusedName) script.message();
        f.open().browser()->RenameFile();
        if (c.refusedName) {
            EXPECT_EQ(script.messages(), QStringList{refused});
        }
        EXPECT_EQ(f.peer.connections(), before);
        EXPECT_EQ(f.peer.get("pub/kept.htm"), "k");
    }

    // With the path field away from the server's directory the refresh asks; taking the cache
    // leaves the server alone, and the action does not linger for a later read.
    f.enter("sub");
    // Coming back through ".." fills the list from the cache, which is the state in which the
    // refresh after an action asks where to read from.
    f.enter("..");
    ASSERT_EQ(f.b().statusText(), "Idle  - Directory Read From Cache");
    f.select("kept.htm");
    {
        script.clear();
        // The first Yes confirms the deletion, the second takes the directory from the cache, and
        // so the deletion is never sent.
        script.message(Answer::Yes).message(Answer::Yes);
        f.open().browser()->DeleteFile();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].text,
                  "Do you want to read the directory from the cache (if present)?");
    }
    EXPECT_EQ(f.peer.get("pub/kept.htm"), "k");
    // A default-made PendingAction means that nothing is waiting. An action left here would be
    // carried out by the next read that does reach the server.
    EXPECT_EQ(f.b().pendingAction(), RemoteBrowser::PendingAction());
    f.select("kept.htm");
    {
        script.clear();
        script.input("renamed.htm").message(Answer::Yes);
        f.open().browser()->RenameFile();
    }
    EXPECT_EQ(f.peer.get("pub/renamed.htm"), "<missing>");
    // Forces a read from the server. A deletion or rename still waiting would happen now, so
    // kept.htm surviving on disk and in the list shows that both were dropped.
    f.b().nocache->setChecked(true);
    f.b().ReadRemoteDirectory("/pub");
    EXPECT_EQ(f.peer.get("pub/kept.htm"), "k");
    EXPECT_TRUE(f.files().contains("kept.htm"));
}

TEST_F(OpenDialog, TheDirectoryListMakesAndRemovesDirectories) {
    f.chooseSite();
    RemoteNameList* dirs = f.b().ftpdirlist;
    auto dirNames = [&] { return dirs->texts(); };
    // With ".." as the current row the menu still opens, but its second entry is disabled.
    dirs->setCurrentRow(0);  // ".."
    QTest::mouseRelease(dirs->viewport(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(f.open().browser()->directoryMenu()->isVisible());
    EXPECT_FALSE(f.open().browser()->directoryMenu()->actions()[1]->isEnabled());
    f.open().browser()->directoryMenu()->hide();

    // The space makes the name unacceptable, so a message is queued behind the answer, and the
    // directory must not appear on the server.
    script.input("new dir").message();
    f.open().browser()->directoryMenu()->actions()[0]->trigger();
    EXPECT_EQ(script.shown()[0].text, "Please type a the name for the new directory.");
    EXPECT_EQ(script.shown()[0].title, "Make Directory");
    EXPECT_EQ(script.shown()[1].text,
              "You typed an incorrect name. You cannot use any of the "
              "following characters: / \\ , [space] in directory names.");
    EXPECT_FALSE(QFileInfo(f.peer.path("pub/new dir")).exists());

    script.clear();
    script.input("made");
    f.open().browser()->MakeDirectory();
    EXPECT_TRUE(QFileInfo(f.peer.path("pub/made")).isDir());
    EXPECT_TRUE(dirNames().contains("made"));

    // The new directory's row is looked up by name, because the refreshed list decides where it
    // stands.
    dirs->setCurrentRow(dirs->findRow("made"));
    script.clear();
    script.message(Answer::Yes);
    f.open().browser()->RemoveDirectory();
    EXPECT_EQ(script.shown()[0].text,
              "/pub/made\r\n\r\nAre you sure you want to delete this directory?");
    EXPECT_FALSE(QFileInfo(f.peer.path("pub/made")).exists());
    EXPECT_FALSE(dirNames().contains("made"));
}

TEST_F(OpenDialog, DoubleClickOnThePathMakesItTheDefaultDirectory) {
    f.chooseSite();
    f.enter("sub");
    script.message(Answer::Yes);
    QTest::mouseDClick(f.b().remotepath, Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Do you want to make /pub/sub the default directory for " +
                                          f.peer.server->address() + "?");
    // Index 0 of the drive table is the test site, although the same site is entry 3 in the
    // dialog's drive box.
    EXPECT_EQ(f.w.session().driveTable().defaultdirlist[0], "/pub/sub");
    // A second table read from the file shows that the new default was written out and not just
    // changed in the session.
    RemoteDriveTable onDisk;
    ASSERT_TRUE(onDisk.ReadSiteFile(f.app.dir));
    EXPECT_EQ(onDisk.defaultdirlist[0], "/pub/sub");
    EXPECT_EQ(f.b().path(), "/pub/sub");
    EXPECT_EQ(f.files(), QStringList{"inner.htm"});
}

TEST_F(OpenDialog, BinaryFilesGoToTheTemporaryDirectoryAndTheirProgram) {
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    // CR LF, a lone LF and \xff are included as bytes that a text transfer could alter.
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\xff\n", 11);
    f.peer.put("pub/pic.png", picture);
    f.chooseSite();
    // File names are appended to temp directly, with no separator added, and the opener receives
    // temp as its second argument.
    const QString temp = f.app.dir.path("temp\\");
    const QString local = temp + "pic.png";

    f.select("pic.png");
    f.open().binary()->setChecked(true);
    EXPECT_FALSE(f.open().openall()->isEnabled());
    {
        script.clear();
        f.open().OKClick();
    }
    EXPECT_EQ(fileBytes(local), picture);
    EXPECT_EQ(f.opened, QList<QStringList>{QStringList({local, temp})});
    EXPECT_TRUE(f.windows().isEmpty());
    EXPECT_EQ(f.b().statusText(), "Idle");
    // A finished binary download sets the choice back to text, so each later download in this test
    // has to choose binary again.
    EXPECT_TRUE(f.open().ascii()->isChecked());
    EXPECT_TRUE(f.open().openall()->isEnabled());
    EXPECT_FALSE(f.open().isVisible());

    // Already there: only Yes overwrites.
    const QString exists =
        "This file already exists in the Vantrel Temporary Directory. Do you "
        "want to overwrite it?";
    f.peer.put("pub/pic.png", "new");
    // Yes has to come last: No and Cancel are checked against the first picture, which Yes then
    // replaces with "new".
    for (Answer a : {Answer::No, Answer::Cancel, Answer::Yes}) {
        f.open().show();
        f.select("pic.png");
        f.open().binary()->setChecked(true);
        // The list of opened files is emptied each round, so its size counts this round's program
        // starts: one after Yes, none otherwise.
        f.opened.clear();
        script.clear();
        script.message(a);
        f.open().OKClick();
        EXPECT_EQ(script.shown()[0].text, exists);
        EXPECT_EQ(script.shown()[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(fileBytes(local), a == Answer::Yes ? QByteArray("new") : picture);
        EXPECT_EQ(f.opened.size(), a == Answer::Yes ? 1 : 0);
    }

    // The program cannot be started; the file cannot be downloaded.
    f.open().show();
    f.select("pic.png");
    f.open().binary()->setChecked(true);
    f.openerProblem = "no viewer";
    {
        script.clear();
        // The file is still there from the rounds above, so the overwrite question comes first and
        // the report from the opener second.
        script.message(Answer::Yes).message();
        f.open().OKClick();
        EXPECT_EQ(script.messages().last(), "There was a problem running the file " + local +
                                                ".\r\n\r\nError:\r\n\r\nno viewer");
    }
    f.peer.put("pub/lost.png", "x");
    f.b().RefreshDirectory();
    // Removed after the refresh, so the name can still be selected but the download fails. Two
    // messages follow, and the second is the dialog's own.
    QFile::remove(f.peer.path("pub/lost.png"));
    f.select("lost.png");
    f.open().binary()->setChecked(true);
    {
        script.clear();
        script.message().message();
        f.open().OKClick();
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_EQ(script.messages()[1], "There was a problem downloading this file.");
    }
}

TEST_F(OpenDialog, ServerNamesNeverReachOutsideTheTemporaryDirectory) {
    // A server that lists names no file system of its own could hold.
    QTemporaryDir root;
    QDir(root.path()).mkpath("pub/sub");
    EXPECT_TRUE(textfiles::writeWhole(root.filePath("evil.png"), "e", false));
    // Where "/" is the separator, the part after "pub/" is a single file name containing
    // backslashes, so the server really can deliver a file under the name it lists.
    EXPECT_TRUE(textfiles::writeWhole(root.filePath("pub/..\\..\\back.png"), "b", false));
    const QString listing = root.filePath("listing");
    QList<QByteArray> lines;
    for (const char* name : {"../../evil.png", "..\\..\\back.png", "sub/..", "sub/", "/"})
        lines << QByteArray("-rw-r--r--   1 user     group           1 Jan 01 12:00 ") + name;
    EXPECT_TRUE(textfiles::writeLines(listing, lines));
    PeerServer hostile("opendlg_ftp_peer.py", {"--root", root.path(), "--listing", listing});
    ASSERT_TRUE(hostile.started()) << hostile.errors().toStdString();
    // The added site takes entry 4, which is the URL entry in the tests that leave the drive table
    // alone.
    f.w.session().driveTable().append(hostile.address(), "user", ProtectPassword("secret"), "",
                                      "Listing site");
    f.choose(4);
    ASSERT_EQ(f.files().size(), 5) << f.files().join("|").toStdString();

    const QString temp = f.app.dir.path("temp\\");
    // The local name is what follows the last "/" or "\": "../../evil.png" becomes "evil.png".
    // From "sub/.." that leaves "..", and from "sub/" or "/" nothing, so these are refused.
    struct Case {
        QString listed;
        QString local;  // "" when refused
    } cases[] = {
        {"../../evil.png", "evil.png"},
        {"..\\..\\back.png", "back.png"},
        {"sub/..", ""},
        {"sub/", ""},
        {"/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.toStdString());
        f.open().show();
        f.select(c.listed);
        f.open().binary()->setChecked(true);
        f.opened.clear();
        script.clear();
        if (c.local.isEmpty()) script.message();
        f.open().OKClick();
        if (c.local.isEmpty()) {
            EXPECT_EQ(script.messages(), QStringList{"The file name " + c.listed +
                                                     " cannot be used for a file in the Vantrel "
                                                     "Temporary Directory."});
            EXPECT_TRUE(f.opened.isEmpty());
        } else {
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
            EXPECT_EQ(f.opened.value(0).value(0), temp + c.local);
        }
        // Each round begins with the text choice, whether the name before it was downloaded or
        // refused.
        f.open().ascii()->setChecked(true);
    }
    EXPECT_EQ(QDir(temp).entryList(QDir::Files, QDir::Name), QStringList({"back.png", "evil.png"}));
    // This is where simply joining the directory and the listed name would have put the file.
    EXPECT_FALSE(QFileInfo::exists(temp + "../../evil.png"));
    // Counts directories as well as files, so a subdirectory made from part of a listed name would
    // raise the number above 2.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(OpenDialog, TheHrefDoubleClickOpensFromTheDialogsDriveAndDirectory) {
    f.peer.put("pub/sub/page.htm", "page");
    // Before the dialog has a remote drive there is nowhere to download from.
    ChildForm* plain = f.w.documents().newDocument();
    {
        script.clear();
        script.message();
        emit plain->hrefRequested("page.htm");
        EXPECT_EQ(
            script.messages(),
            QStringList{
                "Please choose a remote drive and directory in the Open Document dialog first."});
    }
    f.chooseSite();
    f.enter("sub");
    // The dialog needn't be visible: the drive and directory it was left with still decide where
    // the link is looked for.
    f.open().hide();
    // Someone else (an overlay, the save dialog) used another site since.
    EXPECT_FALSE(f.w.transfers()
                     .drive(QString("127.0.0.1:%1").arg(unusedPort()), "other", "other")
                     .logOn()
                     .ok());
    emit plain->hrefRequested("page.htm");
    ASSERT_EQ(f.windows().size(), 2);
    ChildForm* doc = f.windows()[1];
    EXPECT_EQ(doc->caption(), "E:/pub/sub/page.htm");
    EXPECT_EQ(doc->textbox->bytes(), QByteArray("page"));
    EXPECT_EQ(doc->document().location().host, f.peer.server->address());
    EXPECT_EQ(doc->document().location().user, "user");
    EXPECT_EQ(RevealPassword(doc->document().location().password), "secret");
}

TEST_F(OpenDialog, LocalFilesOpenThroughTheLocalPane) {
    QTemporaryDir local;
    EXPECT_TRUE(textfiles::writeWhole(local.filePath("a.htm"), "local page", false));
    EXPECT_TRUE(textfiles::writeWhole(local.filePath("b.txt"), "notes", false));
    QDir(local.path()).mkdir("inner");
    f.choose(1);  // C: [Local Drive]
    OpenDocumentDialog& o = f.open();
    EXPECT_TRUE(o.localPane()->isVisible());
    EXPECT_EQ(o.localDirectory(), "/");
    o.setLocalDirectory(local.path());
    auto texts = [](QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    };
    EXPECT_EQ(texts(o.local()->directoryList()), QStringList({"..", "inner"}));
    EXPECT_EQ(texts(o.local()->fileList()), QStringList({"a.htm", "b.txt"}));
    o.local()->patternList()->setCurrentIndex(3);  // *.htm*
    // Qt emits activated when the user picks an entry, not when code sets the index, so the test
    // sends the signal itself to make the filter apply.
    emit o.local()->patternList()->activated(3);
    EXPECT_EQ(texts(o.local()->fileList()), QStringList{"a.htm"});

    // The slider shares the height between the lists: what one gains, the other gives.
    o.local()->slider()->setValue(2);
    const int dirs = o.local()->directoryList()->height();
    const int files = o.local()->fileList()->height();
    o.local()->slider()->setValue(6);
    // From 2 to 6 the directory list goes from 480 to 1380 twips, 900 more, and the file list from
    // 1620 to 840, 780 less. The amounts differ, so each list is checked by itself.
    EXPECT_EQ(o.local()->directoryList()->height() - dirs, ChildForm::twipsToPixelsY(1380 - 480));
    EXPECT_EQ(files - o.local()->fileList()->height(), ChildForm::twipsToPixelsY(1620 - 840));

    {
        script.clear();
        script.message();
        // Clears the current file, so OK finds nothing chosen and asks for a file.
        o.local()->fileList()->setCurrentItem(nullptr);
        o.OKClick();
        EXPECT_EQ(script.messages(), QStringList{"Please choose a file from the list."});
    }
    // "Opening File" is a passing status that is "Idle" again when OKClick returns, so it has to
    // be caught through the signal.
    QStringList statuses;
    QObject::connect(o.browser(), &RemoteBrowser::statusChanged, o.browser(),
                     [&](const QString& s) { statuses << s; });
    o.local()->fileList()->setCurrentRow(0);
    o.OKClick();
    ASSERT_EQ(f.windows().size(), 1);
    const QString path = local.filePath("a.htm");
    EXPECT_EQ(f.windows()[0]->caption(), path);
    EXPECT_EQ(f.windows()[0]->textbox->bytes(), QByteArray("local page"));
    EXPECT_TRUE(statuses.contains("Opening File " + path));
    EXPECT_EQ(o.browser()->statusText(), "Idle");
    EXPECT_FALSE(o.isVisible());
}

TEST_F(OpenDialog, CancelHidesTheDialogAndKeepsItsChoices) {
    f.chooseSite();
    f.open().openall()->setChecked(true);
    f.open().cancelButton()->click();
    EXPECT_FALSE(f.open().isVisible());
    // Cancel clears the open-all box, while the directory and the drive stay as they were chosen.
    EXPECT_FALSE(f.open().openall()->isChecked());
    EXPECT_EQ(f.b().statusText(), "Idle");
    EXPECT_EQ(f.b().path(), "/pub");
    EXPECT_EQ(f.b().drive->currentIndex(), 3);
}

// ---- URLs

TEST(OpenDialogUrl, ASchemeIsAddedOnlyWhereThereIsNone) {
    struct Case {
        const char* typed;
        const char* retrieved;
    } cases[] = {
        {"example.org/a.htm", "http://example.org/a.htm"},
        {"http://example.org", "http://example.org"},
        {"HtTp://example.org", "HtTp://example.org"},
        {"https://example.org", "https://example.org"},
        {"HTTPS://example.org", "HTTPS://example.org"},
        {"httpexample.org", "http://httpexample.org"},
    };
    // The letters "http" alone are no scheme, so "httpexample.org" gets one in front. A scheme
    // that is there is recognised in any case and left as typed.
    for (const Case& c : cases) EXPECT_EQ(urlToRetrieve(c.typed), c.retrieved) << c.typed;
    // Twenty characters are the longest text kept whole; the twenty-first is cut off and replaced
    // by three dots.
    EXPECT_EQ(shortUrl("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(shortUrl("123456789012345678901"), "12345678901234567890...");
}

// Adds an HTTP server to the FTP one. The inherited SetUp checks the FTP peer alone, so each test
// here first asserts that the HTTP server has started.
class OpenDialogHttp : public OpenDialog {
  protected:
    HttpPeer http;
};

TEST_F(OpenDialogHttp, AUrlWithoutSchemeOpensAnUntitledDocumentWithCrLfLines) {
    ASSERT_TRUE(http.server->started());
    EXPECT_EQ(fileBytes(f.app.dir.path("url.zvn")), "<missing>");
    // Asking for the dialog builds it, and that creates an empty url.zvn where there was none.
    f.open();
    EXPECT_EQ(fileBytes(f.app.dir.path("url.zvn")), "");
    f.choose(4);
    EXPECT_TRUE(f.open().urlPane()->isVisible());
    // 25 characters: host, port, and a name of the length left.
    const QString host = http.server->address() + "/";
    // The four characters of ".htm" are taken off before filling up with p. A host part of 16
    // leaves 5 of them, and 16 + 5 + 4 gives 25, enough to be shortened to 20 in the panel.
    const QString name = QString(25 - host.size() - 4, 'p') + ".htm";
    const QString typed = host + name;
    ASSERT_EQ(typed.size(), 25);
    // The body mixes line ends: the lone LF gains a CR, while "\r\n" and "\r\r\n" come through
    // unchanged.
    http.put(name, "one\ntwo\r\nthree\r\r\n");
    f.open().url()->setEditText(typed);
    f.open().OKClick();
    ChildForm* doc = only();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), "Untitled [From URL] 2");
    EXPECT_EQ(doc->textbox->bytes(), QByteArray("one\r\ntwo\r\nthree\r\r\n"));
    EXPECT_EQ(doc->panel(1), "From URL");
    EXPECT_EQ(doc->panel(3), typed.left(20) + "...");
    // The document has no file behind it yet, so it counts as unsaved straight after opening.
    EXPECT_FALSE(doc->document().isSaved());
    EXPECT_EQ(f.w.documents().filenamelist(), QStringList{"Untitled [From URL] 2"});
    EXPECT_EQ(f.open().url()->findText(typed), 0);
    // The typed address is first in the box by now, but the file is not written at this point.
    EXPECT_EQ(fileBytes(f.app.dir.path("url.zvn")), "");
    EXPECT_EQ(f.b().statusText(), "Idle");
    EXPECT_FALSE(f.open().isVisible());
}

TEST_F(OpenDialogHttp, UrlErrorsAreReported) {
    ASSERT_TRUE(http.server->started());
    // Written before the dialog is first asked for, because the box is filled from this file.
    EXPECT_TRUE(textfiles::writeLines(f.app.dir.path("url.zvn"),
                                      {"http://example.org/", "www.example.com"}));
    f.choose(4);
    EXPECT_EQ(f.open().url()->count(), 2);
    EXPECT_EQ(f.open().url()->itemText(1), "www.example.com");
    struct Case {
        QString url;
        QString message;
        Icon icon;
    } cases[] = {
        {http.url("/status/404"),
         "There was an error. The URL that was typed either points to a file which does not "
         "exists, or is not complete. Use full URLs whenever possible.",
         Icon::Exclamation},
        {QString("127.0.0.1:%1/x.htm").arg(unusedPort()), "There was an error: ", Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        script.clear();
        script.message();
        f.open().url()->setEditText(c.url);
        f.open().OKClick();
        ASSERT_EQ(script.shown().size(), 1u);
        // Only the start is compared, since for the refused connection the rest of the message is
        // the network error's own text.
        EXPECT_TRUE(script.shown()[0].text.startsWith(c.message))
            << script.shown()[0].text.toStdString();
        EXPECT_EQ(script.shown()[0].icon, c.icon);
        EXPECT_TRUE(f.windows().isEmpty());
        EXPECT_EQ(f.b().statusText(), "Idle");
        EXPECT_TRUE(f.open().okButton()->isEnabled());
    }
}

TEST_F(OpenDialogHttp, AUrlOfUrlZvnThatIsNotUtf8GoesWithItsBytes) {
    ASSERT_TRUE(http.server->started());
    // \xe9 on its own is not valid UTF-8, so the address can't pass through an ordinary conversion
    // to text without losing that byte.
    const QByteArray listed = http.url("/echo?q=caf").toUtf8() + "\xe9";
    EXPECT_TRUE(textfiles::writeLines(f.app.dir.path("url.zvn"), {listed}));
    f.choose(4);
    ASSERT_EQ(f.open().url()->count(), 1);
    EXPECT_EQ(f.open().url()->itemText(0), rawtext::display(rawtext::decode(listed)));
    // The entry is picked from the list instead of typed: what the box displays may differ from
    // the listed bytes, and the request must be built from the bytes.
    f.open().url()->setCurrentIndex(0);
    f.open().OKClick();
    ChildForm* doc = only();
    ASSERT_NE(doc, nullptr);
    // The server echoes the request, so the document shows what was sent. The byte went out as
    // %E9; a detour through UTF-8 would have made it %C3%A9.
    EXPECT_TRUE(doc->textbox->bytes().startsWith("GET /echo?q=caf%E9 HTTP/1."))
        << doc->textbox->bytes().left(60).constData();
    EXPECT_EQ(fileBytes(f.app.dir.path("url.zvn")), listed + "\r\n");
}

TEST_F(OpenDialog, ANameThatIsNotUtf8GoesBackAsTheServerSentIt) {
    const QByteArray pub = QFile::encodeName(f.peer.path("pub/"));
    ASSERT_TRUE(putRaw(pub + "caf\xe9.txt", "caf\xe9\r\n"));
    ASSERT_TRUE(QDir().mkdir(QFile::decodeName(pub) + "sub2"));
    // QDir takes a QString, which can't name this directory, so it is made under a plain name and
    // then renamed with raw bytes.
    ASSERT_EQ(std::rename((pub + "sub2").constData(), (pub + "d\xe9r").constData()), 0);
    ASSERT_TRUE(putRaw(pub + "d\xe9r/in\xe9.htm", "inner \xe9"));
    // This decoded form is what the list holds, and it has to turn back into the same bytes in
    // every command sent to the server.
    const QString name = rawtext::decode("caf\xe9.txt");
    f.chooseSite();
    ASSERT_TRUE(f.files().contains(name)) << f.files().join("|").toStdString();

    // Open and save back.
    f.select(name);
    f.open().OKClick();
    ChildForm* doc = only();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->textbox->bytes(), QByteArray("caf\xe9\r\n"));
    doc->textbox->setBytes("changed \xe9\r\n");
    // Save works on the active document, so this one is made active first.
    f.w.documents().activate(doc);
    f.w.actions().save->trigger();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const QByteArray saved = getRaw(pub + "caf\xe9.txt");
    EXPECT_TRUE(saved.startsWith("changed \xe9")) << saved.toPercentEncoding().toStdString();
    // No file with the added ending ".vanto-part" may remain beside the saved one.
    EXPECT_EQ(getRaw(pub + "caf\xe9.txt.vanto-part"), "<missing>");

    // Rename: the user edits the name offered, keeping its first letters.
    f.chooseSite();
    f.select(name);
    script.clear();
    script.input(rawtext::decode("caf\xe9.htm"));
    f.open().browser()->RenameFile();
    EXPECT_EQ(getRaw(pub + "caf\xe9.txt"), "<missing>");
    // Compared with the bytes read after the save, so the rename is seen to have moved that very
    // file.
    EXPECT_EQ(getRaw(pub + "caf\xe9.htm"), saved);

    // Delete.
    f.select(rawtext::decode("caf\xe9.htm"));
    script.clear();
    script.message(Answer::Yes);
    f.open().browser()->fileMenu()->actions()[1]->trigger();
    EXPECT_EQ(getRaw(pub + "caf\xe9.htm"), "<missing>");
    EXPECT_FALSE(f.files().contains(rawtext::decode("caf\xe9.htm")));

    // A directory of such a name is entered, listed again from the cache, and its files open.
    const QString dir = rawtext::decode("d\xe9r");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        f.enter(dir);
        EXPECT_EQ(f.b().path(), "/pub/" + dir);
        ASSERT_TRUE(f.files().contains(rawtext::decode("in\xe9.htm")))
            << f.files().join("|").toStdString();
        // Going up after the first pass alone makes the second one enter from the cache, and
        // leaves the browser inside the directory for the selection below.
        if (pass == 0) f.enter("..");
    }
    f.select(rawtext::decode("in\xe9.htm"));
    f.open().OKClick();
    // The text file opened at the start still has its window, so the new document is the second
    // and last.
    ASSERT_EQ(f.windows().size(), 2);
    EXPECT_EQ(f.windows().last()->textbox->bytes(), QByteArray("inner \xe9"));
}
