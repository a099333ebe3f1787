// The network directives through the real transfer operations, against the scripted peers.
#include "mail_account.h"
#include "main_overlay_host.h"
#include "support/net_peer.h"
#include "support/overlay_testing.h"
#include "support/shown_transfers.h"
#include "transfers.h"

using namespace overlaytest;

namespace {

// The program's network of the directives (TransfersNetwork) under a host that answers the rest
// from tables, recording what the uploads and mails gave back.
class TransferHost : public FakeHost {
  public:
    explicit TransferHost(Transfers& t) : m_network(t) {}

    QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override {
        return m_network.fetchRemoteText(user, password, host, dir, file);
    }
    Result<void> storeRemoteText(const QByteArray& user, const QByteArray& password,
                                 const QByteArray& host, const QByteArray& dir,
                                 const QByteArray& file) override {
        auto stored = m_network.storeRemoteText(user, password, host, dir, file);
        // Success leaves a null string and failure its description, so the initial "<not stored>"
        // survives only while no upload has been tried. That lets a test tell a good upload from
        // none at all.
        storeStatus = stored ? QString() : stored.failure().description;
        return stored;
    }
    QByteArray fetchUrlText(const QByteArray& url) override { return m_network.fetchUrlText(url); }
    Result<void> sendMail(const QByteArray& to, const QByteArray& subject,
                          const QByteArray& body) override {
        auto sent = m_network.sendMail(to, subject, body);
        // One entry per call, 0 standing for success, so the length of the list also counts the
        // mails attempted.
        codes << (sent ? 0 : sent.failure().number);
        return sent;
    }

    QString storeStatus = QStringLiteral("<not stored>");
    QList<int> codes;

  private:
    TransfersNetwork m_network;
};

class OverlayNetworkTest : public OverlayFixture {
  protected:
    // The host is built last because it takes a reference to *transfers. The tests still change
    // that object afterwards, for example its mail account and its size cap, and the host works
    // with those changes.
    void SetUp() override {
        OverlayFixture::SetUp();
        transfers = std::make_unique<ShownTransfers>(dir);
        transfers->setStallTimeout(10000);
        net = std::make_unique<TransferHost>(*transfers);
    }
    // Each run gets a fresh context over the fixture's shared variables, folder and limits. The
    // "sel" passed here is what $T$ inserts in the tests below.
    OverlayResult runNet(const QByteArray& text) {
        OverlayContext ctx{*net, vars, dir, limits};
        return RunOverlay(ctx, text, "sel", false);
    }
    // Builds the groups that $R$ and $W$ log on with, one to a line. The folder is given relative
    // to the peer's pub folder: "sub" here reaches what the tests put at "pub/sub".
    QByteArray ftpGroups(const FtpPeer& peer, const QByteArray& dirName, const QByteArray& file,
                         const QByteArray& password = "secret") {
        return "(username:user)\r\n(password:" + password +
               ")\r\n(host:" + peer.server->address().toLocal8Bit() + ")\r\n(dir:" + dirName +
               ")\r\n(file:" + file + ")";
    }

