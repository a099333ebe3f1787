// Choosing drives and walking remote directories through a RemoteBrowser against the FTP peer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>

#include "directory_cache.h"
#include "password_store.h"
#include "remote_drive_table.h"
#include "remote_name_list.h"
#include "support/drives_browser_dialog.h"
#include "support/net_peer.h"
#include "support/shown_transfers.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"

using prompts::Answer;
using prompts::Icon;

namespace {

// The fixed opening of the general error message. Tests compare only the start of a text with it,
// as an error code or description follows.
const QString kM1 = QStringLiteral(
    "There has been an error. Please ensure that the information in the Remote Drive Mappings "
    "is correct, particularly your username and password.\r\n\r\n");

// Works on its own copy, for comparisons that should not depend on the order in which the server
// lists names.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Each test gets its own FTP peer with a small tree, an empty cache folder and a drive table
// holding one site. The dialog is not built until open(), so a test can first alter the table or
// the peer's files.
class BrowserTest : public ::testing::Test {
  protected:
    // Googletest creates fixtures without arguments, so a test that needs a peer with other
    // options derives a class that passes them here.
    explicit BrowserTest(const QStringList& peerArgs = {}) : peer(peerArgs) {}

    void SetUp() override {
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        QDir().mkpath(dir.path("cache"));
        transfers.setStallTimeout(10000);
        peer.put("pub/index.htm", "<html>\r\n");
        peer.put("pub/html/index.htm", "x");
        peer.put("pub/html/my docs/inside.htm", "x");
        peer.put("pub/html/public_html/p.htm", "x");
        // The target is relative to the link's own folder, so www leads to the public_html beside
        // it. The listing then holds a symbolic link, which the browser shows among the files.
        QFile::link("public_html", peer.path("pub/html/www"));
        peer.put("pub/html/old page.htm", "x");
        QFile old(peer.path("pub/html/old page.htm"));
        old.open(QIODevice::ReadWrite);
        // Unix long listings give a year in place of the time of day for old files, so this date
        // brings the second form of line into the listing. The file must be open for its time to
        // be set.
        old.setFileTime(QDateTime(QDate(2001, 5, 6), QTime(7, 8)),
                        QFileDevice::FileModificationTime);
        old.close();
        // Without its slashes this path reads pubhtml, just as /pub/html does, so both lead to the
        // same cache file name.
        peer.put("pubh/tml/other.htm", "x");
        drives.append(peer.server->address(), "user", ProtectPassword("secret"), "", "Test site");
        EXPECT_TRUE(drives.WriteSiteFile(dir));
        // The drive keeps its log-on between reads: what counts is how often it read a
        // directory from the server.
        QObject::connect(&transfers.drive(peer.server->address(), "user", "secret"),
                         &RemoteDrive::callStarted, [this](const QString& what) {
                             // Only calls described as reading are counted, so the number stands
                             // for listings fetched and not for whatever else the drive does.
                             if (what.startsWith("Reading ")) ++serverReads;
                         });
    }

    // May be called again within a test: the new dialog is built first, then the assignment
    // destroys the old one.
    void open(DialogKind kind = DialogKind::Open) {
        dlg = std::make_unique<BrowserTestDialog>(kind, drives, local, dir, transfers);
        dlg->show();
    }
    // Local A, C, D; the test site is E.
    void chooseSite() { dlg->choose(3); }
    // Valid only after open(); before that there is no dialog to take the browser from.
    RemoteBrowser& b() { return *dlg->browser; }
    // Cache files are named by the drive letter and the path without its slashes: E and /pub/html
    // give Epubhtml.cache. Blanks stay in the name.
    QString cache(const QString& name) const { return dir.path("cache\\" + name); }

    FtpPeer peer;
    // The order of the members matters: dir takes its path from tmp, and transfers takes dir.
    // Destruction runs the other way, so the dialog goes before the table and the transfers it was
    // given.
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    TemporaryKey key;
    ShownTransfers transfers{dir};
    RemoteDriveTable drives;
    QStringList local{"A", "C", "D"};
    std::unique_ptr<BrowserTestDialog> dlg;
    int serverReads = 0;
};

}  // namespace

