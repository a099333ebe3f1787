// SendMail against real SMTP servers with STARTTLS, implicit TLS and a log-in.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mail_account.h"
#include "net_prompt_questions.h"
#include "support/net_peer.h"
#include "support/secure_peers.h"
#include "testing/scripted_prompts.h"
#include "tls_trust.h"
#include "transfers.h"

namespace {

// The peers get this pair through --auth and the account logs in with it, so both sides have to
// take it from here.
const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("s3cret-Pa55");

// Gives each test a mail account, a Transfers object and three kinds of certificate. A test starts
// its SmtpPeer first, then calls useRelay, which needs the address of the running server, and then
// send.
class MailTlsTest : public ::testing::Test {
  protected:
    MailTlsTest() : t(WorkingDir(work.path())) {
        t.setStallTimeout(10000);
        // Set once: useRelay changes this same account, and the next SendMail goes by the new
        // values.
        t.setMailAccount(&account);
    }
    void SetUp() override {
        ASSERT_TRUE(certs.ok());
        installNetPromptQuestions();
        // Keeps the trusted certificates in the test's own directory, so no test sees what another
        // one has trusted.
        TlsTrust::setStorePath(work.filePath(QStringLiteral("config/trusted_certificates")));
        TlsTrust::setAuthorityFile(certs.authorityFile());
        const QStringList here{QStringLiteral("IP:127.0.0.1"), QStringLiteral("DNS:localhost")};
        // The three certificates differ in one point each. This one is signed by the test
        // authority and names the address the servers listen on; selfSigned has the same names
        // without that signature; otherName has the signature but names another host.
        trusted = certs.issue(QStringLiteral("mail"), QStringLiteral("127.0.0.1"), here);
        selfSigned = certs.issue(QStringLiteral("self"), QStringLiteral("127.0.0.1"), here, true);
        otherName = certs.issue(QStringLiteral("other"), QStringLiteral("mail.example.org"),
                                {QStringLiteral("DNS:mail.example.org")});
    }
    void TearDown() override {
        // Both settings are static and outlive the fixture. Left as they are, they would point
        // later tests at files in a directory that has been removed.
        TlsTrust::setAuthorityFile({});
        TlsTrust::setStorePath({});
    }

    // A server with STARTTLS (or implicit TLS) under the certificate, taking mail only after
    // the log-in.
    static QStringList tlsServer(const TestCertificates::Pair& cert, bool implicit = false) {
        QStringList a{QStringLiteral("--cert"), cert.cert,
                      QStringLiteral("--key"),  cert.key,
                      QStringLiteral("--auth"), kUser + QLatin1Char(':') + kPassword};
        // Without this option the server starts in the clear and offers STARTTLS; with it the TLS
        // handshake comes first, as the smtps form expects.
        if (implicit) a << QStringLiteral("--implicit-tls");
        return a;
    }
    QStringList trustedServer(bool implicit = false) const { return tlsServer(trusted, implicit); }
    void useRelay(const QString& scheme, const SmtpPeer& peer, bool logIn = true) {
        // The scheme is put right before host and port, so an empty one gives the bare form of the
        // setting. Without a log-in both user and password are empty.
        account.replace({QStringLiteral("me@example.com"), scheme + peer.server->address(),
                         logIn ? kUser : QString(), logIn ? kPassword : QString()});
    }
    int send(const QByteArray& body, const QString& subject = QStringLiteral("s")) {
        return t.SendMail(QStringLiteral("you@example.com"), subject, body);
    }

