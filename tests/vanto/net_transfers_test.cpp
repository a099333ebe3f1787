// The main window's transfer operations, flag and watchdog against the scripted peers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mail_account.h"
#include "support/net_peer.h"
#include "support/net_prompts.h"
#include "support/shown_transfers.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "transfers.h"

namespace {

// Runs FTP, HTTP and SMTP operations of one transfer object against local peers and checks the
// results, the continue flag and the watchdog. The base fixture holds the working directory and
// the transfer object, and each derived fixture adds the peer for its protocol. Tests that drive
// the FTP object directly clear the flag, start the transfer, wait for it and then expect the flag
// to be set; the fetch, store and mail calls do this in one step. Text passes through the transfer
// file in the working directory, which a download fills and an upload reads.
class TransfersTest : public ::testing::Test {
  protected:
    // The limit is in milliseconds. A peer that hangs ends the transfer with an error after ten
    // seconds instead of blocking the test run.
    TransfersTest() : t(WorkingDir(work.path())) { t.setStallTimeout(10000); }

    QByteArray transferFile() const {
        // The fallback text keeps a file that cannot be read apart from an empty one.
        return textfiles::readWhole(t.workingDir().transferFile()).value_or("<missing>");
    }

    // Has to be declared before t, which takes its path during construction.
    QTemporaryDir work;
    ShownTransfers t;
};

class RemoteTextTest : public TransfersTest {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a peer
    // that did not start.
    void SetUp() override { ASSERT_TRUE(peer.server->started()); }
    // The login directory is /pub, so "sub" and "/pub/sub" name the same directory, and an empty
    // dir stays in /pub.
    QByteArray fetch(const QString& dir, const QString& file, const QString& password = "secret") {
        return t.FetchRemoteText(QStringLiteral("user"), password, peer.server->address(), dir,
                                 file);
    }
    // Uploads whatever the transfer file holds at the time, so a caller has to write that file
    // first.
    QByteArray store(const QString& dir, const QString& file) {
        return t.StoreRemoteText(QStringLiteral("user"), QStringLiteral("secret"),
                                 peer.server->address(), dir, file);
    }
    FtpPeer peer;
};

TEST_F(RemoteTextTest, FetchRemoteTextGivesTheFileThroughTheTransferFile) {
    // The 20 bytes are 10 for the tag text, 2 for CR LF, 2 high bytes, 4 for " two" and 2 for CR
    // LF. The high bytes are not valid UTF-8, so a detour through a decoded string would change
    // them.
    const QByteArray text("<p>one</p>\r\n\x80\xe9 two\r\n", 20);
    peer.put(QStringLiteral("pub/sub/page.htm"), text);
    EXPECT_EQ(fetch(QStringLiteral("sub"), QStringLiteral("page.htm")), text);
    EXPECT_EQ(transferFile(), text);
    EXPECT_EQ(fetch(QStringLiteral("/pub/sub"), QStringLiteral("page.htm")), text);
    // After a finished fetch the flag is set, the watchdog is stopped and the FTP object is back
    // at action 0, ready for the next call.
    EXPECT_TRUE(t.continue_());
    EXPECT_FALSE(t.watchdog().isActive());
    EXPECT_EQ(t.ftp().Action(), 0);
}

TEST_F(RemoteTextTest, FetchRemoteTextGivesTheDescriptionForARefusedDirectoryElseNothing) {
    peer.put(QStringLiteral("pub/page.htm"), "x");
    // A refused directory gives the server's reply as the result, in the place where the text
    // would be. A caller has to look for the reply code, because a missing file or a refused login
    // gives an empty result instead.
    const QByteArray refused = fetch(QStringLiteral("missing"), QStringLiteral("page.htm"));
    EXPECT_TRUE(refused.startsWith("550")) << refused.toStdString();
    EXPECT_EQ(transferFile(), "<missing>");  // nothing was downloaded
    EXPECT_EQ(fetch(QString(), QStringLiteral("absent.htm")), "");
    EXPECT_EQ(fetch(QString(), QStringLiteral("page.htm"), QStringLiteral("wrong")), "");
}

TEST_F(RemoteTextTest, StoreRemoteTextUploadsTheTransferFileInTextMode) {
    // The line end changes form on the way: "a\r\nb" is stored as "a\nb\n" and fetched again as
    // "a\r\nb\r\n", so the round trip also completes the last line.
    ASSERT_TRUE(textfiles::writeWhole(t.workingDir().transferFile(), "a\r\nb", true));
    EXPECT_EQ(store(QStringLiteral("sub"), QStringLiteral("stored.htm")), "");
    EXPECT_EQ(peer.get(QStringLiteral("pub/sub/stored.htm")), "a\nb\n");  // the server keeps LF
    EXPECT_EQ(fetch(QStringLiteral("sub"), QStringLiteral("stored.htm")), "a\r\nb\r\n");
    const QByteArray refused = store(QStringLiteral("secret"), QStringLiteral("x.htm"));
    EXPECT_TRUE(refused.startsWith("550")) << refused.toStdString();
}

TEST_F(RemoteTextTest, ListingEntriesGoToTheHandlerThatAskedForThem) {
    peer.put(QStringLiteral("pub/one.htm"), "1");
    QList<QByteArray> entries;
    const auto listing = QObject::connect(&t, &Transfers::dirListed,
                                          [&](QByteArrayView e) { entries << e.toByteArray(); });
    FTP& ftp = t.ftp();
    ftp.logon(FtpLogon(peer.server->address(), QStringLiteral("user"), QStringLiteral("secret")));
    // Cleared before the listing starts, so that the check after the wait shows this transfer
    // setting it.
    t.setContinue(false);
    ftp.list();
    t.waitForTransfer();
    EXPECT_TRUE(t.continue_());
    // One entry is the file put above; the other two were not added by this test.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].endsWith(" one.htm"));
    // The handler refers to a list local to this body, while t lives on until the fixture is
    // destroyed, so the connection must not stay.
    QObject::disconnect(listing);
    ftp.list();
    EXPECT_EQ(entries.size(), 3);
}

// The watchdog reports a transfer that makes no progress on every second tick, setting the
// flag, until the transfer ends; the stall limit then ends it with an error that the Error
// reaction shows.
TEST_F(RemoteTextTest, TheWatchdogRepeatsItsMessageUntilTheStalledTransferEnds) {
    peer.put(QStringLiteral("pub/stall.htm"), "never");
    AcceptingPrompts answers;
    QList<bool> flagAtMessage;
    // Notes the state of the flag at the moment of each message, since afterwards it would just
    // show the final state.
    answers.onMessage = [&](const QString&) { flagAtMessage << t.continue_(); };
    // With a tick each 100 ms and a report on each second tick, a message is due about every 200
    // ms until the limit of 1600 ms. The demand below for four messages, the final error included,
    // leaves room for a slow machine.
    t.setWatchdogInterval(100);
    t.setStallTimeout(1600);
    EXPECT_EQ(fetch(QString(), QStringLiteral("stall.htm")), "");
    ASSERT_GE(answers.messages.size(), 4);
    const QString timeout = QStringLiteral(
        "The current transfer of stall.htm appears to have timed out.\r\n\r\nPlease try again.");
    // Stops one short of the end, because the last message is the stall error and not a watchdog
    // report.
    for (int i = 0; i + 1 < answers.messages.size(); ++i)
        EXPECT_EQ(answers.messages[i], timeout) << i;
    EXPECT_EQ(answers.messages.last(),
              "The connection to " + peer.server->address() + " made no progress for 1.6 seconds.");
    EXPECT_FALSE(flagAtMessage.first());  // StartTransfer had cleared it
    EXPECT_TRUE(flagAtMessage[1]);        // the first report set it
    EXPECT_FALSE(t.watchdog().isActive());
    EXPECT_EQ(t.watchdogCounter(), "0");
    EXPECT_TRUE(t.continue_());
    // The interval set by the caller survives the transfer; it does not fall back to the default
    // of 65000.
    EXPECT_EQ(t.watchdog().interval(), 100);
}

TEST(TransfersDefaults, TheWatchdogStartsDisabledAt65000WithTheFlagCleared) {
    QTemporaryDir work;
    ShownTransfers t{WorkingDir(work.path())};
    EXPECT_EQ(t.watchdog().interval(), 65000);
    EXPECT_FALSE(t.watchdog().isActive());
    EXPECT_EQ(t.watchdogCounter(), "0");
    // The flag is clear before the first transfer, so a set flag in the other tests was set while
    // a transfer ran.
    EXPECT_FALSE(t.continue_());
}

class UrlTextTest : public TransfersTest {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.server->started()); }
    HttpPeer peer;
};

