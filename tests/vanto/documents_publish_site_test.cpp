// Publishing a site: the site file, the state record, the compare's judgement, and whole runs
// against OpenSSH's sshd, vsftpd with TLS and the plain FTP peer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "password_store.h"
#include "remote_drive.h"
#include "site_publish.h"
#include "site_remote.h"
#include "site_sync.h"
#include "site_upload.h"
#include "ssh_host_keys.h"
#include "support/file_times.h"
#include "support/secure_peers.h"
#include "tls_trust.h"
#include "working_dir.h"

namespace {

// Works on raw byte paths through POSIX calls, so that a name that is not UTF-8 reaches the disk
// unchanged. The path must contain a slash, since the part before the last one is taken as the
// folder.
void writeBytes(const QByteArray& path, const QByteArray& content) {
    // mkpath builds the whole chain of folders but needs a decoded name; the mkdir after it
    // repeats the last level with the raw bytes. Its result is ignored because the folder usually
    // exists by then.
    QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
    ::mkdir(path.left(path.lastIndexOf('/')).constData(), 0755);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A fatal assertion leaves only this helper: the test is marked as failed, but its caller runs
    // on.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// A file that cannot be opened reads as "<missing>", so one comparison can check that a file is
// gone. An empty file gives empty bytes and stays distinct from that.
QByteArray readBytes(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) return "<missing>";
    QByteArray out;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
    ::close(fd);
    return out;
}

// Keys the states by path, so that a comparison does not depend on the order in which the files
// were listed.
QHash<QByteArray, SiteFile::State> statesOf(const QList<SiteFile>& files) {
    QHash<QByteArray, SiteFile::State> out;
    for (const SiteFile& f : files) out.insert(f.path, f.state);
    return out;
}

// Sends two sites through lines() and parse(). The first keeps the default patterns, the second
// the default of 4 connections. The second also clears its patterns, and that must come back as an
// empty list and not as the defaults.
TEST(PublishSites, FileKeepsEverySiteAndDefaults) {
    PublishSites s;
    PublishSite a;
    a.name = QStringLiteral("Home page");
    a.localFolder = QStringLiteral("/home/me/site");
    a.driveSite = QStringLiteral("sftp://example:22");
    a.driveUser = QStringLiteral("me");
    a.remoteFolder = QStringLiteral("/var/www");
    a.connections = 1;
    PublishSite b;
    b.name = QStringLiteral("No patterns");
    b.leaveOut.clear();
    s.sites << a << b;
    PublishSites back;
    back.parse(s.lines());
    ASSERT_EQ(back.sites.size(), 2);
    EXPECT_EQ(back.sites[0].name, a.name);
    EXPECT_EQ(back.sites[0].remoteFolder, a.remoteFolder);
    EXPECT_EQ(back.sites[0].connections, 1);
    EXPECT_EQ(back.sites[0].leaveOut, PublishSite::defaultLeaveOut());
    EXPECT_TRUE(back.sites[1].leaveOut.isEmpty());
    EXPECT_EQ(back.sites[1].connections, 4);
    for (const QByteArray& line : s.lines()) EXPECT_FALSE(line.contains("password"));
    // Numbers out of range are pulled to the nearest end: 9 becomes 4 and 0 becomes 1. The second
    // parse also replaces the earlier sites; had it appended, sites[0] would still be the first
    // site with its 1 connection.
    back.parse({"[site]", "name=x", "connections=9", "[site]", "connections=0"});
    EXPECT_EQ(back.sites[0].connections, 4);
    EXPECT_EQ(back.sites[1].connections, 1);
}

// A pattern has to fit the whole name. The second list holds near misses: "a.bak.html" only
// contains ".bak", and "x.tmpl" goes on after ".tmp".
TEST(PublishSites, LeaveOutPatterns) {
    const QStringList d = PublishSite::defaultLeaveOut();
    for (const char* name :
         {".git", ".svn", "notes~", "a.bak", "x.tmp", ".DS_Store", "Thumbs.db",
          "index.html.vanto-part", "index.html.vanto-old", ".p.htm.websuite-0a1b2c3d.tmp"})
        EXPECT_TRUE(leftOut(QByteArray(name), d)) << name;
    for (const char* name : {"index.html", "git", "a.bak.html", "tmp", "my.git.png", "x.tmpl"})
        EXPECT_FALSE(leftOut(QByteArray(name), d)) << name;
    // A star takes any run of characters, also none, and a question mark exactly one. "aXbYbZc"
    // fits "a*b?c" with "XbY" for the star and "Z" for the question mark. "abc" has nothing left
    // for the question mark, "abxcd" goes on past the end, and "a-draft" does not begin with
    // "draft".
    const QStringList own{QStringLiteral("a*b?c"), QStringLiteral("draft*")};
    for (const char* name : {"abxc", "aXbYbZc", "draft", "drafts.html"})
        EXPECT_TRUE(leftOut(QByteArray(name), own)) << name;
    for (const char* name : {"abc", "abxcd", "a-draft"})
        EXPECT_FALSE(leftOut(QByteArray(name), own)) << name;
}

TEST(PublishSites, ListingLinesGiveSizeAndTime) {
    // The clock is passed in and fixed at noon on 4 January 2027, because a line without a year
    // takes its year from it. "Jan 4 02:16" is earlier the same day and stays in 2027, while "Jul
    // 9" would lie ahead and so means 2026.
    const qint64 now = QDateTime(QDate(2027, 1, 4), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    auto at = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
    };
    // A line with a year has no time of day and counts as midnight. The DOS form puts the month
    // first, so "01-02-27 03:04PM" is 2 January 2027, 15:04. A line that cannot be read gives -1
    // for both size and time.
    struct Row {
        const char* line;
        qint64 size, time;
    } rows[] = {
        {"-rw-r--r--    1 me       me          1234 Jan  4 02:16 my page.html", 1234,
         at(2027, 1, 4, 2, 16)},
        // A date ahead of today without a year is last year's.
        {"-rw-r--r-- 1 ftp ftp 7 Dec 30 23:59 a", 7, at(2026, 12, 30, 23, 59)},
        {"-rw-r--r-- 1 ftp ftp 7 Jul  9 10:00 a", 7, at(2026, 7, 9, 10, 0)},
        {"-rw-r--r--   1 owner    group   99999999999 Mar 15  2019 old.zip", 99999999999LL,
         at(2019, 3, 15, 0, 0)},
        {"-rw-r--r-- 1 ftp 42 Feb 28 09:05 no group", 42, at(2026, 2, 28, 9, 5)},
        {"01-02-27  03:04PM                 5120 dos.htm", 5120, at(2027, 1, 2, 15, 4)},
        {"garbage line without fields at all", -1, -1},
    };
    for (const Row& r : rows) {
        const ListedFields f = listedFields(QByteArray(r.line), now);
        EXPECT_EQ(f.size, r.size) << r.line;
        EXPECT_EQ(f.time, r.time) << r.line;
    }
}

// Each side is compared with its own entry in the record, so the two clocks need not agree: local
// 5000 and remote 4980 are the same file when the record holds just those values.
TEST(PublishSites, JudgeWithAndWithoutRecord) {
    const FileSide local{100, 5000}, remote{100, 4980};
    const SiteState::Entry rec{local, remote};
    // An empty side means that the file is not there. A recorded file that has gone from the
    // server is judged NewHere, not as a removal. With a record, one second is enough: 5001
    // against 5000 is ChangedHere at equal size. Without one, 5000 against 4950 is within the
    // minute and Same, but 9000 here against 5000 there is ChangedHere. These verdicts without a
    // record are marked as guessed when both sides have the file.
    struct Row {
        FileSide l, r;
        std::optional<SiteState::Entry> record;
        SiteFile::State want;
        bool guessed;
    } rows[] = {
        {local, {}, rec, SiteFile::NewHere, false},
        {{}, remote, std::nullopt, SiteFile::NewThere, false},
        {local, remote, rec, SiteFile::Same, false},
        {{100, 5001}, remote, rec, SiteFile::ChangedHere, false},
        {local, {101, 4980}, rec, SiteFile::ChangedThere, false},
        {local, {100, 9000}, rec, SiteFile::ChangedThere, false},
        {{90, 6000}, {100, 9000}, rec, SiteFile::ChangedBoth, false},
        // The record kept no server time: the size alone decides.
        {local, {100, 7777}, SiteState::Entry{local, {100, -1}}, SiteFile::Same, false},
        // A file shown by its day alone after half a year is the same file.
        {local, {100, 0}, SiteState::Entry{local, {100, 3600}}, SiteFile::Same, false},
        // No record: size and time within a minute, or the server's copy not older.
        {{100, 5000}, {100, 4950}, std::nullopt, SiteFile::Same, true},
        {{100, 5000}, {100, 9000}, std::nullopt, SiteFile::Same, true},
        {{100, 9000}, {100, 5000}, std::nullopt, SiteFile::ChangedHere, true},
        {{100, 5000}, {120, 9000}, std::nullopt, SiteFile::ChangedThere, true},
    };
    for (const Row& r : rows) {
        // Starts as the opposite of the wanted value, so judge fails the row if it leaves the flag
        // unset.
        bool guessed = !r.guessed;
        EXPECT_EQ(stateWords(judge(r.l, r.r, r.record, &guessed)), stateWords(r.want))
            << r.l.size << " " << r.l.time << " / " << r.r.size << " " << r.r.time;
        EXPECT_EQ(guessed, r.guessed);
    }
}

// The entries hold what a line-based file could easily lose: blanks and a slash in a path, a byte
// that is not UTF-8, and a time of -1.
TEST(PublishSites, StateFileSurvivesARestart) {
    QTemporaryDir dir;
    const WorkingDir wd(dir.path());
    SiteState s;
    s.entries.insert("a b/c d.html", {{10, 1000}, {10, 960}});
    s.entries.insert("caf\xe9.html", {{1, 2}, {1, -1}});
    const QString path = SiteState::filePath(wd, QStringLiteral("My site"));
    ASSERT_TRUE(s.write(path));
    // Each site needs a record of its own, or publishing one would change how the other is judged.
    EXPECT_NE(path, SiteState::filePath(wd, QStringLiteral("Other site")));
    SiteState back;
    ASSERT_TRUE(back.read(path));
    EXPECT_EQ(back.entries.size(), 2);
    EXPECT_EQ(back.entries.value("a b/c d.html").remote, (FileSide{10, 960}));
    EXPECT_EQ(back.entries.value("caf\xe9.html").remote, (FileSide{1, -1}));
}

// ---- against real servers ------------------------------------------------------------------

enum class Server { Sftp, Ftps, Ftp };

// Runs the same tests against three kinds of server. SetUp starts the one named by the parameter
// and fills in logon and site, as the program would use them. serverRoot is the same remote folder
// seen as a path on this disk, so the tests can prepare and check server files without going
// through the code under test. compare and act then make up one publishing round.
class PublishAgainst : public ::testing::TestWithParam<Server> {
  protected:
    void SetUp() override {
        // The old values are kept first, because these variables belong to the whole process and
        // TearDown has to put them back.
        m_oldHome = qgetenv("HOME");
        m_oldSock = qgetenv("SSH_AUTH_SOCK");
        // Without an agent and with a HOME of its own, the log-on can use only the key copied in
        // below, not the keys of whoever runs the tests.
        qunsetenv("SSH_AUTH_SOCK");
        qputenv("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
        QDir().mkpath(tmp.filePath(QStringLiteral("home/.ssh")));
        // The password key, the trusted certificates and the known hosts all move into the
        // temporary folder, so a run neither reads nor changes the user's own.
        passwordstore::setKeyPath(tmp.filePath(QStringLiteral("config/password.key")));
        TlsTrust::setStorePath(tmp.filePath(QStringLiteral("config/trusted_certificates")));
        SshHostKeys::setSuiteFile(tmp.filePath(QStringLiteral("config/known_hosts")));
        ASSERT_TRUE(certs.ok());
        TlsTrust::setAuthorityFile(certs.authorityFile());
        site.localFolder = tmp.filePath(QStringLiteral("local"));
        QDir().mkpath(site.localFolder);
        switch (GetParam()) {
            case Server::Sftp: {
                sshd = std::make_unique<Sshd>();
                ASSERT_TRUE(sshd->started()) << sshd->errors().toStdString();
                QFile kh(SshHostKeys::suiteFile());
                QDir().mkpath(QFileInfo(kh).absolutePath());
                ASSERT_TRUE(kh.open(QIODevice::WriteOnly));
                // The server's host key is on file before the first connection, so the log-on
                // meets a known host.
                kh.write(sshd->knownHostsLine().toUtf8() + '\n');
                kh.close();
                const QString key = tmp.filePath(QStringLiteral("home/.ssh/id_ed25519"));
                ASSERT_TRUE(QFile::copy(sshd->userKey(), key));
                // SSH clients commonly refuse a private key that others can read, so the copy is
                // cut down to its owner.
                QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                logon = {sshd->address(), Sshd::userName(), {}, 15000};
                site.remoteFolder = sshd->root() + QStringLiteral("/www/site");
                serverRoot = QFile::encodeName(site.remoteFolder);
                break;
            }
            case Server::Ftps: {
                vsftpd = std::make_unique<Vsftpd>(
                    certs.issue(QStringLiteral("server"), QStringLiteral("localhost"),
                                {QStringLiteral("IP:127.0.0.1")}),
                    false);
                ASSERT_TRUE(vsftpd->started()) << vsftpd->errors().toStdString();
                logon = {QStringLiteral("ftpes://127.0.0.1:%1").arg(vsftpd->port()),
                         QStringLiteral("anonymous"),
                         {},
                         15000};
                // Without a chroot: relative to where the log-on starts.
                site.remoteFolder = QStringLiteral("www/site");
                serverRoot = QFile::encodeName(vsftpd->path(QStringLiteral("www/site")));
                break;
            }
            case Server::Ftp:
                ftp = std::make_unique<FtpPeer>();
                ASSERT_TRUE(ftp->server->started()) << ftp->server->errors().toStdString();
                logon = {ftp->server->address(), QStringLiteral("user"), QStringLiteral("secret"),
                         15000};
                site.remoteFolder = QStringLiteral("/pub/site");
                // The log-on sees /pub/site; on the disk, that folder lies below the peer's own
                // root.
                serverRoot = QFile::encodeName(ftp->path(QStringLiteral("pub/site")));
                break;
        }
        site.name = QStringLiteral("test");
        site.connections = 4;
    }
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        // If no agent was set before, the variable stays unset, as SetUp left it.
        if (!m_oldSock.isEmpty()) qputenv("SSH_AUTH_SOCK", m_oldSock);
        passwordstore::setKeyPath({});
        TlsTrust::setAuthorityFile({});
        TlsTrust::setStorePath({});
        SshHostKeys::setSuiteFile({});
    }

