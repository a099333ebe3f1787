// The drive's typed calls against real servers: the project's FTP peers and OpenSSH.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "raw_text.h"
#include "remote_drive.h"
#include "ssh_host_keys.h"
#include "support/net_peer.h"
#include "support/secure_peers.h"
#include "text_files.h"
#include "tls_trust.h"

namespace {

QByteArray readFile(const QString& path) { return textfiles::readWhole(path).value_or("<none>"); }
void writeFile(const QString& path, const QByteArray& b) {
    EXPECT_TRUE(textfiles::writeWhole(path, b, false));
}

// The result points into the list passed in and is valid only as long as that list lives
// unchanged. With a temporary list, use it only within the same expression, as a test for null.
const DriveEntry* findEntry(const QList<DriveEntry>& list, const QByteArray& name) {
    for (const DriveEntry& e : list)
        if (e.name == name) return &e;
    return nullptr;
}

// A server and the drive's view of it: dir() is the directory on the server, local() the same
// directory here.
struct Server {
    // Needed because make() hands out the servers as pointers to this base, and they are destroyed
    // through it.
    virtual ~Server() = default;
    virtual bool started() const = 0;
    virtual RemoteDrive::Site site() const = 0;
    virtual QString dir() const = 0;
    virtual QString local() const = 0;
    // The server lists in the machine form (MLSD).
    virtual bool machineListing() const { return false; }
};

struct FtpServer : Server {
    FtpPeer peer;
    bool started() const override { return peer.server->started(); }
    RemoteDrive::Site site() const override {
        return {peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")};
    }
    // The peer serves its own root, so the path the drive sees differs from the local one below.
    QString dir() const override { return QStringLiteral("/pub"); }
    QString local() const override { return peer.path(QStringLiteral("pub")); }
    bool machineListing() const override { return true; }
};

// vsftpd over TLS: no MLSD, so the drive reads its LIST.
struct FtpsServer : Server {
    // Declared before the server, so the certificates are there when it starts and outlast it.
    TestCertificates certs;
    std::unique_ptr<Vsftpd> server;
    FtpsServer() {
        server = std::make_unique<Vsftpd>(
            certs.issue(QStringLiteral("vsftpd"), QStringLiteral("localhost"),
                        {QStringLiteral("IP:127.0.0.1")}),
            false);
        QDir().mkpath(dir() + QStringLiteral("/sub"));
        // The authority file is a setting of the whole process, not of one drive. It has to be set
        // before a drive connects, or the server's certificate has no known issuer.
        TlsTrust::setAuthorityFile(certs.authorityFile());
    }
    // The setting would outlast this object, so it is cleared here and later tests do not see this
    // server's authority.
    ~FtpsServer() override { TlsTrust::setAuthorityFile({}); }
    bool started() const override { return certs.ok() && server->started(); }
    RemoteDrive::Site site() const override {
        // The ftpes scheme asks for explicit TLS: the connection opens plain and changes to TLS
        // before the log-on.
        return {QStringLiteral("ftpes://127.0.0.1:%1").arg(server->port()),
                QStringLiteral("anonymous"), QStringLiteral("guest")};
    }
    // This server shows the machine's real paths, so dir() and local() are the same directory.
    QString dir() const override { return QDir::cleanPath(server->path(QStringLiteral("pub"))); }
    QString local() const override { return dir(); }
};

struct SftpServer : Server {
    SshdWithHome ssh;
    explicit SftpServer(const QString& home) : ssh(home) {
        QDir().mkpath(dir() + QStringLiteral("/sub"));
    }
    bool started() const override { return ssh.server.started(); }
    // The password is left empty, so the log-on must succeed without one.
    RemoteDrive::Site site() const override { return {ssh.server.address(), Sshd::userName(), {}}; }
    QString dir() const override { return QDir(ssh.server.root()).filePath(QStringLiteral("pub")); }
    QString local() const override { return dir(); }
};

class Drive : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // Keeps the host keys of the test servers in a file that goes away with the test. It is
        // set before the test body makes a drive, and TearDown takes the setting back.
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("known_hosts")));
    }
    void TearDown() override { SshHostKeys::setSuiteFile({}); }
    std::unique_ptr<Server> make() {
        // The parameter is a C string, so it is wrapped in a QByteArray to compare the text and
        // not the pointers. Any value other than the two named here gives the SFTP server.
        if (QByteArray(GetParam()) == "FTP") return std::make_unique<FtpServer>();
        if (QByteArray(GetParam()) == "FTPS") return std::make_unique<FtpsServer>();
        return std::make_unique<SftpServer>(tmp.filePath(QStringLiteral("home")));
    }
    QString file(const QString& name) const { return tmp.filePath(name); }
    // Outlives the server from make(), which is a local of the test body; the SFTP server keeps
    // its home in here.
    QTemporaryDir tmp;
};