    QTemporaryDir work;
    TestCertificates certs;
    TestCertificates::Pair trusted, selfSigned, otherName;
    Transfers t;
    MailAccount account;
};

// Each line keeps its CR except the last, because the cut is made before the empty line. A field
// that is looked up with its CR at the end must therefore not be the last one.
QList<QByteArray> headerLines(const QByteArray& data) {
    return data.left(data.indexOf("\r\n\r\n")).split('\n');
}

TEST_F(MailTlsTest, StartTlsWithLogInDeliversTheMessageByteForByte) {
    SmtpPeer peer(trustedServer());
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    useRelay(QStringLiteral("submission://"), peer);
    const QString subject = QStringLiteral(
        "Caf\u00e9 menu \u2014 d\u00e9j\u00e0 vu, "
        "a subject long enough to need three encoded words");
    // Each line tests something else: a leading dot, a lone LF, a line that already starts with
    // two dots, a lone CR and an end without a line break.
    const QByteArray body =
        "Gr\xc3\xbc\xc3\x9f"
        "e\r\n.leading dot\nbare LF line\r\n\r\n..two\rend";
    ASSERT_EQ(send(body, subject), 0) << t.lastMailError().toStdString();
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const auto& m = messages[0];
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.login, kUser);
    EXPECT_EQ(m.from, "me@example.com");
    EXPECT_EQ(m.rcpt, QList<QByteArray>{"you@example.com"});
    const QList<QByteArray> headers = headerLines(m.data);
    // The CR in each text makes the match cover the whole line, so a field with anything added
    // after the value is not accepted.
    for (const char* h :
         {"MIME-Version: 1.0\r", "Content-Type: text/plain; charset=utf-8\r",
          "Content-Transfer-Encoding: 8bit\r", "From: me@example.com\r", "To: you@example.com\r"})
        EXPECT_TRUE(headers.contains(h)) << h;
    bool messageId = false;
    for (const QByteArray& h : headers)
        if (h.startsWith("Message-ID: <") && h.endsWith("@example.com>\r")) messageId = true;
    EXPECT_TRUE(messageId);
    // The subject as encoded words on folded lines, each short enough, and decoded intact.
    const qsizetype s = m.data.indexOf("\r\nSubject: ") + 2;
    // Ends at the first CR LF, so this is just the first line of the folded field.
    const QByteArray subjectField = m.data.mid(s, m.data.indexOf("\r\n", s) - s);
    EXPECT_TRUE(subjectField.startsWith("Subject: =?UTF-8?B?")) << subjectField.toStdString();
    // One word ends, the line is folded with a single blank, and the next word starts: the place
    // where two encoded words meet.
    EXPECT_TRUE(m.data.contains("?=\r\n =?UTF-8?B?"));
    // Lines that hold encoded words may have 76 characters, not 78, and the CR makes 77.
    for (const QByteArray& line : m.data.left(m.data.indexOf("\r\n\r\n")).split('\n'))
        EXPECT_LE(line.size(), 77) << line.toStdString();
    EXPECT_EQ(m.subject, subject);
    // Every line ended by CR LF; the dots came back unstuffed.
    EXPECT_EQ(m.data.count('\n'), m.data.count("\r\n"));
    // Equal counts of CR, LF and CR LF together mean that neither character stands alone anywhere
    // in the message.
    EXPECT_EQ(m.data.count('\r'), m.data.count("\r\n"));
    // Without dot stuffing the server would have taken one dot off ".leading dot" and "..two". The
    // lone LF and the lone CR have each become CR LF, and the last line got one as well.
    EXPECT_EQ(m.data.mid(m.data.indexOf("\r\n\r\n") + 4),
              "Gr\xc3\xbc\xc3\x9f"
              "e\r\n.leading dot\r\nbare LF line\r\n\r\n..two\r\nend\r\n");
    // The log-in went only after TLS was up.
    const QByteArray received = peer.received();
    // indexOf gives -1 for a missing word. If AUTH never came this check fails, but if STARTTLS
    // never came it would pass, so the next line is needed too.
    EXPECT_LT(received.indexOf("STARTTLS"), received.indexOf("AUTH"));
    EXPECT_GE(received.indexOf("STARTTLS"), 0);
}

TEST_F(MailTlsTest, ImplicitTlsDeliversWithTheLogIn) {
    SmtpPeer peer(trustedServer(true));
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    useRelay(QStringLiteral("smtps://"), peer);
    // The name has to be encoded in the To field, while the envelope takes the bare address.
    const QString to = QStringLiteral("J\u00f6rg M\u00fcller <you@example.com>");
    ASSERT_EQ(t.SendMail(to, QStringLiteral("s"), "over TLS"), 0)
        << t.lastMailError().toStdString();
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].login, kUser);
    EXPECT_EQ(messages[0].rcpt, QList<QByteArray>{"you@example.com"});
    EXPECT_EQ(messages[0].to, to);  // the display name decoded by the reader
    EXPECT_TRUE(messages[0].data.contains("\r\nTo: =?UTF-8?B?"));
    // The connection is encrypted from its first byte, so there is nothing left to upgrade.
    EXPECT_FALSE(peer.received().contains("STARTTLS"));
}