    QByteArray local(const QByteArray& rel) const { return localPathBytes(site.localFolder, rel); }
    QByteArray server(const QByteArray& rel) const { return serverRoot + '/' + rel; }
    // The pyftpdlib peer reads names as UTF-8 only.
    bool rawNames() const { return GetParam() != Server::Ftp; }

    // Lists over a new connection on each call, so the result shows the server as it is now and
    // nothing kept from an earlier round.
    SiteComparison compare(const SiteState& state) {
        FtpSiteRemote lister(logon);
        return compareSite(site, lister, state);
    }
    // One publishing round: plan, run, then enter the outcomes in state. The same choice answers
    // each conflict. state must go on to the next compare, which otherwise has to guess. Files
    // that the plan skipped are added to the returned list but not passed to recordOutcomes.
    QList<SyncOutcome> act(const SiteComparison& c, SiteAction action, SiteState& state,
                           ConflictChoice choice = ConflictChoice::Skip,
                           const std::function<void(SiteSync&)>& during = {}) {
        const SitePlan plan = planSite(c.files, action, [&](const SiteFile&) { return choice; });
        // The sync gets a maker and not a finished remote, so that its workers can each open a
        // connection of their own.
        SiteSync sync([this] { return std::make_unique<FtpSiteRemote>(logon); }, site.localFolder,
                      c.remoteRoot, site.connections, c.remoteDirs);
        if (during) during(sync);
        QList<SyncOutcome> out = sync.run(plan.tasks);
        recordOutcomes(state, out, sync.listedAfter());
        return out + plan.skipped;
    }