    // Declared before transfers, so it is destroyed after it: mailThrough hands transfers the
    // address of this member.
    MailAccount account;
    std::unique_ptr<Transfers> transfers;
    std::unique_ptr<TransferHost> net;
};

TEST_F(OverlayNetworkTest, RInsertsTheRemoteFileOrTheRefusal) {
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    peer.put(QStringLiteral("pub/sub/part.htm"), "<b>remote</b>\r\n");
    ScriptedPrompts none;
    EXPECT_EQ(runNet("[$R$[*part" + ftpGroups(peer, "sub", "part.htm") + "*]]").text,
              "[<b>remote</b>\r\n]");
    // The folder "secret" is refused by the server, and the text of its 550 reply takes the place
    // of the directive, so the reader of the page sees why the part is missing.
    const QByteArray refused = runNet("$R$[*" + ftpGroups(peer, "secret", "part.htm") + "*]").text;
    EXPECT_TRUE(refused.startsWith("550")) << refused.toStdString();
}

TEST_F(OverlayNetworkTest, WUploadsTheExpansion) {
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    peer.put(QStringLiteral("pub/site/keep.htm"), "");
    writeVariables("name=Pat\r\n");
    ScriptedPrompts none;
    // The $W$ stands in the middle on purpose. The upload must hold the text after it as well, so
    // the directive has to wait until the whole page is expanded: $G$ gives Pat, $T$ gives sel,
    // and $W$ itself leaves nothing behind. The stored file also gains a final line end that the
    // result lacks.
    const auto r = runNet("<p>$G$[*name*]</p>\r\n$W$[*page" + ftpGroups(peer, "site", "index.htm") +
                          "*]<p>$T$</p>");
    EXPECT_EQ(r.text, "<p>Pat</p>\r\n<p>sel</p>");
    EXPECT_EQ(net->storeStatus, QString());
    // Written in text mode: the server keeps LF line ends.
    EXPECT_EQ(peer.get(QStringLiteral("pub/site/index.htm")), "<p>Pat</p>\n<p>sel</p>\n");
}

TEST_F(OverlayNetworkTest, WRefusedLeavesItsPlaceEmptyAndTheFailureWithTheHost) {
    FtpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    ScriptedPrompts none;
    const auto r = runNet("<p>$W$[*page" + ftpGroups(peer, "secret", "index.htm") + "*]</p>");
    // Unlike $R$, a refused $W$ puts no error text into the page; the reason is found only in the
    // Result that the host recorded.
    EXPECT_EQ(r.text, "<p></p>");
    EXPECT_TRUE(net->storeStatus.startsWith(QStringLiteral("550")))
        << net->storeStatus.toStdString();
}

// Returns void because ASSERT_TRUE leaves the function with a bare return. Call it before running
// a text with $Q$. The account is passed by pointer, so it must live as long as transfers may
// send.
void mailThrough(const SmtpPeer& peer, Transfers& transfers, MailAccount& account) {
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    account.replace({QStringLiteral("me@example.com"), peer.server->address()});
    transfers.setMailAccount(&account);
}

TEST_F(OverlayNetworkTest, QMailsTheExpansionToEveryGroup) {
    SmtpPeer peer;
    mailThrough(peer, *transfers, account);
    ScriptedPrompts none;
    const auto r =
        runNet("Dear reader,\r\n$T$$Q$[*friends(one@example.com:First)\r\n(two@example.com:)*]");
    EXPECT_EQ(r.text, "Dear reader,\r\nsel");
    // Two groups make two separate sends, each with a single recipient, in the order the groups
    // are written.
    EXPECT_EQ(net->codes, (QList<int>{0, 0}));
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].rcpt, QList<QByteArray>{"one@example.com"});
    EXPECT_EQ(messages[1].rcpt, QList<QByteArray>{"two@example.com"});
    EXPECT_TRUE(messages[0].data.contains("\r\nSubject: First\r\n"));
    // The second group has nothing after its colon, and an empty subject is sent as "No Subject".
    EXPECT_TRUE(messages[1].data.contains("\r\nSubject: No Subject\r\n"));
    EXPECT_TRUE(messages[0].data.endsWith("\r\n\r\nDear reader,\r\nsel\r\n"))
        << messages[0].data.toStdString();
}

TEST_F(OverlayNetworkTest, QMailsAPageAsAPage) {
    SmtpPeer peer;
    mailThrough(peer, *transfers, account);
    ScriptedPrompts none;
    runNet("<HTML><BODY>\r\n<P>Hi &amp; $T$</P>\r\n</BODY></HTML>$Q$[*to(one@example.com:Page)*]");
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].type, "multipart/alternative");
    ASSERT_EQ(messages[0].parts.size(), 2);
    // The plain part is the page with its tags dropped and its entities decoded: "&amp;" becomes
    // "&", while the line ends around the paragraph stay. It comes before the HTML part, since
    // multipart/alternative lists the preferred form last.
    EXPECT_EQ(messages[0].parts[0].body, "\r\nHi & sel\r\n");
    EXPECT_EQ(messages[0].parts[1].body, "<HTML><BODY>\r\n<P>Hi &amp; sel</P>\r\n</BODY></HTML>");
}

TEST_F(OverlayNetworkTest, UInsertsTheTextAtTheUrl) {
    HttpPeer peer;
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    peer.put(QStringLiteral("part.htm"), "a\nb");
    ScriptedPrompts none;
    // The served text has a bare LF, and the inserted text has CRLF: line ends are converted on
    // the way in.
    EXPECT_EQ(runNet("[$U$[*" + peer.url(QStringLiteral("/part.htm")).toLocal8Bit() + "*]]").text,
              "[a\r\nb]");
    // A missing page inserts nothing, where a refused $R$ would insert the server's reply.
    EXPECT_EQ(runNet("[$U$[*" + peer.url(QStringLiteral("/none.htm")).toLocal8Bit() + "*]]").text,
              "[]");
    // A page that never ends stops at the cap with a message, and inserts nothing.
    transfers->http().setMaxBytes(1 << 20);
    ScriptedPrompts capped;
    capped.message();
    EXPECT_EQ(runNet("[$U$[*" + peer.url(QStringLiteral("/endless")).toLocal8Bit() + "*]]").text,
              "[]");
    // The cap of 1 << 20 is 1,048,576 bytes, the 1 MB named in the message. value(0) yields an
    // empty entry when no message was shown, so the check fails instead of reading past the end.
    EXPECT_TRUE(capped.messages().value(0).contains("larger than 1 MB"));
}

}  // namespace
