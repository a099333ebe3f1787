// The main window's transfer operations and watchdog against the scripted peers.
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

// Runs ShownTransfers against FTP, HTTP and SMTP peers and compares what each caller gets back
// with what the peer served or received. TransfersTest supplies a temporary working directory and
// a transfer object with a ten second stall limit; the fixtures derived from it add one peer and
// stop in SetUp if it did not start. Remote text passes through the one transfer file in the
// working directory, so that file is state shared by successive calls within a test. The compose
// test at the end checks message text without a peer.
class TransfersTest : public ::testing::Test {
  protected:
    TransfersTest() : t(WorkingDir(work.path())) { t.setStallTimeout(10000); }

    QByteArray transferFile() const {
        // The marker lets a test tell a file that was not written from one that is empty.
        return textfiles::readWhole(t.workingDir().transferFile()).value_or("<missing>");
    }

    // Must stay ahead of t: members are built in declaration order, and the constructor passes
    // work.path() on to t. The directory is also removed only after t is gone.
    QTemporaryDir work;
    ShownTransfers t;
};

class RemoteTextTest : public TransfersTest {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.server->started()); }
    // The user name is fixed and the password is not, so a test can provoke a failed log-on by
    // passing another password.
    QByteArray fetch(const QString& dir, const QString& file, const QString& password = "secret") {
        return t.FetchRemoteText(QStringLiteral("user"), password, peer.server->address(), dir,
                                 file);
    }
    QByteArray store(const QString& dir, const QString& file) {
        return t.StoreRemoteText(QStringLiteral("user"), QStringLiteral("secret"),
                                 peer.server->address(), dir, file);
    }
    FtpPeer peer;
};

TEST_F(RemoteTextTest, FetchRemoteTextGivesTheFileThroughTheTransferFile) {
    // The length is given by hand: 12 bytes for the first line and 8 for the second. Bytes 0x80
    // and 0xe9 do not form UTF-8 here, so decoding the text on the way would change it.
    const QByteArray text("<p>one</p>\r\n\x80\xe9 two\r\n", 20);
    peer.put(QStringLiteral("pub/sub/page.htm"), text);
    // A relative directory counts from the log-on directory, which is pub here, so "sub" and the
    // absolute "/pub/sub" below reach the same file.
    EXPECT_EQ(fetch(QStringLiteral("sub"), QStringLiteral("page.htm")), text);
    EXPECT_EQ(transferFile(), text);
    EXPECT_EQ(fetch(QStringLiteral("/pub/sub"), QStringLiteral("page.htm")), text);
    EXPECT_FALSE(t.watchdog().isActive());
}

TEST_F(RemoteTextTest, FetchRemoteTextGivesTheDescriptionForARefusedDirectoryElseNothing) {
    peer.put(QStringLiteral("pub/page.htm"), "x");
    // The server's reply takes the place of the file's text, so a caller has to look at the start
    // of the result to notice the refusal.
    const QByteArray refused = fetch(QStringLiteral("missing"), QStringLiteral("page.htm"));
    EXPECT_TRUE(refused.startsWith("550")) << refused.toStdString();
    EXPECT_EQ(transferFile(), "<missing>");  // nothing was downloaded
    // An absent file and a wrong password both come back as empty text, which by itself looks the
    // same as an empty file.
    EXPECT_EQ(fetch(QString(), QStringLiteral("absent.htm")), "");
    EXPECT_EQ(fetch(QString(), QStringLiteral("page.htm"), QStringLiteral("wrong")), "");
}

TEST_F(RemoteTextTest, StoreRemoteTextUploadsTheTransferFileInTextMode) {
    ASSERT_TRUE(textfiles::writeWhole(t.workingDir().transferFile(), "a\r\nb", true));
    EXPECT_EQ(store(QStringLiteral("sub"), QStringLiteral("stored.htm")), "");
    EXPECT_EQ(peer.get(QStringLiteral("pub/sub/stored.htm")), "a\nb\n");  // the server keeps LF
    // Fetching turns the line ends round again: "a\nb\n" on the server becomes "a\r\nb\r\n" here.
    EXPECT_EQ(fetch(QStringLiteral("sub"), QStringLiteral("stored.htm")), "a\r\nb\r\n");
    // An empty result from a store means success; a refused directory gives the server's reply
    // instead.
    const QByteArray refused = store(QStringLiteral("secret"), QStringLiteral("x.htm"));
    EXPECT_TRUE(refused.startsWith("550")) << refused.toStdString();
}