    // Members are destroyed in reverse order. With the folder and the certificates declared first,
    // the servers are gone before the files they use are removed.
    QTemporaryDir tmp;
    TestCertificates certs;
    std::unique_ptr<Sshd> sshd;
    std::unique_ptr<Vsftpd> vsftpd;
    std::unique_ptr<FtpPeer> ftp;
    SiteLogon logon;
    PublishSite site;
    QByteArray serverRoot;

  private:
    QByteArray m_oldHome, m_oldSock;
};

// Follows one site through its life: a first upload, a reload of the record, edits on both sides,
// a mirror, and last a download. The rounds share one record, so each depends on the one before
// it.
TEST_P(PublishAgainst, FirstPublishThenEditsOnBothSidesThenMirror) {
    // The logo holds CR LF, lone LF and a zero byte, which a text-mode transfer would spoil; the
    // length 13 is given because the zero would end the string early. The umlaut's literal is
    // split because "be" would otherwise be read as more digits of the hex escape.
    QHash<QByteArray, QByteArray> files{
        {"index.html", "<p>home</p>\r\n"},
        {"img/logo.png", QByteArray("\x89PNG\r\n\x1a\n\0\r\r\n\n", 13)},
        {"pages/deep/er/page.html", "deep\n"},
        {"my page.html", "blanks in the name"},
        {"\xc3\xbc"
         "ber/\xc3\xa9t\xc3\xa9.html",
         "utf-8 names"},
    };
    if (rawNames()) files.insert("caf\xe9.html", "a latin-1 byte in the name");
    for (auto it = files.begin(); it != files.end(); ++it) writeBytes(local(it.key()), it.value());
    writeBytes(local(".git/HEAD"), "left out");
    writeBytes(local("notes.bak"), "left out");

    const QString statePath = SiteState::filePath(WorkingDir(tmp.path()), site.name);
    {
        // An empty record, as for a site never published before.
        SiteState state;
        const SiteComparison c = compare(state);
        ASSERT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_TRUE(c.remoteMissing);
        // The count matches only if .git/HEAD and notes.bak were left out.
        EXPECT_EQ(c.files.size(), files.size());
        for (const SiteFile& f : c.files) EXPECT_EQ(f.state, SiteFile::NewHere) << f.path.data();
        const QList<SyncOutcome> out = act(c, SiteAction::Upload, state);
        for (const SyncOutcome& o : out)
            EXPECT_EQ(o.result, SyncOutcome::Done) << o.task.path.data() << o.reason.toStdString();
        for (auto it = files.begin(); it != files.end(); ++it)
            EXPECT_EQ(readBytes(server(it.key())), it.value()) << it.key().data();
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(server(".git"))));
        // Uploads go through a scratch name first; none may stay behind after a successful run.
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(server("index.html.vanto-part"))));
        ASSERT_TRUE(state.write(statePath));
    }
    // As after a restart: the record comes from its file.
    SiteState state;
    ASSERT_TRUE(state.read(statePath));
    SiteComparison again = compare(state);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    // With the record read back, the verdicts rest on it and not on a guess from size and time.
    EXPECT_FALSE(again.guessed);
    for (const SiteFile& f : again.files) EXPECT_EQ(f.state, SiteFile::Same) << f.path.data();

    // Here: a page edited and a new one; there: a colleague's edit and a new file; both: a
    // conflict. The server's times move well past a minute, as a later edit's would.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
    writeBytes(local("index.html"), "<p>home, edited</p>\r\n");
    setFileTime(QFile::decodeName(local("index.html")), later);
    writeBytes(local("new.html"), "new");
    writeBytes(server("pages/deep/er/page.html"), "edited by a colleague\n");
    setFileTime(QFile::decodeName(server("pages/deep/er/page.html")), later);
    writeBytes(server("extra.txt"), "only there");
    writeBytes(local("my page.html"), "mine");
    setFileTime(QFile::decodeName(local("my page.html")), later);
    writeBytes(server("my page.html"), "theirs, longer");
    setFileTime(QFile::decodeName(server("my page.html")), later);

    SiteComparison edited = compare(state);
    ASSERT_TRUE(edited.ok()) << edited.error.toStdString();
    QHash<QByteArray, SiteFile::State> want;
    // Begins with the published files as unchanged and then sets the five edits. The index
    // operator adds new.html and extra.txt, which were not in the first upload.
    for (auto it = files.begin(); it != files.end(); ++it) want.insert(it.key(), SiteFile::Same);
    want["index.html"] = SiteFile::ChangedHere;
    want["new.html"] = SiteFile::NewHere;
    want["pages/deep/er/page.html"] = SiteFile::ChangedThere;
    want["extra.txt"] = SiteFile::NewThere;
    want["my page.html"] = SiteFile::ChangedBoth;
    EXPECT_EQ(statesOf(edited.files), want);
    // Plain changes come already ticked. Conflicts do not, so nothing is overwritten on either
    // side without a decision.
    for (const SiteFile& f : edited.files)
        EXPECT_EQ(f.include, f.state != SiteFile::Same && f.state != SiteFile::ChangedBoth);

    // Mirror: exactly the server-only file goes; the colleague's edit stays; the conflict is
    // ticked and kept as this side's.
    for (SiteFile& f : edited.files)
        if (f.state == SiteFile::ChangedBoth) f.include = true;
    // This plan is only looked at, to see which files a mirror would remove before anything is
    // touched; act makes its own from the same list.
    const SitePlan plan = planSite(edited.files, SiteAction::Mirror,
                                   [](const SiteFile&) { return ConflictChoice::KeepHere; });
    QList<QByteArray> removed;
    for (const SyncTask& t : plan.tasks)
        if (t.kind == SyncTask::Remove) removed << t.path;
    EXPECT_EQ(removed, QList<QByteArray>{"extra.txt"});
    const QList<SyncOutcome> out = act(edited, SiteAction::Mirror, state, ConflictChoice::KeepHere);
    // Four outcomes: index.html, new.html and my page.html go up, and extra.txt is removed. The
    // colleague's page is not among them, because a mirror leaves a newer server file alone.
    EXPECT_EQ(out.size(), 4);
    for (const SyncOutcome& o : out)
        EXPECT_EQ(o.result, SyncOutcome::Done) << o.task.path.data() << o.reason.toStdString();
    EXPECT_EQ(readBytes(server("extra.txt")), "<missing>");
    EXPECT_EQ(readBytes(server("my page.html")), "mine");
    EXPECT_EQ(readBytes(server("new.html")), "new");
    EXPECT_EQ(readBytes(server("pages/deep/er/page.html")), "edited by a colleague\n");

    // Download brings the colleague's edit here, and then nothing is left to do.
    SiteComparison after = compare(state);
    ASSERT_TRUE(after.ok());
    // Only the colleague's page still differs, and it was ticked by the compare itself.
    act(after, SiteAction::Download, state);
    EXPECT_EQ(readBytes(local("pages/deep/er/page.html")), "edited by a colleague\n");
    for (const SiteFile& f : compare(state).files)
        EXPECT_EQ(f.state, SiteFile::Same) << f.path.data();
    // The temporary folders cannot remove a name that is not UTF-8 themselves.
    ::unlink(local("caf\xe9.html").constData());
    ::unlink(server("caf\xe9.html").constData());
}