TEST_P(Drive, EachCallDoesWhatItSaysAndTheListingFollows) {
    auto s = make();
    ASSERT_TRUE(s->started());
    // Nine bytes with the line end, the size that list and stat must both report below.
    writeFile(s->local() + QStringLiteral("/index.html"), "old page\n");
    RemoteDrive drive(s->site());
    drive.setStallLimit(5000);
    const QString dir = s->dir();

    const auto listed = drive.list(dir);
    ASSERT_TRUE(listed.ok()) << listed.error->description.toStdString();
    const DriveEntry* page = findEntry(listed.value, "index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kind, DriveEntry::File);
    EXPECT_EQ(page->size, 9);
    EXPECT_TRUE(page->modified.isValid());
    ASSERT_TRUE(findEntry(listed.value, "sub"));
    EXPECT_EQ(findEntry(listed.value, "sub")->kind, DriveEntry::Directory);

    const auto there = drive.stat(dir, QStringLiteral("index.html"));
    ASSERT_TRUE(there.ok());
    EXPECT_TRUE(there.value.exists);
    EXPECT_EQ(there.value.size, 9);
    // A file that is not there is an answer and not an error: the value says that it does not
    // exist.
    const auto missing = drive.stat(dir, QStringLiteral("none.html"));
    EXPECT_FALSE(missing.value.exists);

    const auto got = drive.download(dir, QStringLiteral("index.html"), file("got"), false);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(readFile(file("got")), "old page\n");

    // Mixes CRLF and LF on purpose. The upload must store both as they are, so a conversion of
    // line ends would show.
    writeFile(file("new"), QByteArray("new\r\npage\n"));
    ASSERT_TRUE(drive.upload(dir, QStringLiteral("new.html"), file("new"), false).ok());
    EXPECT_EQ(readFile(s->local() + QStringLiteral("/new.html")), "new\r\npage\n");
    // The upload's listing is read again: a kept one would lack the new file.
    EXPECT_TRUE(findEntry(drive.list(dir).value, "new.html"));

    ASSERT_TRUE(drive.rename(dir, QStringLiteral("new.html"), QStringLiteral("moved.html")).ok());
    EXPECT_TRUE(QFile::exists(s->local() + QStringLiteral("/moved.html")));
    // After a rename the kept listing is still there and already holds the new name, so a caller
    // can go on using it without asking the server. Removing a file and making or removing a
    // directory are held to the same below.
    auto kept = drive.cachedListing(dir);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(findEntry(*kept, "new.html"));
    EXPECT_TRUE(findEntry(*kept, "moved.html"));

    ASSERT_TRUE(drive.remove(dir, QStringLiteral("moved.html")).ok());
    EXPECT_FALSE(QFile::exists(s->local() + QStringLiteral("/moved.html")));
    EXPECT_FALSE(findEntry(*drive.cachedListing(dir), "moved.html"));

    ASSERT_TRUE(drive.makeDirectory(dir, QStringLiteral("made")).ok());
    EXPECT_TRUE(QFileInfo(s->local() + QStringLiteral("/made")).isDir());
    EXPECT_TRUE(findEntry(*drive.cachedListing(dir), "made"));
    ASSERT_TRUE(drive.removeDirectory(dir, QStringLiteral("made")).ok());
    EXPECT_FALSE(QFileInfo::exists(s->local() + QStringLiteral("/made")));
    EXPECT_FALSE(findEntry(*drive.cachedListing(dir), "made"));

    // A fresh listing agrees with what the calls left in the kept one.
    const auto again = drive.list(dir, true);
    ASSERT_TRUE(again.ok());
    // Compares only the counts, but that is enough to show an entry that one of the calls failed
    // to add or take out.
    EXPECT_EQ(again.value.size(), drive.cachedListing(dir)->size());
}

TEST_P(Drive, FailuresComeBackWithTheirNumberAndWords) {
    auto s = make();
    ASSERT_TRUE(s->started());
    RemoteDrive drive(s->site());
    drive.setStallLimit(5000);
    const auto nodir = drive.list(s->dir() + QStringLiteral("/nowhere"));
    ASSERT_FALSE(nodir.ok());
    EXPECT_NE(nodir.error->number, 0);
    EXPECT_FALSE(nodir.error->description.isEmpty());
    // A call that changes something reports its failure the same way as a listing, with words for
    // the user.
    const DriveResult gone = drive.remove(s->dir(), QStringLiteral("none.html"));
    ASSERT_FALSE(gone.ok());
    EXPECT_FALSE(gone.error->description.isEmpty());
    // A failed call leaves the drive usable.
    EXPECT_TRUE(drive.list(s->dir()).ok());
}

// A file whose name is the bytes given, with its modification time set.
void putRaw(const QString& dir, const QByteArray& name, const QByteArray& content,
            const QDateTime& modified) {
    // Put together as bytes, because a name such as "latin\xe9.html" is not valid UTF-8 and might
    // not survive a QString.
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    // A failed assertion leaves only this helper. The calling test goes on and then misses the
    // file in the listing.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
    // The first time is the last access and the second the modification, both in whole seconds.
    // They are set after the file is closed, since writing would move the modification time again.
    const timeval times[2] = {{time_t(modified.toSecsSinceEpoch()), 0},
                              {time_t(modified.toSecsSinceEpoch()), 0}};
    ASSERT_EQ(::utimes(path.constData(), times), 0);
}

TEST_P(Drive, ListsNamesAsTheServersBytesWithSizeAndTime) {
    auto s = make();
    ASSERT_TRUE(s->started());
    const QDateTime when(QDate(2019, 3, 5), QTime(12, 34, 56), Qt::UTC);
    struct Name {
        QByteArray name;
        qint64 size;
        bool machineOnly;  // blanks at the ends survive only the machine form
    };
    const Name names[] = {
        {"my page.html", 1234, false},   {"two  blanks.html", 7, false},
        {"caf\xc3\xa9.html", 3, false},   // UTF-8
        {"latin\xe9.html", 5000, false},  // not UTF-8
        {" leading.html", 1, true},      {"trailing.html ", 2, true},
    };
    for (const Name& n : names)
        if (!n.machineOnly || s->machineListing())
            putRaw(s->local(), n.name, QByteArray(n.size, 'x'), when);
    ASSERT_TRUE(QDir().mkpath(s->local() + QStringLiteral("/sub dir")));

    RemoteDrive drive(s->site());
    drive.setStallLimit(5000);
    const auto listed = drive.list(s->dir());
    ASSERT_TRUE(listed.ok()) << listed.error->description.toStdString();
    for (const Name& n : names) {
        // The same condition as when the files were made: a name with blanks at its ends exists
        // only where the server has the machine form.
        if (n.machineOnly && !s->machineListing()) continue;
        SCOPED_TRACE(n.name.toStdString());
        // Names are compared as bytes, so the two spellings of an accented letter above are two
        // different names and neither is decoded.
        const DriveEntry* e = findEntry(listed.value, n.name);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, DriveEntry::File);
        EXPECT_EQ(e->size, n.size);
        ASSERT_TRUE(e->modified.isValid());
        // The machine form gives the time in UTC to the second. The long form shows a file this
        // old with its year and no time of day, so only the year is compared there.
        if (s->machineListing())
            EXPECT_EQ(e->modified, when);  // to the second, in UTC
        else
            EXPECT_EQ(e->modified.date().year(), 2019);
    }
    const DriveEntry* sub = findEntry(listed.value, "sub dir");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->kind, DriveEntry::Directory);
    // Neither the directory itself nor its parent is an entry.
    EXPECT_FALSE(findEntry(listed.value, "."));
    EXPECT_FALSE(findEntry(listed.value, ".."));
    EXPECT_FALSE(findEntry(listed.value, "pub"));

    // A name read from the listing names the same file in the other calls.
    const DriveEntry* raw = findEntry(listed.value, "latin\xe9.html");
    ASSERT_TRUE(raw);
    // The bytes go through a QString and have to come out of it unchanged. Of the files above only
    // this one holds 5000 bytes, so the content also shows that the right file was fetched.
    const auto got = drive.download(s->dir(), rawtext::decode(raw->name), file("got"), false);
    ASSERT_TRUE(got.ok()) << got.error->description.toStdString();
    EXPECT_EQ(readFile(file("got")), QByteArray(5000, 'x'));
}

