// SendMail against real SMTP servers with STARTTLS, implicit TLS and a log-in.
#include "mail_tls.h"
#include "transfers.h"
#include "support/net_peer.h"
#include "support/test_certificates.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("s3cret-Pa55");

class MailTlsTest : public ::testing::Test {
protected:
    MailTlsTest() : t(WorkingDir(work.path())) {
        t.setStallTimeout(10000);
        t.setEmailSettings([this] { return settings; });
    }
    void SetUp() override {
        const TestCertificates& c = TestCertificates::get();
        ASSERT_TRUE(c.made()) << c.error.toStdString();
        mailtls::setAuthorityFile(c.authority);
    }
    void TearDown() override { mailtls::setAuthorityFile(QString()); }

    // A server with STARTTLS (or implicit TLS) under the certificate, taking mail only after
    // the log-in.
    static QStringList tlsServer(const QString& cert, const QString& key, bool implicit = false) {
        QStringList a{QStringLiteral("--cert"), cert, QStringLiteral("--key"), key,
                      QStringLiteral("--auth"), kUser + QLatin1Char(':') + kPassword};
        if (implicit) a << QStringLiteral("--implicit-tls");
        return a;
    }
    static QStringList trustedServer(bool implicit = false) {
        const TestCertificates& c = TestCertificates::get();
        return tlsServer(c.cert, c.key, implicit);
    }
    void useRelay(const QString& scheme, const SmtpPeer& peer, bool logIn = true) {
        settings = {QStringLiteral("me@example.com"), scheme + peer.server->address(),
                    logIn ? kUser : QString(), logIn ? kPassword : QString()};
    }
    int send(const QByteArray& body, const QString& subject = QStringLiteral("s")) {
        return t.SendMail(QStringLiteral("you@example.com"), subject, body);
    }

    QTemporaryDir work;
    Transfers t;
    EmailSettings settings;
};

QList<QByteArray> headerLines(const QByteArray& data) {
    return data.left(data.indexOf("\r\n\r\n")).split('\n');
}

TEST_F(MailTlsTest, StartTlsWithLogInDeliversTheMessageByteForByte) {
    SmtpPeer peer(trustedServer());
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    useRelay(QStringLiteral("submission://"), peer);
    const QString subject = QStringLiteral("Caf\u00e9 menu \u2014 d\u00e9j\u00e0 vu, "
                                           "a subject long enough to need three encoded words");
    const QByteArray body = "Gr\xc3\xbc\xc3\x9f" "e\r\n.leading dot\nbare LF line\r\n\r\n..two\rend";
    ASSERT_EQ(send(body, subject), 0) << t.lastMailError().toStdString();
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    const auto& m = messages[0];
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.login, kUser);
    EXPECT_EQ(m.from, "me@example.com");
    EXPECT_EQ(m.rcpt, QList<QByteArray>{"you@example.com"});
    const QList<QByteArray> headers = headerLines(m.data);
    for (const char* h : {"MIME-Version: 1.0\r", "Content-Type: text/plain; charset=utf-8\r",
                          "Content-Transfer-Encoding: 8bit\r", "From: me@example.com\r",
                          "To: you@example.com\r"})
        EXPECT_TRUE(headers.contains(h)) << h;
    bool messageId = false;
    for (const QByteArray& h : headers)
        if (h.startsWith("Message-ID: <") && h.endsWith("@example.com>\r")) messageId = true;
    EXPECT_TRUE(messageId);
    // The subject as encoded words on folded lines, each short enough, and decoded intact.
    const qsizetype s = m.data.indexOf("\r\nSubject: ") + 2;
    const QByteArray subjectField = m.data.mid(s, m.data.indexOf("\r\n", s) - s);
    EXPECT_TRUE(subjectField.startsWith("Subject: =?UTF-8?B?")) << subjectField.toStdString();
    EXPECT_TRUE(m.data.contains("?=\r\n =?UTF-8?B?"));
    for (const QByteArray& line : m.data.left(m.data.indexOf("\r\n\r\n")).split('\n'))
        EXPECT_LE(line.size(), 77) << line.toStdString();
    EXPECT_EQ(m.subject, subject);
    // Every line ended by CR LF; the dots came back unstuffed.
    EXPECT_EQ(m.data.count('\n'), m.data.count("\r\n"));
    EXPECT_EQ(m.data.count('\r'), m.data.count("\r\n"));
    EXPECT_EQ(m.data.mid(m.data.indexOf("\r\n\r\n") + 4),
              "Gr\xc3\xbc\xc3\x9f" "e\r\n.leading dot\r\nbare LF line\r\n\r\n..two\r\nend\r\n");
    // The log-in went only after TLS was up.
    const QByteArray received = peer.received();
    EXPECT_LT(received.indexOf("STARTTLS"), received.indexOf("AUTH"));
    EXPECT_GE(received.indexOf("STARTTLS"), 0);
}