// The watchdog reports a transfer that makes no progress on every second tick until the
// transfer ends; the stall limit then ends it with an error that the Error
// reaction shows.
TEST_F(RemoteTextTest, TheWatchdogRepeatsItsMessageUntilTheStalledTransferEnds) {
    peer.put(QStringLiteral("pub/stall.htm"), "never");
    AcceptingPrompts answers;
    QList<int> ticksAtMessage;
    // Takes the count while the message is being shown, before the transfer goes on and the count
    // changes.
    answers.onMessage = [&](const QString&) { ticksAtMessage << t.watchdogTicks(); };
    t.setWatchdogInterval(100);
    // With a tick each 100 ms and a report on every second one, a report is due about every 200
    // ms, so some seven fit in before the limit of 1600 ms. The test asks for only three and the
    // final error, which leaves room for a slow machine.
    t.setStallTimeout(1600);
    EXPECT_EQ(fetch(QString(), QStringLiteral("stall.htm")), "");
    // Stops the test here if there are too few messages, because the lines below index into both
    // lists.
    ASSERT_GE(answers.messages.size(), 4);
    const QString timeout = QStringLiteral(
        "The current transfer of stall.htm appears to have timed out.\r\n\r\nPlease try again.");
    // Leaves out the last message, which is the stall error and not a watchdog report.
    for (int i = 0; i + 1 < answers.messages.size(); ++i)
        EXPECT_EQ(answers.messages[i], timeout) << i;
    EXPECT_EQ(answers.messages.last(),
              "The connection to " + peer.server->address() + " made no progress for 1.6 seconds.");
    // Each report starts the count again.
    EXPECT_EQ(ticksAtMessage.first(), Transfers::TimeoutTicks);
    EXPECT_EQ(ticksAtMessage[1], Transfers::TimeoutTicks);
    EXPECT_FALSE(t.watchdog().isActive());
    // The end of the transfer clears the count and stops the timer but keeps the interval that was
    // set, ready for the next transfer.
    EXPECT_EQ(t.watchdogTicks(), 0);
    EXPECT_EQ(t.watchdog().interval(), 100);
}

TEST(TransfersDefaults, TheWatchdogStartsDisabledAt65000) {
    QTemporaryDir work;
    ShownTransfers t{WorkingDir(work.path())};
    EXPECT_EQ(t.watchdog().interval(), 65000);
    EXPECT_FALSE(t.watchdog().isActive());
    EXPECT_EQ(t.watchdogTicks(), 0);
}

class UrlTextTest : public TransfersTest {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.server->started()); }
    HttpPeer peer;
};

TEST_F(UrlTextTest, FetchUrlTextEndsEveryLineWithCrLf) {
    peer.put(QStringLiteral("mixed.txt"), "unix\nwindows\r\n\nlast\n");
    EXPECT_EQ(t.FetchUrlText(peer.url(QStringLiteral("/mixed.txt"))),
              "unix\r\nwindows\r\n\r\nlast\r\n");
    // Only the returned text is converted; retrievedText keeps the bytes as served. In the result
    // "unix\n" gains a CR, "windows\r\n" stays as it is and the lone LF becomes an empty line.
    EXPECT_EQ(t.retrievedText, "unix\nwindows\r\n\nlast\n");
    EXPECT_EQ(t.FetchUrlText(peer.url(QStringLiteral("/missing.txt"))), "");
    // A connection that cannot be made gives the same empty text as a missing page.
    EXPECT_EQ(t.FetchUrlText(QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort())), "");
}

TEST(ReadWholeFile, GivesTheBytesOrWhyTheFileCannotBeRead) {
    QTemporaryDir dir;
    // The explicit length keeps the NUL and what follows it; without it the array would end after
    // three bytes.
    const QByteArray content("a\r\n\0b\xff", 6);
    ASSERT_TRUE(textfiles::writeWhole(dir.filePath("f.bin"), content, false));
    const auto read = Transfers::ReadWholeFile(dir.filePath("f.bin"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, content);
    EXPECT_EQ(read->size(), 6);
    const struct {
        QString path;
        int number;
    } bad[] = {{dir.filePath("absent.txt"), 53}, {dir.path(), 75}};
    // The two kinds of failure carry different numbers, so a caller can tell an absent file from a
    // directory.
    for (const auto& c : bad) {
        const auto failed = Transfers::ReadWholeFile(c.path);
        ASSERT_FALSE(failed) << c.path.toStdString();
        EXPECT_EQ(failed.failure().number, c.number) << c.path.toStdString();
    }
}

class SendMailTest : public TransfersTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.server->started());
        // t is given the account's address, so a test can change the account and the next SendMail
        // uses the new values.
        t.setMailAccount(&account);
        account.replace({QStringLiteral("me@example.com"), peer.server->address()});
    }
    SmtpPeer peer;
    MailAccount account;
};