// Old and new versions differ in each byte but the first, so a file mixed from both would equal
// neither. The first byte carries the last digit of the file's number and shows up most mix-ups
// between files.
TEST_P(PublishAgainst, CancelMidwayLeavesEveryServerFileOldOrNewWhole) {
    constexpr int count = 24;
    const qint64 size = 3 * 1024 * 1024;
    auto content = [&](int i, char v) {
        QByteArray b(size, v);
        b[0] = char('0' + i % 10);
        return b;
    };
    // The old site is on the server already; the new one here is newer.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (int i = 0; i < count; ++i) {
        const QByteArray rel = "big/f" + QByteArray::number(i);
        writeBytes(server(rel), content(i, 'o'));
        // Both versions have the same size and there is no record, so the time alone marks them as
        // changed. An hour is well beyond the minute within which they would count as the same.
        setFileTime(QFile::decodeName(server(rel)), before);
        writeBytes(local(rel), content(i, 'n'));
    }
    SiteState state;
    SiteComparison changed = compare(state);
    ASSERT_TRUE(changed.ok());
    // No choice function is needed, since a newer local file without a record is ChangedHere and
    // not a conflict.
    const SitePlan plan = planSite(changed.files, SiteAction::Upload, {});
    ASSERT_EQ(plan.tasks.size(), count);
    SiteSync sync([this] { return std::make_unique<FtpSiteRemote>(logon); }, site.localFolder,
                  changed.remoteRoot, 2, changed.remoteDirs);
    QElapsedTimer sinceCancel;
    SyncProgress last;
    const QList<SyncOutcome> out = sync.run(plan.tasks, [&](const SyncProgress& p) {
        last = p;
        // Cancels from inside the progress call, once a quarter is through: 18 of 72 MiB, or six
        // files' worth. The timer doubles as a flag, so that later reports neither restart it nor
        // cancel again.
        if (!sinceCancel.isValid() && p.bytesDone > p.bytesTotal / 4) {
            sinceCancel.start();
            sync.cancel();
        }
    });
    // If the cancel never came, the checks below would prove nothing.
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1500);
    EXPECT_EQ(last.filesTotal, count);
    // The totals still describe the whole plan after a cancel, not just the part that was sent.
    EXPECT_EQ(last.bytesTotal, count * size);
    EXPECT_LT(last.filesDone, count);
    int skipped = 0;
    for (const SyncOutcome& o : out) skipped += o.result == SyncOutcome::Skipped;
    EXPECT_GT(skipped, 0);
    // Tasks that never started are reported too, as Skipped, so no file drops out of the result.
    EXPECT_EQ(out.size(), count);
    for (int i = 0; i < count; ++i) {
        const QByteArray got = readBytes(server("big/f" + QByteArray::number(i)));
        EXPECT_TRUE(got == content(i, 'o') || got == content(i, 'n')) << i << " " << got.size();
    }
    // A clean-up that the cancel cut short may leave a scratch or old copy, but never unsaid.
    for (const QString& left : QDir(QFile::decodeName(server("big"))).entryList({"*.vanto-*"})) {
        bool named = false;
        // A leftover counts as reported when some outcome's reason gives its file name.
        for (const SyncOutcome& o : out) named = named || o.reason.contains(left);
        EXPECT_TRUE(named) << left.toStdString();
    }
}