TEST_F(BrowserTest, ChoosingTheSiteLearnsTheLogOnDirectoryAndCachesItUnderTheServersName) {
    open();
    EXPECT_EQ(b().statusText(), "Waiting");
    EXPECT_EQ(dlg->browser->drive->itemText(3), "E: (Test site) [Remote Drive]");
    chooseSite();
    EXPECT_TRUE(dlg->remotePane->isVisible());
    EXPECT_FALSE(dlg->localPane->isVisible());
    EXPECT_EQ(b().statusText(), "Idle");
    EXPECT_TRUE(dlg->ok->isEnabled());
    EXPECT_EQ(b().path(), "/pub");
    EXPECT_EQ(dlg->dirs().first(), "..");
    // Only html is made by SetUp; secret and sub belong to the peer's own tree.
    EXPECT_EQ(sorted(dlg->dirs()), QStringList({"..", "html", "secret", "sub"}));
    EXPECT_EQ(dlg->files(), QStringList{"index.htm"});
    EXPECT_EQ(b().ftplist->currentRow(), 0);
    // The site is entry 3 in the drive box, after the three local drives, but row 0 in the table.
    EXPECT_EQ(drives.current(), 0);
    EXPECT_EQ(drives.defaultdirlist[0], "/pub");
    // A second table read from disk shows that the learned directory was saved, not only kept in
    // memory.
    RemoteDriveTable onDisk;
    ASSERT_TRUE(onDisk.ReadSiteFile(dir));
    EXPECT_EQ(onDisk.defaultdirlist[0], "/pub");
    // The first line of a cache file is the path it was made for; directories follow with DIR in
    // front of the name, files without.
    EXPECT_TRUE(fileBytes(cache("Epub.cache")).startsWith("/pub\r\nDIR..\r\n"));
    EXPECT_EQ(serverReads, 1);

    // The log-on directory itself is never taken from the cache.
    b().ReadRemoteDirectory("");
    EXPECT_EQ(serverReads, 2);
    EXPECT_EQ(b().statusText(), "Idle");
    // Its default directory now is, so choosing the drive again connects no more.
    chooseSite();
    EXPECT_EQ(serverReads, 2);
    EXPECT_EQ(b().path(), "/pub");
    EXPECT_EQ(dlg->files(), QStringList{"index.htm"});
}

// Counted from the site's selection: html is the first read, going up and back in uses the cache,
// my docs is the second, and going up with the cache switched off is the third.
TEST_F(BrowserTest, DirectoriesAreReadOnceAndThenFromTheCache) {
    open();
    chooseSite();
    const int afterSelect = serverReads;
    dlg->enter("html");
    EXPECT_EQ(b().path(), "/pub/html");
    EXPECT_EQ(serverReads, afterSelect + 1);
    EXPECT_TRUE(QFile::exists(cache("Epubhtml.cache")));
    // Unix long lines from a real server: blanks in names, links and years.
    EXPECT_TRUE(dlg->dirs().contains("my docs"));
    EXPECT_TRUE(dlg->dirs().contains("public_html"));
    EXPECT_TRUE(dlg->files().contains("www"));
    EXPECT_TRUE(dlg->files().contains("old page.htm"));
    const QStringList htmlFiles = dlg->files();

    dlg->enter("..");  // "/pub/" from the cache of "/pub"
    EXPECT_EQ(b().statusText(), "Idle  - Directory Read From Cache");
    EXPECT_EQ(b().path(), "/pub");
    dlg->enter("html");
    EXPECT_EQ(b().statusText(), "Idle  - Directory Read From Cache");
    // The list from the cache must equal the one parsed from the server, in order as well.
    EXPECT_EQ(dlg->files(), htmlFiles);
    EXPECT_TRUE(dlg->ok->isEnabled());
    EXPECT_TRUE(dlg->refresh->isEnabled());
    EXPECT_EQ(serverReads, afterSelect + 1);

    dlg->enter("my docs");
    EXPECT_EQ(b().path(), "/pub/html/my docs");
    EXPECT_EQ(dlg->files(), QStringList{"inside.htm"});
    EXPECT_TRUE(QFile::exists(cache("Epubhtmlmy docs.cache")));

    // With "Never use directory cache" ticked every read goes to the server.
    b().nocache->setChecked(true);
    dlg->enter("..");
    EXPECT_EQ(b().statusText(), "Idle");
    EXPECT_EQ(serverReads, afterSelect + 3);
}