INSTANTIATE_TEST_SUITE_P(Servers, Drive, ::testing::Values("FTP", "FTPS", "SFTP"),
                         [](const auto& info) { return std::string(info.param); });

TEST(DriveListing, AServerThatOffersTheMachineFormButRefusesItIsReadInTheLongForm) {
    FtpPeer peer({QStringLiteral("--refuse-mlsd")});
    ASSERT_TRUE(peer.server->started());
    peer.put(QStringLiteral("pub/page one.html"), "twelve bytes");
    RemoteDrive drive({peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")});
    drive.setStallLimit(5000);
    // The first round meets the refusal and falls back to the long form. The second asks for a
    // fresh listing over the same connection, so the fallback must work there too and not only
    // once.
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "again on the same connection" : "first");
        const auto listed = drive.list(QStringLiteral("/pub"), fresh);
        ASSERT_TRUE(listed.ok()) << listed.error->description.toStdString();
        const DriveEntry* page = findEntry(listed.value, "page one.html");
        ASSERT_TRUE(page);
        // The length of "twelve bytes", so the size was read from the long form's line.
        EXPECT_EQ(page->size, 12);
        EXPECT_EQ(findEntry(listed.value, "sub")->kind, DriveEntry::Directory);
    }
}

TEST(DriveLogOn, CallsThatFollowEachOtherShareOneConnection) {
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started());
    peer.put(QStringLiteral("pub/index.html"), "page\n");
    RemoteDrive drive({peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")});
    ASSERT_TRUE(drive.list(QStringLiteral("/pub")).ok());
    ASSERT_TRUE(drive.stat(QStringLiteral("/pub"), QStringLiteral("index.html")).ok());
    ASSERT_TRUE(drive.list(QStringLiteral("/pub/sub")).ok());
    // Three calls on two directories still count as one log-on; changing the directory does not
    // cost a new one.
    EXPECT_EQ(peer.connections(), 1);
    // Once closed, the next call logs on again.
    drive.close();
    // Asks for a fresh listing, because a kept one could answer without any connection and the
    // count would prove nothing.
    ASSERT_TRUE(drive.list(QStringLiteral("/pub"), true).ok());
    EXPECT_EQ(peer.connections(), 2);
}

// The fragile peer: a server that refuses to rename over a file, or drops the connection.
struct Fragile {
    // Declared before the server, so the directory it serves is there first and is removed last.
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;
    explicit Fragile(const QStringList& extra) {
        QDir(root.path()).mkpath(QStringLiteral("pub"));
        server = std::make_unique<PeerServer>(
            QStringLiteral("ftp_fragile_peer.py"),
            QStringList{QStringLiteral("--root"), root.path()} + extra);
    }
    // The local path of a file in the directory that the drive knows as /pub.
    QString pub(const QString& name) const { return root.filePath(QStringLiteral("pub/") + name); }
    QStringList files() const {
        return QDir(root.filePath(QStringLiteral("pub"))).entryList(QDir::Files);
    }
};

TEST(DriveUpload, TheServersPageIsOldOrNewWhenItRefusesOrBreaks) {
    struct Case {
        const char* name;
        QStringList options;
        bool saved;
    };
    // Both pages are 262144 bytes long and differ in each byte, so a page cut short or mixed from
    // the two matches neither.
    const QByteArray old(262144, 'o'), text(262144, 'n');
    // All three peers refuse to rename over an existing file, so the old page has to be moved
    // aside before the new one can take its name. A dropped connection must leave the old page; a
    // lost answer must still end with the new one.
    for (const Case& c : {Case{"rename refused", {QStringLiteral("--no-rename-over")}, true},
                          Case{"dropped",
                               {QStringLiteral("--no-rename-over"), QStringLiteral("--drop-at"),
                                QStringLiteral("129381")},
                               false},
                          // The old page went aside, but the answer saying so never came.
                          Case{"answer to the move aside lost",
                               {QStringLiteral("--no-rename-over"), QStringLiteral("--mute-rnto"),
                                QStringLiteral("2")},
                               true}}) {
        SCOPED_TRACE(c.name);
        Fragile site(c.options);
        ASSERT_TRUE(site.server->started());
        writeFile(site.pub(QStringLiteral("index.html")), old);
        QTemporaryDir tmp;
        writeFile(tmp.filePath(QStringLiteral("page")), text);
        RemoteDrive drive(
            {site.server->address(), QStringLiteral("user"), QStringLiteral("secret")});
        // Bounds the wait for the answer that never comes in the last case.
        drive.setStallLimit(3000);
        const DriveResult r = drive.upload(QStringLiteral("/pub"), QStringLiteral("index.html"),
                                           tmp.filePath(QStringLiteral("page")), false);
        EXPECT_EQ(r.ok(), c.saved);
        EXPECT_EQ(readFile(site.pub(QStringLiteral("index.html"))), c.saved ? text : old);
        // Exactly one file may remain, whether the upload succeeded or not: neither a partly sent
        // copy nor the old page under another name.
        EXPECT_EQ(site.files(), QStringList{QStringLiteral("index.html")});
        if (!c.saved) {
            // On failure the result tells the user what the server now holds. An empty leftBehind
            // has to agree with the list of files just checked.
            EXPECT_EQ(r.serverCopy, QStringLiteral("the server's copy is unchanged"));
            EXPECT_TRUE(r.leftBehind.isEmpty());
        }
    }
}

TEST(DriveCancel, EndsAnUploadToAStoppedServerAtOnce) {
    Fragile site({});
    ASSERT_TRUE(site.server->started());
    writeFile(site.pub(QStringLiteral("index.html")), "old");
    QTemporaryDir tmp;
    // 24 << 20 is 25165824 bytes, enough that much is still unsent when the server is stopped
    // halfway.
    writeFile(tmp.filePath(QStringLiteral("page")), QByteArray(24 << 20, 'n'));
    RemoteDrive drive({site.server->address(), QStringLiteral("user"), QStringLiteral("secret")});
    // Far above the 1500 ms allowed below, so an upload that ends in time was ended by the cancel
    // and not by the stall limit.
    drive.setStallLimit(20000);
    QElapsedTimer sinceCancel;
    bool stopped = false;
    QTimer poll;
    poll.setInterval(2);
    // Runs while upload() is waiting, so the upload has to keep handling events; otherwise neither
    // the stop nor the cancel would happen.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const TransferProgress p = drive.progress();
        // Waits until half is sent: with a total of 25165824 that is from 12582912 bytes on. A
        // total of zero or less means that there is no progress to measure yet.
        if (stopped || p.total <= 0 || p.done * 2 < p.total) return;
        // Set before the signal, so that later ticks of the timer return early and the server is
        // stopped only once.
        stopped = true;
        ::kill(pid_t(site.server->pid()), SIGSTOP);
        // Leaves the upload 300 ms to run up against the stopped server, so the cancel meets a
        // transfer that is truly waiting.
        QTimer::singleShot(300, [&] {
            sinceCancel.start();
            drive.cancel();
        });
    });
    poll.start();
    const DriveResult r = drive.upload(QStringLiteral("/pub"), QStringLiteral("index.html"),
                                       tmp.filePath(QStringLiteral("page")), false);
    // -1 means that the cancel never ran. The check for zero or more below catches that, where the
    // upper bound alone would let it pass.
    const qint64 took = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    ::kill(pid_t(site.server->pid()), SIGCONT);
    // Gives the resumed server time to deal with what was still pending before its files are
    // looked at.
    QTest::qWait(300);
    // Checked only after the server has been resumed, since an assertion that fails earlier would
    // leave it stopped.
    ASSERT_TRUE(stopped);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.cancelled()) << r.error->description.toStdString();
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 1500);
    EXPECT_EQ(readFile(site.pub(QStringLiteral("index.html"))), "old");
    // A server that does not answer cannot be told to delete a partial file, so one may remain.
    // The result then has to name it.
    for (const QString& f : site.files())
        if (f != QLatin1String("index.html")) {
            EXPECT_TRUE(r.leftBehind.contains(f));
        }
}