TEST_P(PublishAgainst, AFailingFileDoesNotStopTheOthers) {
    // The server has a file where the site needs a folder: that one file fails, with a reason.
    writeBytes(server("blocked"), "a file, not a folder");
    writeBytes(local("blocked/page.html"), "cannot go");
    // And a folder where the site has a file: the folder stays as it is.
    writeBytes(server("folder/kept.html"), "kept");
    writeBytes(local("folder"), "a file here");
    // Each file holds its own name as content, so a mix-up between files would show.
    for (const char* rel : {"a.html", "b/c.html", "z.html"}) writeBytes(local(rel), rel);
    SiteState state;
    // A file and a folder sharing a name must not fail the compare; the clash comes out later, as
    // the failure of a single file.
    const SiteComparison c = compare(state);
    ASSERT_TRUE(c.ok()) << c.error.toStdString();
    QHash<QByteArray, SyncOutcome::Result> results;
    for (const SyncOutcome& o : act(c, SiteAction::Upload, state)) {
        results.insert(o.task.path, o.result);
        if (o.result == SyncOutcome::Failed) {
            EXPECT_FALSE(o.reason.isEmpty());
        }
    }
    EXPECT_EQ(results,
              (QHash<QByteArray, SyncOutcome::Result>{{"blocked/page.html", SyncOutcome::Failed},
                                                      {"folder", SyncOutcome::Failed},
                                                      {"a.html", SyncOutcome::Done},
                                                      {"b/c.html", SyncOutcome::Done},
                                                      {"z.html", SyncOutcome::Done}}));
    EXPECT_EQ(readBytes(server("z.html")), "z.html");
    EXPECT_EQ(readBytes(server("folder/kept.html")), "kept");
    // A failed file stays out of the record, or the next compare would take it for published.
    EXPECT_FALSE(state.entries.contains("blocked/page.html"));
    EXPECT_TRUE(state.entries.contains("z.html"));
}