// Both paths map to Epubhtml.cache. The path in the file's first line tells whose listing it is,
// so a Yes to the cache question still leads to a server read when that line names the other
// directory.
TEST_F(BrowserTest, TwoPathsSharingACacheFileNameEachComeFromTheServer) {
    open();
    chooseSite();
    dlg->enter("html");
    const int before = serverReads;
    ScriptedPrompts s;
    s.message(Answer::Yes);  // take the cache if present
    // A path typed by hand that is not the one listed makes Refresh ask about the cache.
    b().remotepath->setText("/pubh/tml");
    dlg->refresh->click();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].text, "Do you want to read the directory from the cache (if present)?");
    EXPECT_EQ(s.shown()[0].icon, Icon::Question);
    EXPECT_EQ(serverReads, before + 1);
    EXPECT_EQ(b().path(), "/pubh/tml");
    EXPECT_EQ(dlg->files(), QStringList{"other.htm"});
    EXPECT_FALSE(b().nocache->isChecked());

    s.message(Answer::Yes);
    b().remotepath->setText("/pub/html");
    dlg->refresh->click();
    EXPECT_EQ(serverReads, before + 2);
    EXPECT_TRUE(dlg->files().contains("index.htm"));
    // The second read has replaced the other directory's listing in the shared file.
    EXPECT_TRUE(fileBytes(cache("Epubhtml.cache")).startsWith("/pub/html\r\n"));
}

// With no slash there is no parent to cut back to, so the path stays and nothing is read.
TEST_F(BrowserTest, UpFromAPathWithoutASlashDoesNothing) {
    open();
    chooseSite();
    const int before = serverReads;
    b().remotepath->setText("pub");
    dlg->enter("..");
    EXPECT_EQ(b().path(), "pub");
    EXPECT_EQ(serverReads, before);
}

TEST_F(BrowserTest, NoDirMarkerHidesSubdirectoriesAlsoFromTheCache) {
    peer.put("pub/sub/a.htm", "x");
    // The file's presence is enough, as it is empty. Both the marker itself and the directory
    // deeper vanish from the lists, while the way up remains.
    peer.put("pub/sub/nodir.vanto", "");
    peer.put("pub/sub/deeper/b.htm", "x");
    open();
    chooseSite();
    // The first round reads the server, the second the cache.
    for (int round = 0; round < 2; ++round) {
        dlg->enter("sub");
        EXPECT_EQ(dlg->dirs(), QStringList{".."}) << round;
        EXPECT_EQ(dlg->files(), QStringList{"a.htm"}) << round;
        dlg->enter("..");
    }
    // The cache holds the listing as already filtered, without the marker, so a later read has
    // nothing left to hide.
    EXPECT_EQ(fileBytes(cache("Epubsub.cache")), "/pub/sub\r\nDIR..\r\na.htm\r\n");
}

// A pending action is carried out by the next read, ahead of the listing, so the lists already
// show its result. It is cleared whether or not the server accepts it, and so cannot run twice.
TEST_F(BrowserTest, PendingDeleteAndRenameReachTheServerBeforeTheListing) {
    peer.put("pub/gone.txt", "x");
    peer.put("pub/old.txt", "x");
    open();
    chooseSite();
    using Pending = RemoteBrowser::PendingAction;
    b().setPendingAction({Pending::DeleteFile, "gone.txt", {}});
    dlg->refresh->click();  // the path is the server's: no question
    EXPECT_FALSE(QFile::exists(peer.path("pub/gone.txt")));
    // /pub was cached when the site was chosen, so the missing name shows that this refresh went
    // past the cache. The box for that must not be left ticked afterwards.
    EXPECT_FALSE(dlg->files().contains("gone.txt"));
    EXPECT_EQ(b().pendingAction(), Pending());
    EXPECT_FALSE(b().nocache->isChecked());

    b().setPendingAction({Pending::RenameFile, "old.txt", "new.txt"});
    dlg->refresh->click();
    EXPECT_EQ(peer.get("pub/new.txt"), "x");
    EXPECT_TRUE(dlg->files().contains("new.txt"));
    EXPECT_FALSE(dlg->files().contains("old.txt"));
    EXPECT_EQ(b().pendingAction(), Pending());

    // An action the server refuses shows its description alone; the listing goes on.
    ScriptedPrompts s;
    s.message();
    b().setPendingAction({Pending::DeleteFile, "missing.txt", {}});
    dlg->refresh->click();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_FALSE(s.shown()[0].text.startsWith(kM1));
    EXPECT_EQ(b().statusText(), "Idle");
    EXPECT_EQ(b().pendingAction(), Pending());
}