TEST_F(UrlTextTest, FetchUrlTextEndsEveryLineWithCrLf) {
    // Covers a bare LF, a CR LF and an empty line. The bare LF after "windows\r\n" becomes a CR LF
    // of its own, so the empty line is kept, and the existing CR LF is not doubled.
    peer.put(QStringLiteral("mixed.txt"), "unix\nwindows\r\n\nlast\n");
    EXPECT_EQ(t.FetchUrlText(peer.url(QStringLiteral("/mixed.txt"))),
              "unix\r\nwindows\r\n\r\nlast\r\n");
    // The text as received stays in retrievedText; the conversion applies to the returned copy.
    EXPECT_EQ(t.retrievedText, "unix\nwindows\r\n\nlast\n");
    EXPECT_TRUE(t.continue_());
    // A missing page and a port where nothing listens both give an empty result without an
    // exception, so a caller cannot tell them from an empty page by the return value.
    EXPECT_EQ(t.FetchUrlText(peer.url(QStringLiteral("/missing.txt"))), "");
    EXPECT_EQ(t.FetchUrlText(QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort())), "");
}

TEST(ReadWholeFile, GivesTheBytesAndThrowsWhenTheFileCannotBeOpened) {
    QTemporaryDir dir;
    // The length is given because the content holds a NUL; taken as a C string it would end after
    // three bytes.
    const QByteArray content("a\r\n\0b\xff", 6);
    ASSERT_TRUE(textfiles::writeWhole(dir.filePath("f.bin"), content, false));
    EXPECT_EQ(Transfers::ReadWholeFile(dir.filePath("f.bin")), content);
    EXPECT_EQ(Transfers::ReadWholeFile(dir.filePath("f.bin")).size(), 6);
    // Two ways to fail: a path that does not exist, and one that exists but is a directory.
    for (const QString& bad : {dir.filePath("absent.txt"), dir.path()}) {
        try {
            Transfers::ReadWholeFile(bad);
            // Reached when the read did not throw; without it a silent success would pass the
            // test.
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const textfiles::FileError& e) {
            EXPECT_NE(e.number, 0);
        }
    }
}