TEST_F(MailTlsTest, SmtpFormUsesStartTlsWhenOfferedAndGoesClearWhenNot) {
    // No --auth here: this server takes mail without a log-in, and the account is used without
    // one. With a log-in the smtp form would refuse the server that lacks STARTTLS.
    SmtpPeer tls({QStringLiteral("--cert"), trusted.cert, QStringLiteral("--key"), trusted.key});
    SmtpPeer clear;
    ASSERT_TRUE(tls.server->started() && clear.server->started());
    useRelay(QStringLiteral("smtp://"), tls, false);
    ASSERT_EQ(send("one"), 0) << t.lastMailError().toStdString();
    useRelay(QStringLiteral("smtp://"), clear, false);
    ASSERT_EQ(send("two"), 0) << t.lastMailError().toStdString();
    // One message at each server shows that the second send went to the new relay and not to the
    // first one again.
    ASSERT_EQ(tls.messages().size(), 1);
    ASSERT_EQ(clear.messages().size(), 1);
    EXPECT_TRUE(tls.messages()[0].tls);
    EXPECT_FALSE(clear.messages()[0].tls);
}

// Each refusal: its own number and words, no message delivered, and where the server's
// identity or TLS was missing, neither the log-in nor the message reached it. A certificate
// that may still be trusted is asked about first (answered No here).
TEST_F(MailTlsTest, EachRefusalHasItsOwnMessageAndSendsNothingItShouldNot) {
    const struct {
        const char* why;
        // An empty list starts a server that has no certificate and so does not offer STARTTLS.
        QStringList server;
        QString scheme;
        QString password;
        int code;
        QString words;
        bool asked;               // the trust question came
        bool noCommandsAfterTls;  // nothing but EHLO/STARTTLS (and QUIT) arrived
    } cases[] = {
        {"wrong password", trustedServer(), QStringLiteral("submission://"),
         QStringLiteral("wrong"), 20067, QStringLiteral("refused the log-in of alice"), false,
         false},
        {"submission form, server without STARTTLS",
         {},
         QStringLiteral("submission://"),
         kPassword,
         20064,
         QStringLiteral("does not offer STARTTLS, which the submission port"),
         false,
         true},
        {"smtp form with a log-in, server without STARTTLS",
         {},
         QStringLiteral("smtp://"),
         kPassword,
         20064,
         QStringLiteral("the log-in would go over a clear connection"),
         false,
         true},
        {"self-signed certificate", tlsServer(selfSigned), QStringLiteral("submission://"),
         kPassword, componenterror::ServerIdentity, QStringLiteral("could not be verified"), true,
         true},
        {"certificate for another name", tlsServer(otherName), QStringLiteral("submission://"),
         kPassword, componenterror::ServerIdentity, QStringLiteral("could not be verified"), true,
         true},
        {"implicit TLS, self-signed certificate", tlsServer(selfSigned, true),
         QStringLiteral("smtps://"), kPassword, componenterror::ServerIdentity,
         QStringLiteral("could not be verified"), true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        SmtpPeer peer(k.server);
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        useRelay(k.scheme, peer);
        // Must come after useRelay, which replaces the whole account and puts the right password
        // back.
        account.setLogIn(account.user(), k.password);
        ScriptedPrompts prompts;
        // An answer is prepared only where the question is expected. The wrong password and the
        // two servers without STARTTLS must fail without asking.
        if (k.asked) prompts.message(prompts::Answer::No);
        EXPECT_EQ(send("secret body"), k.code);
        EXPECT_TRUE(t.lastMailError().contains(k.words)) << t.lastMailError().toStdString();
        if (k.asked) {
            // An ASSERT, because the lines below read the first entry and would go past the end of
            // an empty list.
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].title, "Server Certificate");
            EXPECT_TRUE(prompts.shown()[0].text.contains(
                QStringLiteral("Do you want to trust this certificate for ") +
                peer.server->address()))
                << prompts.shown()[0].text.toStdString();
        }
        EXPECT_TRUE(peer.messages().isEmpty());
        const QByteArray received = peer.received();
        // The log-in sends its data in base64, so the password is looked for in that form.
        EXPECT_FALSE(received.contains(kPassword.toUtf8().toBase64()));
        EXPECT_FALSE(received.contains("secret body"));
        // Left out for the wrong password alone: there the certificate is good and AUTH has to
        // reach the server to be refused.
        if (k.noCommandsAfterTls) {
            for (const char* verb : {"AUTH", "MAIL", "RCPT", "DATA"})
                EXPECT_FALSE(received.contains(verb)) << verb << "\n" << received.toStdString();
        }
    }
    // Checked after all the cases: a certificate answered with No must not be written to the
    // store, and the other refusals must not create the file either.
    EXPECT_FALSE(QFile::exists(TlsTrust::storePath()));
}