// The default directory is set before the dialog opens, so the fallback, /pub/html, differs from
// the log-on directory /pub and the two cannot be confused.
TEST_F(BrowserTest, ARefusedDirectoryFallsBackToTheDefaultDirectory) {
    drives.defaultdirlist[0] = "/pub/html";
    open();
    chooseSite();
    EXPECT_EQ(b().path(), "/pub/html");
    ScriptedPrompts s;
    s.message();
    b().remotepath->setText("/pub/secret");
    // With the cache switched off Refresh asks nothing, so the one message expected is the
    // refusal.
    b().nocache->setChecked(true);
    dlg->refresh->click();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].text,
              "There is no such directory as \r\n/pub/secret\r\n\r\nPlease check the spelling and "
              "try again.");
    EXPECT_EQ(b().path(), "/pub/html");
    EXPECT_TRUE(dlg->files().contains("index.htm"));
    EXPECT_EQ(b().statusText(), "Idle");
    // A refused path must leave no cache file, or a later visit could show a listing for it.
    EXPECT_FALSE(QFile::exists(cache("Epubsecret.cache")));
}

TEST_F(BrowserTest, ADriveWithoutAStoredPasswordAsksAtEachConnection) {
    drives.passwordlist[0] = "";
    open();
    {
        ScriptedPrompts s;
        s.input("secret");
        chooseSite();
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].kind, ScriptedPrompts::Kind::Input);
        EXPECT_EQ(s.shown()[0].text, "Please enter your password");
        EXPECT_EQ(s.shown()[0].title, "Password Required");
    }
    EXPECT_EQ(b().path(), "/pub");
    // The typed password serves the connection only: it enters neither the table nor the site
    // file, although that file is written once the default directory is learned.
    EXPECT_EQ(drives.passwordlist[0], "");
    EXPECT_FALSE(fileBytes(dir.path("sites.zvn")).contains("secret"));
    const int before = serverReads;
    {
        ScriptedPrompts s;
        // An empty answer counts as cancelling. The question comes even though /pub is in the
        // cache by now, and nothing is read after it.
        s.input("");
        s.message();
        b().setPath("untouched");
        chooseSite();
        EXPECT_EQ(s.messages(), QStringList{"This operation has been cancelled."});
    }
    EXPECT_EQ(serverReads, before);
}

TEST_F(BrowserTest, AStoredPasswordThatDoesNotOpenIsAskedFor) {
    QString foreign;
    {
        // While this key is in force the password is protected with it; once the block ends, the
        // fixture's key cannot open the result.
        TemporaryKey other;  // a sites.zvn from another account
        foreign = ProtectPassword("secret");
    }
    // Well-formed Base64, but not the result of ProtectPassword, so it fails in another way than
    // the foreign one.
    const QString garbage = QString::fromLatin1(QByteArray(48, '\x5a').toBase64());
    for (const QString& stored : {foreign, garbage}) {
        drives.passwordlist[0] = stored;
        open();
        ScriptedPrompts s;
        s.input("secret");
        chooseSite();
        EXPECT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(b().path(), "/pub");
        // The typed password does not overwrite the stored text, even though that text could not
        // be opened.
        EXPECT_EQ(drives.passwordlist[0], stored);
    }
}

TEST_F(BrowserTest, LocalAndUrlEntriesShowTheirPanes) {
    open();
    // Entries 0 to 2 are the local drives, 3 is the site and 4 the URL entry; neither choice here
    // may reach the server.
    dlg->choose(1);
    EXPECT_TRUE(dlg->localPane->isVisible());
    EXPECT_FALSE(dlg->remotePane->isVisible());
    EXPECT_EQ(dlg->localRoots, QStringList{"/"});
    EXPECT_EQ(b().statusText(), "Idle");
    dlg->choose(4);
    EXPECT_TRUE(dlg->urlPane->isVisible());
    EXPECT_FALSE(dlg->localPane->isVisible());
    EXPECT_EQ(serverReads, 0);
}

TEST_F(BrowserTest, TheUploadDialogOffersTheRemoteDrivesOnly) {
    open(DialogKind::Upload);
    EXPECT_EQ(b().statusText(), "Idle");
    ASSERT_EQ(b().drive->count(), 1);
    EXPECT_TRUE(b().remotepath->isReadOnly());
    // Without the local drives the site is entry 0, so chooseSite(), which picks entry 3, does not
    // fit this dialog.
    dlg->choose(0);
    EXPECT_EQ(b().path(), "/pub");
    EXPECT_TRUE(QFile::exists(cache("Epub.cache")));
}