class SendMailTest : public TransfersTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.server->started());
        // The transfer object takes a pointer, so later changes to the account apply to the next
        // SendMail without setting it again. The tests below rely on this.
        t.setMailAccount(&account);
        account.replace({QStringLiteral("me@example.com"), peer.server->address()});
    }
    SmtpPeer peer;
    MailAccount account;
};

TEST_F(SendMailTest, WithoutAnAddressOrARelayNothingIsSentAndTheResultIs1) {
    // The three settings lack the relay, the sender address and both.
    for (const EmailSettings& s :
         {EmailSettings{QStringLiteral("me@example.com"), QString()},
          EmailSettings{QString(), peer.server->address()}, EmailSettings{}}) {
        account.replace(s);
        EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), "Hi", "body"), 1);
    }
    // The settings are checked before a connection is made: the peer saw none, not merely no
    // message.
    EXPECT_EQ(peer.connections(), 0);
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(SendMailTest, TheMessageReachesTheRelayWithItsHeadersAndBody) {
    // The empty subject is sent as "No Subject". The body mixes a CR LF, a line with a leading
    // dot, a bare LF and a last line with no end.
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), QString(),
                         QByteArray("line one\r\n.dot line\nlast \x80")),
              0);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const auto& m = messages[0];
    EXPECT_EQ(m.from, "me@example.com");
    EXPECT_EQ(m.rcpt, QList<QByteArray>{"you@example.com"});
    // The first empty line ends the headers; the body starts 4 bytes further on, after CR LF CR
    // LF.
    const qsizetype split = m.data.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    // Splitting at LF leaves the CR on each header, hence the "\r" at the end of the expected
    // lines.
    const QList<QByteArray> headers = m.data.left(split).split('\n');
    EXPECT_TRUE(headers.contains("From: me@example.com\r"));
    EXPECT_TRUE(headers.contains("To: you@example.com\r"));
    EXPECT_TRUE(headers.contains("Subject: No Subject\r"));
    // SMTP doubles a leading dot for the transfer and the receiver takes it off again, so ".dot
    // line" has to arrive with one dot. The bare LF has become CR LF and the last line has got its
    // end.
    EXPECT_EQ(m.data.mid(split + 4), "line one\r\n.dot line\r\nlast \x80\r\n");
    EXPECT_TRUE(t.continue_());

    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), QStringLiteral("Given"), "b"), 0);
    // The peer keeps the messages of the whole test, so the second one is at index 1.
    ASSERT_EQ(peer.messages().size(), 2);
    EXPECT_TRUE(peer.messages()[1].data.contains("\r\nSubject: Given\r\n"));
}