// The same store and question as the drives: a certificate trusted once is taken without a
// question afterwards; another one at that host and port is refused without one.
TEST_F(MailTlsTest, ATrustedCertificateIsTakenNextTimeAndAChangedOneIsRefused) {
    SmtpPeer peer(tlsServer(selfSigned));
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    useRelay(QStringLiteral("submission://"), peer);
    {
        // The prompts live only in this block, so the Yes given here cannot answer a question from
        // the second send.
        ScriptedPrompts prompts;
        prompts.message(prompts::Answer::Yes);
        ASSERT_EQ(send("first"), 0) << t.lastMailError().toStdString();
    }
    {
        ScriptedPrompts none;
        // A new object knows nothing of the first send, so the trust must come from the store and
        // not from something kept in memory.
        Transfers fresh{WorkingDir(work.path())};
        fresh.setMailAccount(&account);
        ASSERT_EQ(fresh.SendMail(QStringLiteral("you@example.com"), "s", "second"), 0)
            << fresh.lastMailError().toStdString();
    }
    ASSERT_EQ(peer.messages().size(), 2);
    // The store is keyed by host and port, the same text that the trust question shows.
    const QString fingerprint = TlsTrust::storedFingerprint(peer.server->address());
    ASSERT_FALSE(fingerprint.isEmpty());

    // Another certificate where the trusted one was, as a server in the middle would show.
    const auto other = certs.issue(QStringLiteral("self2"), QStringLiteral("127.0.0.1"),
                                   {QStringLiteral("IP:127.0.0.1")}, true);
    // The first server is still running, so this one listens on another port and has no entry in
    // the store yet.
    SmtpPeer changed(tlsServer(other));
    ASSERT_TRUE(changed.server->started());
    QFile store(TlsTrust::storePath());
    ASSERT_TRUE(store.open(QIODevice::Append));
    // Writes an entry as the store keeps it: address, blank, fingerprint, line end. It gives the
    // first server's fingerprint to the new address, so the new server seems to have changed its
    // certificate.
    store.write(changed.server->address().toUtf8() + ' ' + fingerprint.toLatin1() + '\n');
    // Closing writes out the buffered line before send reads the store.
    store.close();
    useRelay(QStringLiteral("submission://"), changed);
    ScriptedPrompts none;  // refused without a question
    EXPECT_EQ(send("third"), componenterror::ServerIdentity);
    // The message has to show the fingerprint that was trusted, which is the one from the store
    // and not the one the server has now.
    EXPECT_TRUE(
        t.lastMailError().contains(QStringLiteral("Trusted SHA-256 fingerprint: ") + fingerprint))
        << t.lastMailError().toStdString();
    EXPECT_TRUE(changed.messages().isEmpty());
    for (const char* verb : {"AUTH", "MAIL"}) EXPECT_FALSE(changed.received().contains(verb));
}

TEST_F(MailTlsTest, ALogInIsNeverSentOverAClearRelay) {
    SmtpPeer clear;
    ASSERT_TRUE(clear.server->started());
    // An empty scheme leaves the bare address, the form that stands for a clear connection, while
    // the log-in stays on by default.
    useRelay(QString(), clear);
    EXPECT_EQ(send("b"), componenterror::LogInNeedsTls);
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("never sent over a clear connection")))
        << t.lastMailError().toStdString();
    // The refusal comes from the setting alone, before any connection. The smtp form with a log-in
    // has to connect first, since the server may offer STARTTLS.
    EXPECT_EQ(clear.connections(), 0);
}

TEST_F(MailTlsTest, ARefusedRecipientAndAMissingLogInAreNamed) {
    SmtpPeer refusing({QStringLiteral("--cert"), trusted.cert, QStringLiteral("--key"), trusted.key,
                       QStringLiteral("--refuse-rcpt"), QStringLiteral("you@example.com")});
    SmtpPeer needsLogIn(trustedServer());
    ASSERT_TRUE(refusing.server->started() && needsLogIn.server->started());
    // Without a log-in, as this server was not given --auth; the recipient is then the one thing
    // it refuses.
    useRelay(QStringLiteral("submission://"), refusing, false);
    // The exact number is left open here. It has to be above 1, and the words below tell which
    // refusal it was.
    EXPECT_GT(send("b"), 1);
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("refused the recipient")))
        << t.lastMailError().toStdString();
    // The server's own reply, with its codes, is passed on in the message.
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("550 5.1.1 Recipient refused")));
    useRelay(QStringLiteral("submission://"), needsLogIn, false);
    EXPECT_GT(send("b"), 1);
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("accepts mail only after a log-in")))
        << t.lastMailError().toStdString();
    EXPECT_TRUE(refusing.messages().isEmpty());
    EXPECT_TRUE(needsLogIn.messages().isEmpty());
}