// Upload Binary File's several files and folders go through the drive the same way.
TEST_P(PublishAgainst, ChosenFilesAndFoldersGoThroughTheDrive) {
    // Here too the bytes are ones a text-mode transfer would change, and the length is given
    // because of the zero byte inside.
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\r\r\n\xff", 13);
    writeBytes(local("top page.bin"), picture);
    writeBytes(local("tree/index.html"), "<p>new</p>\r\n");
    writeBytes(local("tree/img/\xc3\xa4 logo.png"), picture);
    writeBytes(local("tree/deep/er/x y.bin"), "a\r\nb\n");
    writeBytes(local("tree/gone/a.txt"), "cannot go");
    writeBytes(local("tree/z.txt"), "z");
    writeBytes(server("tree/index.html"), "old index");
    // This puts the folder on the server while the plan is made, so the plan can count on it; it
    // is removed before the run.
    writeBytes(server("tree/gone/kept"), "listed, then removed");
    QTemporaryDir work;
    RemoteDrive drive({logon.site, logon.user, logon.password, true});
    SelectionUpload upload(
        drive, WorkingDir(work.path()),
        // The dialogs name server folders in full; vsftpd's anonymous user is not shut in.
        GetParam() == Server::Ftps ? QFile::decodeName(serverRoot) : site.remoteFolder);
    const QString base = site.localFolder + QLatin1Char('/');
    // plan returns an error only when the look at the server failed; an empty result means that
    // the jobs are ready.
    const auto unlisted = upload.plan({base + "top page.bin", base + "tree"}, false);
    ASSERT_FALSE(unlisted) << unlisted->description.toStdString();
    QStringList onServer;
    for (const UploadJob& j : upload.jobs())
        if (j.onServer) onServer << j.shown;
    // Only this file exists on both sides, so only its job may be marked as replacing something.
    EXPECT_EQ(onServer, QStringList{"tree/index.html"});
    // Gone between the look and the upload: its file fails, the others go on.
    ASSERT_TRUE(QDir(QFile::decodeName(server("tree/gone"))).removeRecursively());
    const UploadSummary s = upload.run({});
    EXPECT_FALSE(s.cancelled);
    // The order is part of the check: the files of a folder go before those of its subfolders, so
    // z.txt comes ahead of deep and img.
    EXPECT_EQ(s.sent, (QStringList{"top page.bin", "tree/index.html", "tree/z.txt",
                                   "tree/deep/er/x y.bin", "tree/img/\xc3\xa4 logo.png"}));
    ASSERT_EQ(s.failed.size(), 1);
    EXPECT_EQ(s.failed[0].shown, "tree/gone/a.txt");
    EXPECT_EQ(s.failed[0].why, UploadMiss::Failed);
    EXPECT_FALSE(s.failed[0].detail.isEmpty());
    EXPECT_EQ(readBytes(server("top page.bin")), picture);
    EXPECT_EQ(readBytes(server("tree/index.html")), "<p>new</p>\r\n");
    EXPECT_EQ(readBytes(server("tree/img/\xc3\xa4 logo.png")), picture);
    EXPECT_EQ(readBytes(server("tree/deep/er/x y.bin")), "a\r\nb\n");
    // Lists plain files only, which also shows that no scratch copy was left beside them.
    EXPECT_EQ(QDir(QFile::decodeName(server("tree"))).entryList(QDir::Files),
              (QStringList{"index.html", "z.txt"}));
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Servers, PublishAgainst,
                         ::testing::Values(Server::Sftp, Server::Ftps, Server::Ftp),
                         [](const auto& info) {
                             // The plain FTP case leaves the switch, so its name doubles as the
                             // final return and the function has a value on each path.
                             switch (info.param) {
                                 case Server::Sftp:
                                     return std::string("Sshd");
                                 case Server::Ftps:
                                     return std::string("VsftpdTls");
                                 case Server::Ftp:
                                     break;
                             }
                             return std::string("PlainFtp");
                         });

}  // namespace