TEST_F(BrowserTest, ASiteFileThatCannotBeWrittenShowsM1AndWaits) {
    QFile::remove(dir.path("sites.zvn"));
    // A folder in the file's place makes writing fail whatever rights the user running the test
    // has. Choosing the site learns its default directory and has to save it, which brings up the
    // error.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("sites.zvn"));
    open();
    ScriptedPrompts s;
    s.message();
    chooseSite();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].text.startsWith(kM1));
    EXPECT_TRUE(s.shown()[0].text.contains("\r\n\r\nError code: "));
    EXPECT_EQ(s.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(b().statusText(), "Waiting");
}

TEST_F(BrowserTest, AOneMegabyteListingLineIsTakenInStride) {
    FtpPeer huge({"--huge-line", QString::number(1000000)});
    ASSERT_TRUE(huge.server->started());
    // Only the address changes; user and password stay those of the first peer. The read counter
    // is tied to that first peer's drive and is not used here.
    drives.sitelist[0] = huge.server->address();
    open();
    chooseSite();
    // The long line gives no name and does not spoil the listing. HugeLinePeerTest covers a line
    // of about twice this length, which makes the listing fail.
    EXPECT_EQ(dlg->dirs(), QStringList{".."});
    EXPECT_EQ(dlg->files(), QStringList{});
    EXPECT_EQ(b().statusText(), "Idle");
}

namespace {
class RefusingPeerTest : public BrowserTest {
  protected:
    RefusingPeerTest() : BrowserTest({"--refuse-login"}) {}
};
}  // namespace

TEST_F(RefusingPeerTest, AFailedLogOnShowsM1AndKeepsTheListsAndWaits) {
    open();
    // A name planted beforehand, so that a list cleared by the failed log-on would be noticed.
    b().ftpdirlist->setNames(NameList{"earlier"});
    ScriptedPrompts s;
    s.message();
    chooseSite();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].text.startsWith(kM1)) << s.shown()[0].text.toStdString();
    // Only the beginning of the code is fixed; further digits may follow.
    EXPECT_TRUE(s.shown()[0].text.contains("\r\n\r\nError code: 20"));
    EXPECT_EQ(s.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(b().statusText(), "Waiting");
    EXPECT_EQ(dlg->dirs(), QStringList{"earlier"});
    EXPECT_TRUE(dlg->ok->isEnabled());
    // The server never got as far as naming a directory, so none may be stored.
    EXPECT_EQ(drives.defaultdirlist[0], "");
}

namespace {
class HugeLinePeerTest : public BrowserTest {
  protected:
    // 2 << 20 is 2,097,152, against the 1,000,000 that the other test expects to pass.
    HugeLinePeerTest() : BrowserTest({"--huge-line", QString::number(2 << 20)}) {}
};
}  // namespace

TEST_F(HugeLinePeerTest, AFailedListingShowsM1WithTheInformationIconAndWritesNoCache) {
    open();
    ScriptedPrompts s;
    s.message().message();  // the component's own description, then M1
    chooseSite();
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_TRUE(s.shown()[1].text.startsWith(kM1));
    // A listing that fails after the log-on shows the milder icon and ends in Idle; a failed
    // log-on shows the exclamation mark and ends in Waiting.
    EXPECT_EQ(s.shown()[1].icon, Icon::Information);
    EXPECT_EQ(b().statusText(), "Idle");
    EXPECT_TRUE(dlg->ok->isEnabled());
    // The whole folder is checked, so a partial file under another name would be found too.
    EXPECT_TRUE(QDir(dir.path("cache")).entryList(QDir::Files).isEmpty());
}