TEST_F(SendMailTest, LineBreaksInTheSubjectAreDroppedAndInAnAddressRefused) {
    // With its line breaks removed, the subject stays a single header line, and "Bcc:" becomes
    // part of its text instead of a header. The real body still follows the first empty line.
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"),
                         QStringLiteral("Hello\r\nBcc: spy@example.com\r\n\r\nfake body"), "real"),
              0);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const QByteArray head = messages[0].data.left(messages[0].data.indexOf("\r\n\r\n"));
    EXPECT_TRUE(head.split('\n').contains("Subject: HelloBcc: spy@example.comfake body\r"))
        << head.toStdString();
    EXPECT_TRUE(messages[0].data.endsWith("\r\n\r\nreal\r\n"));

    const QString to = QStringLiteral("you@example.com");
    const QString spy = QStringLiteral("you@example.com\nBcc: spy@example.com");
    // The pairs put an LF in the sender, an LF in the recipient and a lone CR at the end of a
    // recipient. All three give the same error number, and the message count below stays at 1.
    for (const auto& [address, recipient] :
         {std::pair{spy, to}, std::pair{to, spy}, std::pair{to, QStringLiteral("a@b\r")}}) {
        account.setAddress(address);
        EXPECT_EQ(t.SendMail(recipient, "s", "b"), 20202);
    }
    EXPECT_EQ(peer.messages().size(), 1);
}

TEST_F(SendMailTest, ARefusalOrAnUnreachableRelayGivesTheErrorNumber) {
    SmtpPeer refusing({"--refuse-rcpt", "no@example.com"});
    ASSERT_TRUE(refusing.server->started());
    // A shorter limit than the fixture's, so that a relay that does not answer fails within two
    // seconds.
    t.setStallTimeout(2000);
    // In turn: a relay that refuses the recipient, a port with no listener, a name that is no
    // host, and a working relay with an empty recipient.
    const struct {
        QString relay;
        QString to;
    } cases[] = {
        {refusing.server->address(), QStringLiteral("no@example.com")},
        {QStringLiteral("127.0.0.1:%1").arg(unusedPort()), QStringLiteral("you@example.com")},
        {QStringLiteral("not a host"), QStringLiteral("you@example.com")},
        {peer.server->address(), QString()},
    };
    for (const auto& c : cases) {
        account.setRelay(c.relay);
        const int code = t.SendMail(c.to, "s", "b");
        EXPECT_NE(code, 0) << c.relay.toStdString();
        // 1 is kept for an account without address or relay, so a failed attempt to send has to
        // give another number.
        EXPECT_NE(code, 1) << c.relay.toStdString();
    }
    EXPECT_TRUE(refusing.messages().isEmpty());
    EXPECT_TRUE(peer.messages().isEmpty());
    account.setRelay(peer.server->address());
    // The same transfer object sends again once the relay is good: the failures leave nothing
    // behind that blocks it.
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), "s", "b"), 0);
}

}  // namespace