TEST(DriveCancel, EndsAListingOfAServerThatStoppedAfterTheLogOn) {
    // The kept log-on is taken up, and the listing of the log-on directory (its first step the
    // question for the server's features) waits on a server that no longer answers: a cancel
    // ends it.
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started());
    RemoteDrive drive({peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")});
    drive.setStallLimit(20000);
    // Logs on and leaves the connection open, so that the listing below waits on an existing
    // connection and not on a new log-on.
    ASSERT_TRUE(drive.stat(QStringLiteral("/pub"), QStringLiteral("none.html")).ok());
    ::kill(pid_t(peer.server->pid()), SIGSTOP);
    QElapsedTimer sinceCancel;
    // Fires while list() is waiting, so that call too must handle events. The clock starts right
    // before the cancel and leaves out the 300 ms.
    QTimer::singleShot(300, [&] {
        sinceCancel.start();
        drive.cancel();
    });
    // Asks for a fresh listing, so that nothing kept can answer and the call has to reach the
    // stopped server.
    const auto listed = drive.list(QString(), true);
    const qint64 took = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    ::kill(pid_t(peer.server->pid()), SIGCONT);
    // Comes after the server is resumed, so a failure here does not leave it stopped.
    ASSERT_FALSE(listed.ok());
    EXPECT_TRUE(listed.cancelled()) << listed.error->description.toStdString();
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 1500);
    // The drive goes on working once the server does.
    const auto again = drive.list(QString(), true);
    ASSERT_TRUE(again.ok()) << again.error->description.toStdString();
    EXPECT_TRUE(findEntry(again.value, "sub"));
}