// Bodies that cannot go as 8bit go as quoted-printable; what the reader decodes is the
// document (its line ends made CR LF).
TEST_F(MailTlsTest, LongLinesAndServersWithout8BitMimeGetQuotedPrintable) {
    QByteArray longLine(2000, 'x');
    // Puts 21 equal signs into the line, at 0, 97 and so on up to 1940. Each becomes three
    // characters, so the soft breaks have to be counted on the encoded text.
    for (int i = 0; i < 2000; i += 97) longLine[i] = '=';
    // The blank at the end stands before a CR LF in the first case and would be open to loss if it
    // were not encoded.
    longLine += " \xc3\xa9 trailing blank ";
    const struct {
        const char* why;
        bool offer8Bit;
        QByteArray body;
        QByteArray encoding;
        QByteArray charset;
    } cases[] = {
        {"2,000-byte line", true, "first\r\n" + longLine + "\r\n.last", "quoted-printable",
         "utf-8"},
        {"998 bytes still go as they are", true, QByteArray(998, 'y') + "\r\nz", "8bit", "utf-8"},
        {"no 8BITMIME", false,
         "Gr\xc3\xbc\xc3\x9f"
         "e\r\n.dot",
         "quoted-printable", "utf-8"},
        {"not UTF-8, no 8BITMIME", false, "Latin-1 \xe9t\xe9\r\n", "quoted-printable",
         "unknown-8bit"},
        {"not UTF-8", true, "Latin-1 \xe9t\xe9\r\n", "8bit", "unknown-8bit"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        QStringList args = trustedServer();
        if (!k.offer8Bit) args << QStringLiteral("--no-8bitmime");
        SmtpPeer peer(args);
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        useRelay(QStringLiteral("submission://"), peer);
        ASSERT_EQ(send(k.body), 0) << t.lastMailError().toStdString();
        const auto messages = peer.messages();
        ASSERT_EQ(messages.size(), 1);
        const auto& m = messages[0];
        const QList<QByteArray> headers = headerLines(m.data);
        EXPECT_TRUE(headers.contains("Content-Transfer-Encoding: " + k.encoding + "\r"));
        // The charset describes the document's bytes and does not depend on the encoding: text
        // that is not UTF-8 stays unknown-8bit in quoted-printable too.
        EXPECT_TRUE(headers.contains("Content-Type: text/plain; charset=" + k.charset + "\r"));
        QByteArray expected = k.body;
        // A message ends with a line end, so a body without one arrives with CR LF added. A body
        // that has one must not get a second.
        if (!expected.endsWith("\r\n")) expected += "\r\n";
        EXPECT_EQ(m.body, expected);
        // The body as it was sent, before the reader decoded it; the limits apply to this form.
        const QByteArray wire = m.data.mid(m.data.indexOf("\r\n\r\n") + 4);
        // 998 or 76 characters, and the CR that the split leaves on the line.
        for (const QByteArray& line : wire.split('\n'))
            EXPECT_LE(line.size(), k.encoding == "8bit" ? 999 : 77);
    }
}

TEST_F(MailTlsTest, ATenMegabyteBodyGoesThroughStartTls) {
    SmtpPeer peer(trustedServer());
    ASSERT_TRUE(peer.server->started());
    useRelay(QStringLiteral("submission://"), peer);
    QByteArray body;
    // Every second line is a single dot, which would end the message at once if it were not
    // stuffed. With so many of them some are likely to fall where the data is divided for sending.
    const QByteArray line = "A line of the large document, with a dot after it.\r\n.\r\n";
    while (body.size() < 10 * 1024 * 1024) body += line;
    ASSERT_EQ(send(body), 0) << t.lastMailError().toStdString();
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    // The body ends in CR LF and holds no lone CR or LF, so it must come back unchanged, with
    // nothing added.
    EXPECT_EQ(messages[0].data.mid(messages[0].data.indexOf("\r\n\r\n") + 4), body);
}

}  // namespace