TEST_F(MailTlsTest, ImplicitTlsDeliversWithTheLogIn) {
    SmtpPeer peer(trustedServer(true));
    ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
    useRelay(QStringLiteral("smtps://"), peer);
    ASSERT_EQ(send("over TLS"), 0) << t.lastMailError().toStdString();
    ASSERT_EQ(peer.messages().size(), 1);
    EXPECT_EQ(peer.messages()[0].login, kUser);
    EXPECT_FALSE(peer.received().contains("STARTTLS"));
}

TEST_F(MailTlsTest, SmtpFormUsesStartTlsWhenOfferedAndGoesClearWhenNot) {
    const TestCertificates& c = TestCertificates::get();
    SmtpPeer tls({QStringLiteral("--cert"), c.cert, QStringLiteral("--key"), c.key});
    SmtpPeer clear;
    ASSERT_TRUE(tls.server->started() && clear.server->started());
    useRelay(QStringLiteral("smtp://"), tls, false);
    ASSERT_EQ(send("one"), 0) << t.lastMailError().toStdString();
    useRelay(QStringLiteral("smtp://"), clear, false);
    ASSERT_EQ(send("two"), 0) << t.lastMailError().toStdString();
    ASSERT_EQ(tls.messages().size(), 1);
    ASSERT_EQ(clear.messages().size(), 1);
    EXPECT_TRUE(tls.messages()[0].tls);
    EXPECT_FALSE(clear.messages()[0].tls);
}