TEST(ListingFields, SizeAndTimeComeFromALongListingLine) {
    struct Case {
        const char* line;
        qint64 size;
        QDateTime modified;
    };
    const QDate today = QDate::currentDate();
    // A line with a time of day carries no year, so the expected one is worked out from today,
    // with a day's allowance for clocks that differ. On 1 January, 2 January is not later than
    // today plus one day, so the current year stands.
    const int recentYear =
        QDate(today.year(), 1, 2) > today.addDays(1) ? today.year() - 1 : today.year();
    for (const Case& c :
         {Case{"-rw-r--r--   1 owner group     1234 Mar 05  2021 page.html", 1234,
               QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
          Case{"-rw-r--r-- 1 owner    88 Jan  2 12:34 no group.html", 88,
               QDateTime(QDate(recentYear, 1, 2), QTime(12, 34))},
          Case{"drwxr-xr-x 2 0 0 4096 Dec 31 1999 dir", 4096,
               QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
          Case{"01-02-21  10:00AM       <DIR>          other form", -1, QDateTime()}}) {
        SCOPED_TRACE(c.line);
        // A new entry for each row, so that a size or time from the row before cannot make a line
        // pass that sets neither.
        DriveEntry e;
        // The fields are found although the columns vary: the second line has no group and its
        // size is still 88. The line in the other form leaves the size at -1 and the time invalid.
        readListingFields(QByteArrayView(c.line), &e);
        EXPECT_EQ(e.size, c.size);
        EXPECT_EQ(e.modified, c.modified);
    }
}

}  // namespace