TEST_F(BrowserTest, FileAndDirectoryActionsAskThenChangeTheServerAndTheLists) {
    peer.put("pub/gone.txt", "x");
    peer.put("pub/old.txt", "x");
    peer.put("pub/kept.txt", "x");
    QDir().mkpath(peer.path("pub/olddir"));
    open();
    chooseSite();
    struct Case {
        const char* why;
        const char* select;  // "dir:" + a directory, else a file
        std::function<void(ScriptedPrompts&)> answer;
        void (RemoteBrowser::*action)();
        const char* gone;   // what the server no longer has ("" none)
        const char* there;  // what it has now
        bool reads;         // the action reached the server
    };
    // The cases share one dialog and one server and run in order: the last expects the directory
    // made by the one before it. A name with a blank is refused with a message, while one
    // differing only in case is dropped silently; neither reaches the server.
    const Case cases[] = {
        {"a delete answered No", "kept.txt", [](ScriptedPrompts& s) { s.message(Answer::No); },
         &RemoteBrowser::DeleteFile, "", "pub/kept.txt", false},
        {"a delete", "gone.txt", [](ScriptedPrompts& s) { s.message(Answer::Yes); },
         &RemoteBrowser::DeleteFile, "pub/gone.txt", "pub/kept.txt", true},
        {"a rename", "old.txt", [](ScriptedPrompts& s) { s.input("new.txt"); },
         &RemoteBrowser::RenameFile, "pub/old.txt", "pub/new.txt", true},
        {"a new name with a blank", "kept.txt",
         [](ScriptedPrompts& s) { s.input("a b.txt").message(); }, &RemoteBrowser::RenameFile, "",
         "pub/kept.txt", false},
        {"the same name in another case", "kept.txt",
         [](ScriptedPrompts& s) { s.input("KEPT.txt"); }, &RemoteBrowser::RenameFile, "",
         "pub/kept.txt", false},
        {"a new directory", "kept.txt", [](ScriptedPrompts& s) { s.input("made"); },
         &RemoteBrowser::MakeDirectory, "", "pub/made", true},
        {"a directory removed", "dir:olddir", [](ScriptedPrompts& s) { s.message(Answer::Yes); },
         &RemoteBrowser::RemoveDirectory, "pub/olddir", "pub/made", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString select = c.select;
        if (select.startsWith("dir:")) {
            const int row = b().ftpdirlist->findRow(select.mid(4));
            // A row of -1 means the name is not listed, and the action would then work on no
            // selection.
            ASSERT_GE(row, 0);
            b().ftpdirlist->setCurrentRow(row);
        } else {
            const int row = b().ftplist->findRow(select);
            ASSERT_GE(row, 0);
            b().ftplist->setCurrentRow(row);
        }
        const int before = serverReads;
        {
            // A script for each case, so an answer left over from one cannot be taken by the next.
            ScriptedPrompts s;
            c.answer(s);
            (b().*c.action)();
        }
        // Checks only whether the server was read, not how often.
        EXPECT_EQ(serverReads > before, c.reads);
        // An empty name would stand for the peer's root folder, which does exist, so the check is
        // left out for such cases.
        if (*c.gone) EXPECT_FALSE(QFileInfo::exists(peer.path(c.gone)));
        EXPECT_TRUE(QFileInfo::exists(peer.path(c.there)));
        EXPECT_EQ(b().pendingAction(), RemoteBrowser::PendingAction());
        EXPECT_EQ(b().statusText(), "Idle");
        // The lists show the server as it is now.
        QStringList names = dlg->files() + dlg->dirs();
        if (*c.gone) EXPECT_FALSE(names.contains(QFileInfo(c.gone).fileName()));
        EXPECT_TRUE(names.contains(QFileInfo(c.there).fileName()));
    }
}

TEST_F(BrowserTest, AnActionForARefusedDirectoryIsNotMadeWhereTheListingFallsBack) {
    // The same name exists in the directory the browser falls back to; a delete carried out after
    // the fallback would hit this file.
    peer.put("pub/html/same.txt", "x");
    drives.defaultdirlist[0] = "/pub/html";
    open();
    chooseSite();
    b().remotepath->setText("/pub/secret");
    b().nocache->setChecked(true);
    b().setPendingAction({RemoteBrowser::PendingAction::DeleteFile, "same.txt", {}});
    ScriptedPrompts s;
    s.message();
    dlg->refresh->click();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].text.startsWith("There is no such directory as \r\n/pub/secret"));
    EXPECT_EQ(b().path(), "/pub/html");
    EXPECT_EQ(peer.get("pub/html/same.txt"), "x");
    EXPECT_TRUE(dlg->files().contains("same.txt"));
    // The action is dropped with the refusal, not kept for the next read, which would be in the
    // wrong directory.
    EXPECT_EQ(b().pendingAction(), RemoteBrowser::PendingAction());
}