namespace {

// The dialogs' sequences, property by property as they set them, with the flag: the old
// integer protocol, which goes with FTP::setAction.
TEST_F(RemoteTextTest, TheDialogSequencesRunAsTheCallersWriteThem) {
    // The 11 bytes are the 6 of the signature, a NUL, CR LF, 0x1A and a bare LF. A text transfer
    // could change the line ends, so an equal copy shows that binary mode was in force.
    peer.put(QStringLiteral("pub/sub/pic.gif"), QByteArray("GIF89a\0\r\n\x1a\n", 11));
    FTP& ftp = t.ftp();
    ftp.setUser(QStringLiteral("user"));
    ftp.setPassword(QStringLiteral("secret"));
    ftp.setRemoteHost(peer.server->address());

    // Connect for a directory read; a log off while logged off is no error.
    ftp.setLocalFile(QString());
    ftp.setRemoteFile(QString());
    ftp.setAction(FTP::Logoff);
    ftp.setAction(FTP::Logon);
    EXPECT_EQ(ftp.RemotePath(), "/pub");
    // Relative to the login directory /pub, so the listing reads /pub/sub.
    ftp.setRemotePath(QStringLiteral("sub"));
    ftp.setAction(FTP::ListDirectoryLong);
    ftp.setAction(FTP::Logoff);

    // Binary download into a temporary directory, while logged off.
    QTemporaryDir temp;
    t.setContinue(false);
    ftp.setTransferMode(FTP::Binary);
    // No directory is set again here. The file lies in pub/sub, so the path chosen before the log
    // off still holds when the download logs on by itself.
    ftp.setRemoteFile(QStringLiteral("pic.gif"));
    ftp.setLocalFile(temp.filePath(QStringLiteral("pic.gif")));
    ftp.setAction(FTP::Download);
    t.waitForTransfer();
    EXPECT_TRUE(t.continue_());
    EXPECT_EQ(textfiles::readWhole(temp.filePath(QStringLiteral("pic.gif"))).value_or(""),
              QByteArray("GIF89a\0\r\n\x1a\n", 11));

    // Document upload (Save).
    ftp.setRemoteFile(QStringLiteral("saved.htm"));
    ftp.setTransferMode(FTP::Text);
    ftp.setLocalFile(t.workingDir().transferFile());
    ftp.setAction(FTP::Logon);
    ftp.setRemotePath(QStringLiteral("/pub/sub"));
    ASSERT_TRUE(textfiles::writeWhole(t.workingDir().transferFile(), "<html>", true));
    // The download left the flag set, so it has to be cleared again or the check after the upload
    // would prove nothing.
    t.setContinue(false);
    ftp.setAction(FTP::Upload);
    t.waitForTransfer();
    EXPECT_TRUE(t.continue_());
    ftp.setAction(FTP::Logoff);
    EXPECT_EQ(peer.get(QStringLiteral("pub/sub/saved.htm")), "<html>\n");

    // Log off after a failure.
    ftp.setPassword(QStringLiteral("wrong"));
    // A refused login throws from setAction. The log off and the idle action after it must not
    // throw, so that a caller can clean up after an error in the same way as after a success.
    EXPECT_THROW(ftp.setAction(FTP::Logon), ComponentError);
    EXPECT_NO_THROW(ftp.setAction(FTP::Logoff));
    EXPECT_NO_THROW(ftp.setAction(FTP::Idle));
    ftp.setRemotePath(QString());
    EXPECT_EQ(ftp.Action(), 0);
}

TEST(ComposeMail, EveryLineOfTheBodyEndsWithOneCrLf) {
    // CR LF, a lone CR and a lone LF each count as one line end. So "a\r\r\nb" holds two, a CR and
    // a CR LF, and "a\n\rb" also two. No end is added to a last line that has none: "a\nb" gives
    // "a\r\nb" here, and the final CR LF seen by the peer in the mail test comes later, when the
    // message is sent.
    const struct {
        QByteArray body, sent;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r", "a\r\n"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"a\r\nb\nc", "a\r\nb\r\nc"},
        {"\r\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const QByteArray m = SMTP::compose("me@example.com", "you@example.com", "s", c.body);
        EXPECT_EQ(m.mid(m.indexOf("\r\n\r\n") + 4), c.sent) << c.body.toStdString();
    }
}

}  // namespace