// Each refusal: its own number and words, no message delivered, and where the server's
// identity or TLS was missing, neither the log-in nor the message reached it.
TEST_F(MailTlsTest, EachRefusalHasItsOwnMessageAndSendsNothingItShouldNot) {
    const TestCertificates& c = TestCertificates::get();
    const struct {
        const char* why;
        QStringList server;
        QString scheme;
        QString password;
        int code;
        QString words;
        bool noCommandsAfterTls;  // nothing but EHLO/STARTTLS (and QUIT) arrived
    } cases[] = {
        {"wrong password", trustedServer(), QStringLiteral("submission://"),
         QStringLiteral("wrong"), 20067, QStringLiteral("refused the log-in of alice"), false},
        {"submission form, server without STARTTLS", {}, QStringLiteral("submission://"),
         kPassword, 20064, QStringLiteral("does not offer STARTTLS, which the submission port"),
         true},
        {"smtp form with a log-in, server without STARTTLS", {}, QStringLiteral("smtp://"),
         kPassword, 20064, QStringLiteral("the log-in would go over a clear connection"), true},
        {"certificate nobody trusts", tlsServer(c.selfSignedCert, c.selfSignedKey),
         QStringLiteral("submission://"), kPassword, 20060,
         QStringLiteral("could not be verified"), true},
        {"certificate for another name", tlsServer(c.otherNameCert, c.otherNameKey),
         QStringLiteral("submission://"), kPassword, 20060,
         QStringLiteral("could not be verified"), true},
        {"implicit TLS, certificate nobody trusts",
         tlsServer(c.selfSignedCert, c.selfSignedKey, true), QStringLiteral("smtps://"),
         kPassword, 20060, QStringLiteral("could not be verified"), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        SmtpPeer peer(k.server);
        ASSERT_TRUE(peer.server->started()) << peer.server->errors().toStdString();
        useRelay(k.scheme, peer);
        settings.password = k.password;
        EXPECT_EQ(send("secret body"), k.code);
        EXPECT_TRUE(t.lastMailError().contains(k.words)) << t.lastMailError().toStdString();
        EXPECT_TRUE(peer.messages().isEmpty());
        const QByteArray received = peer.received();
        EXPECT_FALSE(received.contains(kPassword.toUtf8().toBase64()));
        EXPECT_FALSE(received.contains("secret body"));
        if (k.noCommandsAfterTls) {
            for (const char* verb : {"AUTH", "MAIL", "RCPT", "DATA"})
                EXPECT_FALSE(received.contains(verb)) << verb << "\n" << received.toStdString();
        }
    }
}

TEST_F(MailTlsTest, ALogInIsNeverSentOverAClearRelay) {
    SmtpPeer clear;
    ASSERT_TRUE(clear.server->started());
    useRelay(QString(), clear);
    EXPECT_EQ(send("b"), componenterror::LogInNeedsTls);
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("never sent over a clear connection")))
        << t.lastMailError().toStdString();
    EXPECT_EQ(clear.connections(), 0);
}

TEST_F(MailTlsTest, ARefusedRecipientAndAMissingLogInAreNamed) {
    const TestCertificates& c = TestCertificates::get();
    SmtpPeer refusing({QStringLiteral("--cert"), c.cert, QStringLiteral("--key"), c.key,
                       QStringLiteral("--refuse-rcpt"), QStringLiteral("you@example.com")});
    SmtpPeer needsLogIn(trustedServer());
    ASSERT_TRUE(refusing.server->started() && needsLogIn.server->started());
    useRelay(QStringLiteral("submission://"), refusing, false);
    EXPECT_GT(send("b"), 1);
    EXPECT_TRUE(t.lastMailError().contains(QStringLiteral("refused the recipient")))
        << t.lastMailError().toStdString();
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
    for (int i = 0; i < 2000; i += 97) longLine[i] = '=';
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
        {"998 bytes still go as they are", true, QByteArray(998, 'y') + "\r\nz", "8bit",
         "utf-8"},
        {"no 8BITMIME", false, "Gr\xc3\xbc\xc3\x9f" "e\r\n.dot", "quoted-printable", "utf-8"},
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
        EXPECT_TRUE(headers.contains("Content-Type: text/plain; charset=" + k.charset + "\r"));
        QByteArray expected = k.body;
        if (!expected.endsWith("\r\n")) expected += "\r\n";
        EXPECT_EQ(m.body, expected);
        const QByteArray wire = m.data.mid(m.data.indexOf("\r\n\r\n") + 4);
        for (const QByteArray& line : wire.split('\n'))
            EXPECT_LE(line.size(), k.encoding == "8bit" ? 999 : 77);
    }
}

TEST_F(MailTlsTest, ATenMegabyteBodyGoesThroughStartTls) {
    SmtpPeer peer(trustedServer());
    ASSERT_TRUE(peer.server->started());
    useRelay(QStringLiteral("submission://"), peer);
    QByteArray body;
    const QByteArray line = "A line of the large document, with a dot after it.\r\n.\r\n";
    while (body.size() < 10 * 1024 * 1024) body += line;
    ASSERT_EQ(send(body), 0) << t.lastMailError().toStdString();
    const auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].data.mid(messages[0].data.indexOf("\r\n\r\n") + 4), body);
}

}  // namespace
