// The FTP component against the scripted FTP peer.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ftp.h"
#include "raw_text.h"
#include "support/net_events.h"
#include "support/net_peer.h"

namespace {

// The bytes of a literal, NULs included.
template <size_t N>
QByteArray bytes(const char (&s)[N]) {
    // N counts the literal's closing NUL, so N - 1 drops that one and keeps every NUL inside.
    // Passing the pointer alone would end the array at the first NUL.
    return QByteArray(s, N - 1);
}

// A file that cannot be opened reads as "<missing>" and an empty one as empty, so a comparison
// tells the two apart.
QByteArray readLocal(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

void writeLocal(const QString& path, const QByteArray& content) {
    QFile f(path);
    // A failed assertion here returns from this helper only; the test that called it is marked as
    // failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The number of the error an action throws, 0 when it throws none.
template <typename F>
int errorOf(F&& f, QString* description = nullptr) {
    // Only a ComponentError becomes a number. Any other exception passes through to the test, and
    // a ComponentError numbered 0 would look like success.
    try {
        f();
    } catch (const ComponentError& e) {
        if (description) *description = e.description;
        return e.number;
    }
    return 0;
}

// Every test gets a new peer, temporary directory and component. Members are destroyed in reverse
// order, so ftp goes while the server it talks to is still there; keep peer declared before it.
class FtpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a peer that did not start
        // is reported once with its own output.
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        // A lost reply then ends in an error after ten seconds. Tests about stalling set their own
        // limit before they log on.
        ftp.setStallTimeout(10000);
    }
    QString local(const QString& name) const { return tmp.filePath(name); }
    FtpLogon as(const QString& password) const {
        return FtpLogon(peer.server->address(), QStringLiteral("user"), password);
    }
    void logon() { ftp.logon(as(QStringLiteral("secret"))); }

    FtpPeer peer;
    QTemporaryDir tmp;
    FTP ftp;
};

// The steps form a chain, each starting where the one before ended: "sub" is taken from /pub, ".."
// goes back to it, and "pub/sub/" works as a relative path because the step before it went to "/".
// Reordering the table changes the expected paths.
TEST_F(FtpTest, TheDirectoryIsTheLogOnDirectoryAndThenTheServersNameForEachChange) {
    logon();
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
    const struct {
        const char* set;
        const char* reads;
    } steps[] = {
        {"sub", "/pub/sub"},      {"..", "/pub"},   {"/", "/"},
        {"pub/sub/", "/pub/sub"}, {"/pub", "/pub"}, {".", "/pub"},
    };
    // The returned path and the one read afterwards are compared separately, so a change that
    // reports the new directory without keeping it fails.
    for (const auto& s : steps) {
        EXPECT_EQ(ftp.changeDirectory(QString::fromUtf8(s.set)), QString::fromUtf8(s.reads))
            << "after " << s.set;
        EXPECT_EQ(ftp.currentDirectory(), QString::fromUtf8(s.reads)) << "after " << s.set;
    }
}

// Each action relies on the one before: the upload sends the file just downloaded, and the rename
// works on what was uploaded. The peer's count of connections at the end shows whether any action
// opened a new one.
TEST_F(FtpTest, OneControlConnectionServesEveryActionFromLogOnToLogOff) {
    peer.put(QStringLiteral("pub/sub/a.txt"), "a\r\n");
    logon();
    ftp.changeDirectory(QStringLiteral("sub"));
    EXPECT_EQ(ftp.list(), FTP::ListingForm::Long);
    EXPECT_EQ(ftp.list(true), FTP::ListingForm::Machine);
    ftp.download(QStringLiteral("a.txt"), local("a.txt"), FTP::Text);
    ftp.upload(local("a.txt"), QStringLiteral("b.txt"), FTP::Text);
    ftp.rename(QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    ftp.changeDirectory(QStringLiteral(".."));
    ftp.logoff();
    EXPECT_EQ(peer.connections(), 1);
    // The file began as "a\r\n" and is stored as "a\n" after a text download and a text upload,
    // because the server keeps LF endings.
    EXPECT_EQ(peer.get(QStringLiteral("pub/sub/c.txt")), "a\n");
}

// The names cover a directory that does not exist, one the server refuses, a plain file, and a
// relative path that climbs out of /pub/sub first. The session starts in a subdirectory so that a
// path wrongly reset to the log-on directory would show.
TEST_F(FtpTest, ARefusedOrMissingDirectoryThrows20142AndKeepsThePath) {
    peer.put(QStringLiteral("pub/plain.txt"), "x");
    logon();
    ftp.changeDirectory(QStringLiteral("sub"));
    for (const char* dir : {"missing", "/pub/secret", "/pub/plain.txt", "../nowhere"}) {
        // Declared inside the loop, so a description left by the previous name cannot satisfy the
        // check.
        QString text;
        EXPECT_EQ(errorOf([&] { ftp.changeDirectory(QString::fromUtf8(dir)); }, &text), 20142)
            << dir;
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(ftp.currentDirectory(), "/pub/sub") << dir;
    }
    // The connection is still good.
    EXPECT_EQ(ftp.changeDirectory(QStringLiteral("..")), "/pub");
}

// Six events are expected: start, end and four entries. The test puts two files; "secret" and
// "sub" are already in the peer's /pub.
TEST_F(FtpTest, TheLongListingSendsOneDirListPerLineBetweenStartAndEnd) {
    peer.put(QStringLiteral("pub/a.txt"), "aaa");
    peer.put(QStringLiteral("pub/b file.htm"), "b");
    // The log is attached before the log-on, so the count also shows that logging on sends none of
    // the logged events.
    EventLog log(ftp);
    logon();
    ftp.list();
    ASSERT_EQ(log.events.size(), 6) << log.events.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.events.first(), "start");
    EXPECT_EQ(log.events.last(), "end");
    QStringList names;
    // mid(1, 4) leaves out the first and last events, which are start and end.
    for (const QString& e : log.events.mid(1, 4)) {
        ASSERT_TRUE(e.startsWith("dir ")) << e.toStdString();
        EXPECT_FALSE(e.endsWith(QLatin1Char('\r')));
        // This takes only the text after the last space, so "b file.htm" yields "file.htm" in the
        // list below. The check on events[2] covers the whole name.
        names << e.section(QLatin1Char(' '), -1);
    }
    EXPECT_EQ(names, (QStringList{"a.txt", "file.htm", "secret", "sub"}));
    EXPECT_TRUE(log.events[2].endsWith("b file.htm"));
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
}

// Each case goes up and comes down again in the same mode. The text content mixes a NUL, high
// bytes, a blank line and a last line without an ending; the empty file must still produce its
// events.
TEST_F(FtpTest, TextAndBinaryTransfersComeBackByteForByte) {
    QByteArray binary;
    // The i / 13 term keeps the bytes from repeating every 256: i = 0 gives 0, while i = 256 gives
    // 1792 + 19, which is 19 after the mask.
    for (int i = 0; i < 4096; ++i) binary += char((i * 7 + i / 13) & 0xff);
    // A line feed and a carriage return standing alone are what a text conversion would alter, so
    // they show that binary mode leaves the data untouched.
    binary += "\nbare\rends\n";
    const struct {
        FTP::Modes mode;
        QByteArray content;
    } cases[] = {
        {FTP::Text, bytes("first line\r\nwith\0NUL\r\n\x80\xe9\xff high\r\n\r\nlast")},
        {FTP::Text, QByteArray()},
        {FTP::Binary, binary},
    };
    logon();
    for (const auto& c : cases) {
        EventLog log(ftp);
        writeLocal(local("up.bin"), c.content);
        ftp.upload(local("up.bin"), QStringLiteral("round.bin"), c.mode);
        // Only binary content is compared on the server's side. Text is stored there with LF
        // endings, so its bytes differ until the download restores CRLF.
        if (c.mode == FTP::Binary) {
            EXPECT_EQ(peer.get(QStringLiteral("pub/round.bin")), c.content);
        }
        ftp.download(QStringLiteral("round.bin"), local("down.bin"), c.mode);
        EXPECT_EQ(readLocal(local("down.bin")), c.content) << "mode " << c.mode;
        // The log is new for each case, so it holds exactly one pair for the upload and one for
        // the download.
        EXPECT_EQ(log.events, (QStringList{"start", "end", "start", "end"}));
    }
}

// The file name is relative and the file exists only in pub/sub, so the download can succeed only
// if the new log-on also returns to that directory. The upload is checked the same way, by where
// its file ends up.
TEST_F(FtpTest, ADownloadWhileLoggedOffLogsOnAgainAtTheCurrentPath) {
    peer.put(QStringLiteral("pub/sub/inner.txt"), "inner\r\n");
    logon();
    ftp.changeDirectory(QStringLiteral("sub"));
    ftp.logoff();
    ftp.download(QStringLiteral("inner.txt"), local("inner.txt"), FTP::Text);
    EXPECT_EQ(readLocal(local("inner.txt")), "inner\r\n");
    EXPECT_EQ(ftp.currentDirectory(), "/pub/sub");
    // And an upload likewise.
    ftp.logoff();
    ftp.upload(local("inner.txt"), QStringLiteral("back.txt"), FTP::Text);
    EXPECT_EQ(peer.get(QStringLiteral("pub/sub/back.txt")), "inner\n");  // the server keeps LF
}

// The count of connections traces what is reused. The first two log-ons share connection 1, the
// wrong password opens 2, the next correct log-on needs 3, and after the wait another makes 4.
TEST_F(FtpTest, ALogOnIsKeptForTheNextToTheSameSiteAndClosedAfterAQuietWhile) {
    ftp.setQuietCloseTime(500);
    logon();
    ftp.changeDirectory(QStringLiteral("sub"));
    ftp.logoff();
    // The session was left in /pub/sub, so reusing its connection must also bring the directory
    // back to /pub.
    logon();
    EXPECT_EQ(ftp.currentDirectory(), "/pub");  // where a log-on puts us, as after a fresh one
    ftp.list();
    ftp.logoff();
    EXPECT_EQ(peer.connections(), 1);
    // Other credentials are a log-on of their own; a failed one keeps nothing.
    EXPECT_NE(errorOf([&] { ftp.logon(as(QStringLiteral("wrong"))); }), 0);
    ftp.logoff();
    logon();
    ftp.logoff();
    EXPECT_EQ(peer.connections(), 3);
    // qWait processes events while it waits, which a plain sleep would not, so timers can fire.
    // 800 ms lies well past the 500 ms set above.
    QTest::qWait(800);  // the quiet while passes
    logon();
    ftp.logoff();
    EXPECT_EQ(peer.connections(), 4);
}

// Results are checked in the peer's own directory, not through the component, so an action that
// only claims success is caught.
TEST_F(FtpTest, DeleteRenameAndDirectoriesChangeTheServer) {
    peer.put(QStringLiteral("pub/old.txt"), "o");
    peer.put(QStringLiteral("pub/gone.txt"), "g");
    logon();
    ftp.deleteFile(QStringLiteral("gone.txt"));
    EXPECT_FALSE(QFile::exists(peer.path(QStringLiteral("pub/gone.txt"))));
    ftp.rename(QStringLiteral("old.txt"), QStringLiteral("new.txt"));
    EXPECT_EQ(peer.get(QStringLiteral("pub/new.txt")), "o");
    EXPECT_FALSE(QFile::exists(peer.path(QStringLiteral("pub/old.txt"))));
    ftp.makeDirectory(QStringLiteral("made"));
    EXPECT_TRUE(QFileInfo(peer.path(QStringLiteral("pub/made"))).isDir());
    ftp.removeDirectory(QStringLiteral("made"));
    EXPECT_FALSE(QFileInfo::exists(peer.path(QStringLiteral("pub/made"))));
    // Deleting what is not there fails with the server's reply; the session goes on.
    QString text;
    const int n = errorOf([&] { ftp.deleteFile(QStringLiteral("gone.txt")); }, &text);
    EXPECT_NE(n, 0);
    // 20142 belongs to failed directory changes; a failed delete must not be reported under that
    // number.
    EXPECT_NE(n, 20142);
    EXPECT_TRUE(text.startsWith("550")) << text.toStdString();
    EXPECT_EQ(ftp.changeDirectory(QStringLiteral("sub")), "/pub/sub");
}

// The same checks run against a server with MDTM and one without it. This is a plain TEST because
// the peer needs different arguments in each round.
TEST(FtpFileStatus, SizeAndTimeAsTheServerTellsThem) {
    // A UTC time on a whole second, so that neither the local time zone nor a lost fraction can
    // upset the comparison.
    const QDateTime when(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC);
    for (const bool mdtm : {true, false}) {
        SCOPED_TRACE(mdtm ? "MDTM" : "no MDTM");
        FtpPeer peer(mdtm ? QStringList{} : QStringList{QStringLiteral("--no-mdtm")});
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        peer.put(QStringLiteral("pub/page.htm"), "twelve bytes");
        {
            // setFileTime needs an open file. The enclosing block closes it again before the
            // server is asked about it.
            QFile f(peer.path(QStringLiteral("pub/page.htm")));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
        }
        FTP ftp;
        ftp.logon(
            FtpLogon(peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")));
        RemoteFileStatus st = ftp.fileStatus(QStringLiteral("page.htm"));
        EXPECT_TRUE(st.exists);
        EXPECT_EQ(st.size, 12);
        // Without MDTM the time stays an invalid QDateTime, while the size is still reported.
        EXPECT_EQ(st.modified, mdtm ? when : QDateTime());
        // A missing file is an answer, not a failure, and the session goes on.
        EXPECT_EQ(errorOf([&] { st = ftp.fileStatus(QStringLiteral("gone.htm")); }), 0);
        // st still held the values of page.htm, so these checks also show that the answer for a
        // missing file replaces all three fields.
        EXPECT_FALSE(st.exists);
        EXPECT_EQ(st.size, -1);
        EXPECT_FALSE(st.modified.isValid());
        EXPECT_EQ(ftp.changeDirectory(QStringLiteral("sub")), "/pub/sub");
    }
}

// An FTP command ends at a line break, so "x\r\nDELE keep.txt" sent as it stands would become two
// commands and the second would delete keep.txt. The file still being there at the end is the
// proof for every action tried.
TEST_F(FtpTest, NamesWithLineBreaksNeverReachTheServer) {
    peer.put(QStringLiteral("pub/keep.txt"), "k");
    logon();
    // The names cover CRLF, a lone LF and a lone trailing CR; the last would name an existing file
    // if the CR were quietly stripped.
    for (const char* name : {"x\r\nDELE keep.txt", "x\nDELE keep.txt", "keep.txt\r"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_NE(errorOf([&] { ftp.deleteFile(n); }), 0);
        EXPECT_NE(errorOf([&] { ftp.download(n, local("x"), FTP::Text); }), 0);
        EXPECT_NE(errorOf([&] { ftp.makeDirectory(n); }), 0);
        EXPECT_NE(errorOf([&] { ftp.fileStatus(n); }), 0);
    }
    // Here the old name is fine and only the new one has the break, so checking just the first
    // argument would not be enough.
    EXPECT_NE(errorOf([&] {
                  ftp.rename(QStringLiteral("keep.txt"), QStringLiteral("k2\r\nDELE keep.txt"));
              }),
              0);
    EXPECT_NE(errorOf([&] { ftp.changeDirectory(QStringLiteral("sub\r\nDELE keep.txt")); }), 0);
    EXPECT_EQ(peer.get(QStringLiteral("pub/keep.txt")), "k");
}

// A download refused by the server must neither truncate the local file nor send any events,
// unlike one that fails after the transfer has begun.
TEST_F(FtpTest, AMissingFileFailsTheDownloadAndLeavesTheLocalFileAlone) {
    writeLocal(local("have.txt"), "old content");
    EventLog log(ftp);
    logon();
    QString text;
    EXPECT_NE(
        errorOf([&] { ftp.download(QStringLiteral("nothing.txt"), local("have.txt"), FTP::Text); },
                &text),
        0);
    EXPECT_TRUE(text.startsWith("550")) << text.toStdString();
    EXPECT_EQ(readLocal(local("have.txt")), "old content");
    // Hidden files are listed as well, so a temporary file left behind by the failed download
    // would be found.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"have.txt"});
    EXPECT_TRUE(log.events.isEmpty()) << log.events.join(QLatin1Char('|')).toStdString();
}

TEST_F(FtpTest, ADownloadThatCannotBeWrittenSaysSo) {
    // Several megabytes, so that the failure comes while more of the file is still arriving.
    QByteArray big;
    while (big.size() < (5 << 20)) big += "a line of the large file\r\n";
    peer.put(QStringLiteral("pub/big.txt"), big);
    logon();
    QString text;
    EXPECT_EQ(errorOf(
                  [&] {
                      // On Linux /dev/full opens normally and then fails each write as if the disk
                      // were full, so the error comes from writing and not from opening.
                      ftp.download(QStringLiteral("big.txt"), QStringLiteral("/dev/full"),
                                   FTP::Binary);
                  },
                  &text),
              componenterror::LocalFile);
    EXPECT_TRUE(text.startsWith("The local file /dev/full could not be written: "))
        << text.toStdString();
    // The component goes on working.
    ftp.download(QStringLiteral("big.txt"), local("big.txt"), FTP::Binary);
    // The same file arrives whole afterwards, so nothing of the aborted transfer was left to mix
    // with it.
    EXPECT_EQ(readLocal(local("big.txt")), big);
}

// The failed log-on must leave the component usable: it can be logged off twice and then logs on
// with the right password.
TEST_F(FtpTest, AWrongPasswordFailsTheLogOn) {
    QString text;
    const int n = errorOf([&] { ftp.logon(as(QStringLiteral("wrong"))); }, &text);
    EXPECT_NE(n, 0);
    EXPECT_TRUE(text.startsWith("530")) << text.toStdString();
    // Logging off after the failure, or again, is no error.
    EXPECT_NO_THROW(ftp.logoff());
    EXPECT_NO_THROW(ftp.logoff());
    logon();
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
}

// A user name and password stored in Latin-1 by an older version reach the server as those bytes.
TEST(FtpLogOn, BytesOfTheUserAndPasswordThatAreNotUtf8ReachTheServerAsTheyAre) {
    // The peer is told the names in UTF-8 and expects them in Latin-1: the bytes c3 bc here and
    // the single byte fc in the log-on below stand for the same letter.
    FtpPeer peer({"--user", QString::fromUtf8("j\xc3\xbcrgen"), "--password",
                  QString::fromUtf8("p\xc3\xa4ss\xc3\x9fwort"), "--latin1-login"});
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    FTP ftp;
    ftp.setStallTimeout(10000);
    EXPECT_EQ(errorOf([&] {
                  // A lone fc or e4 is not valid UTF-8. rawtext::decode has to carry such bytes in
                  // a QString so that they can be sent unchanged.
                  ftp.logon(FtpLogon(peer.server->address(), rawtext::decode("j\xfcrgen"),
                                     rawtext::decode("p\xe4ss\xdfwort")));
              }),
              0);
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
}

// Download blocks its caller but must keep the event loop turning. The timer measures that from
// inside the call, and the clock shows that the stall limit, not something else, ended it.
TEST_F(FtpTest, AStalledDownloadEndsWithAnErrorWhileTheEventLoopRuns) {
    peer.put(QStringLiteral("pub/stall.txt"), "never sent");
    writeLocal(local("stall.txt"), "before");
    ftp.setStallTimeout(1500);
    logon();
    EventLog log(ftp);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        errorOf([&] { ftp.download(QStringLiteral("stall.txt"), local("stall.txt"), FTP::Text); }),
        20028);
    // The lower bound is a little under the 1500 ms limit to allow for timer tolerance; the upper
    // one leaves room for a slow machine.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 8000);
    // At one tick each 100 ms about 15 are due in 1500 ms, so 8 leaves a margin and still fails if
    // the loop was blocked.
    EXPECT_GE(ticks, 8);  // the window kept running
    EXPECT_EQ(log.events, (QStringList{"start", "error 20028", "end"}));
    // The transfer had started, yet the old content is intact, so a local file is replaced only by
    // a download that completes.
    EXPECT_EQ(readLocal(local("stall.txt")), "before");
    // The component recovers: the next action logs on again.
    peer.put(QStringLiteral("pub/fine.txt"), "fine");
    ftp.download(QStringLiteral("fine.txt"), local("stall.txt"), FTP::Text);
    EXPECT_EQ(readLocal(local("stall.txt")), "fine");
}

// The log-off comes from a timer that fires inside the download's own event loop. The download
// must then throw, while the log-off itself succeeds.
TEST_F(FtpTest, ALogOffRequestedDuringATransferEndsIt) {
    peer.put(QStringLiteral("pub/stall.txt"), "never sent");
    // With a limit of 20 seconds, an end within 5 can only come from the log-off.
    ftp.setStallTimeout(20000);
    logon();
    EventLog log(ftp);
    // -1 is no result of errorOf here, so the later check for 0 also proves that the timer's
    // function ran.
    int logoffError = -1;
    // errorOf sits inside the timer's function because Qt does not support exceptions leaving a
    // slot.
    QTimer::singleShot(300, [&] { logoffError = errorOf([&] { ftp.logoff(); }); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        errorOf([&] { ftp.download(QStringLiteral("stall.txt"), local("stall.txt"), FTP::Text); }),
        20042);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(logoffError, 0);
    // A requested end sends no error event, although download still throws 20042 to its caller.
    EXPECT_EQ(log.events, (QStringList{"start", "end"}));
    EXPECT_FALSE(ftp.busy());
    logon();
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
}

// The number is left open, but the thrown error and the error event must carry the same one, and
// no part of the file may remain.
TEST_F(FtpTest, AConnectionDroppedMidTransferIsAnError) {
    peer.put(QStringLiteral("pub/drop.txt"), "x");
    logon();
    EventLog log(ftp);
    const int n =
        errorOf([&] { ftp.download(QStringLiteral("drop.txt"), local("drop.txt"), FTP::Text); });
    EXPECT_NE(n, 0);
    EXPECT_EQ(log.frame(), (QStringList{"start", QStringLiteral("error %1").arg(n), "end"}));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    logon();
    EXPECT_EQ(ftp.currentDirectory(), "/pub");
}

// No server is started: the checks happen when FtpLogon is constructed. Port 99999 is above 65535,
// "host:" has an empty port, and a line break could carry a second command.
TEST(FtpAddress, AHostThatCannotBeAnAddressIsRefusedBeforeAnyLogOn) {
    // A scheme names the protocol; only the four the drives speak are addresses.
    for (const char* bad : {"two words", "host:99999", "host:", "a\r\nb", "http://host", "sftp://",
                            "ftp://host/dir", "gopher://host:70"})
        EXPECT_NE(errorOf([&] { FtpLogon(QString::fromUtf8(bad), {}, {}); }), 0) << bad;
    // The schemes are accepted in upper case too, an IPv6 address needs its brackets, and a lone
    // trailing slash passes where "/dir" above does not.
    for (const char* good :
         {"ftp.example.com", "127.0.0.1:2121", "[::1]:21", "host_1", "ftp://host",
          "ftpes://host:2121", "FTPS://host", "sftp://[::1]:22", "sftp://host/"})
        EXPECT_EQ(errorOf([&] { FtpLogon(QString::fromUtf8(good), {}, {}); }), 0) << good;
}

// Servers that misbehave end the log-on with an error, in bounded time.
TEST(FtpBadServers, GarbageSilenceOrAClosedConnectionFailTheLogOn) {
    // In the round named "none" no peer is started, so the address keeps a port nobody listens on
    // and the connection itself fails.
    for (const char* mode : {"garbage", "close", "silent", "none"}) {
        std::unique_ptr<PeerServer> server;
        QString address = QStringLiteral("127.0.0.1:%1").arg(unusedPort());
        if (QByteArray(mode) != "none") {
            server = std::make_unique<PeerServer>(QStringLiteral("raw_peer.py"),
                                                  QStringList{"--mode", QString::fromUtf8(mode)});
            ASSERT_TRUE(server->started());
            address = server->address();
        }
        FTP ftp;
        ftp.setStallTimeout(1500);
        QElapsedTimer clock;
        clock.start();
        EXPECT_NE(errorOf([&] { ftp.logon(FtpLogon(address, QStringLiteral("user"), {})); }), 0)
            << mode;
        // The limit is four times the 1500 ms stall time, so a log-on that waits for several
        // stalls in a row can fail here.
        EXPECT_LT(clock.elapsed(), 6000) << mode;
    }
}

// The peer sends one line of 20 MB. The listing must give up with an error instead of collecting
// it all, and still close its events with "end".
TEST(FtpBadServers, AHugeListingLineIsRefused) {
    FtpPeer peer({"--huge-line", QString::number(20 * 1024 * 1024)});
    ASSERT_TRUE(peer.server->started());
    FTP ftp;
    EventLog log(ftp);
    ftp.logon(FtpLogon(peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")));
    EXPECT_EQ(errorOf([&] { ftp.list(); }), 20204);
    EXPECT_EQ(log.events, (QStringList{"start", "error 20204", "end"}));
}

}  // namespace