TEST_F(SendMailTest, WithoutAnAddressOrARelayNothingIsSentAndTheResultIs1) {
    for (const EmailSettings& s :
         {EmailSettings{QStringLiteral("me@example.com"), QString()},
          EmailSettings{QString(), peer.server->address()}, EmailSettings{}}) {
        account.replace(s);
        EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), "Hi", "body"), 1);
    }
    // No connection at all shows that the settings are checked before the relay is contacted.
    EXPECT_EQ(peer.connections(), 0);
    EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(SendMailTest, TheMessageReachesTheRelayWithItsHeadersAndBody) {
    // SMTP doubles a dot at the start of a line on the way and the receiver removes the extra one,
    // so ".dot line" must arrive with a single dot. The empty subject is replaced by "No Subject".
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), QString(),
                         QByteArray("line one\r\n.dot line\nlast \x80")),
              0);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const auto& m = messages[0];
    EXPECT_EQ(m.from, "me@example.com");
    EXPECT_EQ(m.rcpt, QList<QByteArray>{"you@example.com"});
    const qsizetype split = m.data.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    // Splitting at LF leaves the CR on each header, which is why the expected headers end in one.
    const QList<QByteArray> headers = m.data.left(split).split('\n');
    EXPECT_TRUE(headers.contains("From: me@example.com\r"));
    EXPECT_TRUE(headers.contains("To: you@example.com\r"));
    EXPECT_TRUE(headers.contains("Subject: No Subject\r"));
    // The last CRLF is not part of the composed body, which gets no line end added; it comes with
    // the sending.
    EXPECT_EQ(m.data.mid(split + 4), "line one\r\n.dot line\r\nlast \x80\r\n");

    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), QStringLiteral("Given"), "b"), 0);
    ASSERT_EQ(peer.messages().size(), 2);
    EXPECT_TRUE(peer.messages()[1].data.contains("\r\nSubject: Given\r\n"));
}

TEST_F(SendMailTest, LineBreaksInTheSubjectAreDroppedAndInAnAddressRefused) {
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"),
                         QStringLiteral("Hello\r\nBcc: spy@example.com\r\n\r\nfake body"), "real"),
              0);
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const QByteArray head = messages[0].data.left(messages[0].data.indexOf("\r\n\r\n"));
    // With CR and LF taken out, the would-be Bcc line and the text after the blank line are just
    // more words in one Subject header.
    EXPECT_TRUE(head.split('\n').contains("Subject: HelloBcc: spy@example.comfake body\r"))
        << head.toStdString();
    EXPECT_TRUE(messages[0].data.endsWith("\r\n\r\nreal\r\n"));

    const QString to = QStringLiteral("you@example.com");
    const QString spy = QStringLiteral("you@example.com\nBcc: spy@example.com");
    // The sender and the recipient are checked alike, and a CR alone at the end is enough for a
    // refusal.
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
    t.setStallTimeout(2000);
    // Each row fails at another point: the server refuses the recipient, nothing listens on the
    // port, the relay's name is no host, and the recipient is empty.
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
        // 1 is the result for missing settings, so a failed sending must not use it.
        EXPECT_NE(code, 1) << c.relay.toStdString();
    }
    EXPECT_TRUE(refusing.messages().isEmpty());
    EXPECT_TRUE(peer.messages().isEmpty());
    // The same object sends again after four failures, so none of them leaves it stuck.
    account.setRelay(peer.server->address());
    EXPECT_EQ(t.SendMail(QStringLiteral("you@example.com"), "s", "b"), 0);
}

}  // namespace

namespace {

// A CR, an LF or a CRLF pair each counts as one line end. In "a\r\r\nb" the first CR stands alone
// and the pair follows, which makes two; "a\n\rb" is an LF and then a CR, also two. A body without
// a final line end does not gain one.
TEST(ComposeMail, EveryLineOfTheBodyEndsWithOneCrLf) {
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
