// The mail message as it goes over the wire, and the relay setting's forms.
#include <gtest/gtest.h>

#include <QList>

#include "mail_relay.h"
#include "mime_message.h"

namespace {

// What a mail reader gets back from quoted-printable.
QByteArray decodeQuotedPrintable(const QByteArray& qp) {
    QByteArray out;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        // An equals sign starts either a soft break, which vanishes, or two hex digits: "=3D"
        // becomes byte 0x3D, the equals sign itself. Both forms are three characters long, so i
        // moves on by 2 and the loop adds the last step.
        if (qp[i] != '=') {
            out += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

QByteArray fromBase64Words(const QByteArray& header) {
    QByteArray out;
    // A folded header has one encoded word per line. Splitting at LF leaves the CR and the leading
    // blank of the fold, and trimmed() removes both.
    for (QByteArray word : header.split('\n')) {
        word = word.trimmed();
        EXPECT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        // The opening "=?UTF-8?B?" is 10 characters and the closing "?=" is 2, hence size - 12
        // from position 10. Bytes cut in the middle of a character would not survive the UTF-8
        // round trip below.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Each word holds whole characters.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << word.toStdString();
        out += bytes;
    }
    return out;
}

TEST(MailMessage, QuotedPrintableKeepsTheTextAndItsLineLimits) {
    // In the case of 74 x's, a first escape would end at column 77, past the limit of 76. The
    // break therefore comes before it: 74 characters and the "=" make 75, and the three escapes
    // move to the next line whole. The cases with an empty expected value are long ones, where the
    // limits matter more than the exact break positions.
    const struct {
        const char* why;
        QByteArray text;
        QByteArray expected;  // empty: only the round trip and the limits are checked
    } cases[] = {
        {"plain text stays", "Hello, world!\r\nline 2", "Hello, world!\r\nline 2"},
        {"equals sign", "a=b", "a=3Db"},
        {"blank before a line end", "end \r\nnext\t\r\n", "end=20\r\nnext=09\r\n"},
        {"blank inside a line", "a b", "a b"},
        {"8-bit bytes", "caf\xc3\xa9 \xff", "caf=C3=A9 =FF"},
        {"NUL and control bytes", QByteArray("a\0b\x1b", 4), "a=00b=1B"},
        {"empty lines", "\r\n\r\n", "\r\n\r\n"},
        {"a soft break keeps lines at 76", QByteArray(200, 'x'), QByteArray()},
        {"an escape is never split by a soft break", QByteArray(74, 'x') + "\xe9\xe9\xe9",
         QByteArray(74, 'x') + "=\r\n=E9=E9=E9"},
        {"long line of escapes", QByteArray(500, '\xe9') + "\r\n" + QByteArray(3000, '='),
         QByteArray()},
        {"a dot at a line start stays (the transfer stuffs it)", ".\r\n..x", ".\r\n..x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray qp = mime::quotedPrintable(c.text);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(qp, c.expected);
        }
        // Checked for every case, also where the exact output is given, so a wrong expected value
        // in the table cannot hide a loss of text.
        EXPECT_EQ(decodeQuotedPrintable(qp), c.text);
        // Splitting at LF leaves the CR on a line, hence 77 and not 76. A blank directly before
        // the CR may be lost in transport, which is why "end \r\n" has to become "end=20\r\n".
        for (const QByteArray& line : qp.split('\n')) {
            EXPECT_LE(line.size(), 77) << line.toStdString();  // 76 and the CR
            EXPECT_FALSE(line.endsWith(" \r") || line.endsWith("\t\r"));
        }
    }
}

TEST(MailMessage, Only998ByteLinesAndNoNulGoAs8Bit) {
    // The limit applies to a line without its CR LF. Two lines of 998 bytes pass although the text
    // is 1998 bytes long, and one long line is enough to require encoding wherever it stands, the
    // last line without a line break included. A NUL requires it at any length.
    const struct {
        const char* why;
        QByteArray text;
        bool encode;
    } cases[] = {
        {"998 bytes", QByteArray(998, 'a'), false},
        {"999 bytes", QByteArray(999, 'a'), true},
        {"long last line after short ones", "a\r\nb\r\n" + QByteArray(1200, 'c'), true},
        {"long first line", QByteArray(1200, 'c') + "\r\nb", true},
        {"998 then 998", QByteArray(998, 'a') + "\r\n" + QByteArray(998, 'b'), false},
        {"a NUL", QByteArray("a\0b", 3), true},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(mime::needsEncoding(c.text), c.encode) << c.why;
}

TEST(MailMessage, ASubjectOutsideAsciiBecomesEncodedWords) {
    // The repeated group is 2 + 3 + 4 bytes and a blank, 10 bytes, so 20 of them make 200 bytes
    // and force several words with many chances to cut a character. Plain ASCII that looks like an
    // encoded word must be encoded too, or a mail reader would decode it into something else.
    const struct {
        const char* why;
        QString subject;
        bool encoded;
    } cases[] = {
        {"plain ASCII", QStringLiteral("Weekly report"), false},
        {"accented", QStringLiteral("Caf\u00e9"), true},
        {"looks like an encoded word", QStringLiteral("=?UTF-8?B?SGk=?="), true},
        {"long, with characters of 2, 3 and 4 bytes",
         QString(QStringLiteral("\u00e9\u20ac\U0001F600 ")).repeated(20), true},
        {"line breaks dropped first", QStringLiteral("Hi\r\nBcc: x@y\u00e9"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray header = mime::subjectHeader(c.subject);
        // The subject is compared after oneLine, because line breaks are removed before encoding;
        // otherwise "Hi\r\nBcc:" would start a header of its own.
        const QString expected = mime::oneLine(c.subject);
        if (!c.encoded) {
            EXPECT_EQ(header, expected.toUtf8());
            continue;
        }
        EXPECT_EQ(QString::fromUtf8(fromBase64Words(header)), expected);
        const QList<QByteArray> lines = header.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // "Subject: " before the first; every other line is a fold (CR LF, blank).
            EXPECT_LE(lines[i].size() + (i == 0 ? 9 : 0), 77);
            if (i > 0) {
                EXPECT_TRUE(lines[i].startsWith(' '));
            }
            // The last line is left out, since the header value comes without a closing CR LF.
            if (i + 1 < lines.size()) {
                EXPECT_TRUE(lines[i].endsWith('\r'));
            }
        }
    }
}

TEST(MailMessage, DisplayNamesOutsideAsciiAreEncodedAndAddressesKept) {
    // Only the display name is encoded, its quotes dropped, while the part in angle brackets stays
    // readable. In an address without a name, letters outside ASCII stay as UTF-8 bytes. One
    // literal is split before its "e" because a hex escape takes in every hex digit that follows
    // it.
    const struct {
        const char* why;
        QString value;
        QByteArray expected;
    } cases[] = {
        {"bare address", QStringLiteral("you@example.com"), "you@example.com"},
        {"ASCII name", QStringLiteral("Pat Doe <pat@example.org>"), "Pat Doe <pat@example.org>"},
        {"accented name", QStringLiteral("J\u00f6rg <j@example.org>"),
         "=?UTF-8?B?" + QByteArray("J\xc3\xb6rg").toBase64() + "?= <j@example.org>"},
        {"quoted name among two", QStringLiteral("\"Ren\u00e9e\" <r@example.org>, b@example.org"),
         "=?UTF-8?B?" +
             QByteArray("Ren\xc3\xa9"
                        "e")
                 .toBase64() +
             "?= <r@example.org>, b@example.org"},
        {"an address outside ASCII stays", QStringLiteral("j\u00f6rg@example.org"),
         "j\xc3\xb6rg@example.org"},
    };
    for (const auto& c : cases) EXPECT_EQ(mime::addressHeader(c.value), c.expected) << c.why;
}

TEST(MailMessage, TheCharsetFollowsTheBodyAndTheBytesStay) {
    // The charset is utf-8 only when the whole body is valid UTF-8, which plain ASCII also is. One
    // bad sequence makes it unknown-8bit: ED A0 80 would be the surrogate U+D800, and F4 90 80 80
    // would be U+110000, just past the last code point.
    const struct {
        const char* why;
        QByteArray body;
        const char* charset;
    } cases[] = {
        {"ASCII", "plain", "utf-8"},
        {"UTF-8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xf0\x9f\x98\x80",
         "utf-8"},
        {"Latin-1", "caf\xe9", "unknown-8bit"},
        {"cut-off sequence at the end", "caf\xc3", "unknown-8bit"},
        {"overlong form", "\xc0\xaf", "unknown-8bit"},
        {"surrogate", "\xed\xa0\x80", "unknown-8bit"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "unknown-8bit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray m = mime::compose(QStringLiteral("me@example.com"),
                                           QStringLiteral("you@example.com"), "s", c.body, true);
        EXPECT_TRUE(
            m.contains(QByteArray("\r\nContent-Type: text/plain; charset=") + c.charset + "\r\n"));
        // The body follows the empty line unchanged, even when it is not valid UTF-8.
        EXPECT_TRUE(m.endsWith("\r\n\r\n" + c.body));
        EXPECT_TRUE(m.contains("\r\nContent-Transfer-Encoding: 8bit\r\n"));
    }
}

TEST(MailMessage, MessageIdsAreNewEachTimeAndNameTheSendersDomain) {
    // Both calls use the same address, once with a display name, so the two results can differ
    // only in the part before the domain.
    const QByteArray a = mime::messageId(QStringLiteral("Pat <pat@example.org>"));
    const QByteArray b = mime::messageId(QStringLiteral("pat@example.org"));
    EXPECT_TRUE(a.startsWith('<') && a.endsWith("@example.org>")) << a.toStdString();
    EXPECT_NE(a, b);
    // Without an @ there is no domain to take, so a fixed one stands in.
    EXPECT_TRUE(mime::messageId(QStringLiteral("no domain")).endsWith("@vanto.invalid>"));
}

TEST(MailRelaySetting, EveryFormGivesItsPortAndSecurity) {
    using S = MailRelay::Security;
    const struct {
        const char* text;
        QString host;
        int port;
        S security;
        QByteArray url;
    } cases[] = {
        {"mail.example.org", "mail.example.org", 25, S::Clear, "smtp://mail.example.org:25/"},
        {" mail.example.org:2525 ", "mail.example.org", 2525, S::Clear,
         "smtp://mail.example.org:2525/"},
        {"smtp://mail.example.org", "mail.example.org", 25, S::StartTlsOffered,
         "smtp://mail.example.org:25/"},
        {"SMTP://mail.example.org:26/", "mail.example.org", 26, S::StartTlsOffered,
         "smtp://mail.example.org:26/"},
        {"submission://smtp.example.org", "smtp.example.org", 587, S::StartTlsRequired,
         "smtp://smtp.example.org:587/"},
        {"submission://smtp.example.org:2587", "smtp.example.org", 2587, S::StartTlsRequired,
         "smtp://smtp.example.org:2587/"},
        {"smtps://smtp.example.org", "smtp.example.org", 465, S::ImplicitTls,
         "smtps://smtp.example.org:465/"},
        {"smtps://[::1]:4650", "[::1]", 4650, S::ImplicitTls, "smtps://[::1]:4650/"},
        {"[::1]", "[::1]", 25, S::Clear, "smtp://[::1]:25/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MailRelay r = MailRelay::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(r.host, c.host);
        EXPECT_EQ(r.port, c.port);
        EXPECT_EQ(r.security, c.security);
        EXPECT_EQ(r.url(), c.url);
    }
    // A lone closing slash is accepted above, but here a path, a user name, a blank, an empty
    // host, an unknown scheme, a port above 65535 and a port that is not a number each throw.
    for (const char* bad : {"ftp://host", "submission://", "smtp://host/path", "host name",
                            "smtp://user@host", "host:99999", "smtps://host:port", ""}) {
        EXPECT_THROW(MailRelay::parse(QString::fromLatin1(bad)), ComponentError) << bad;
    }
}

TEST(MailRelaySetting, TheDescriptionNamesServerSecurityAndLogIn) {
    const struct {
        const char* relay;
        QString user;
        QString shown;
    } cases[] = {
        {"mail.example.org", {}, "Server: mail.example.org:25 without encryption, no log-in"},
        {"smtp://mail.example.org",
         {},
         "Server: mail.example.org:25 over STARTTLS if offered, no log-in"},
        {"smtp://mail.example.org", "pat",
         "Server: mail.example.org:25 over STARTTLS, log-in as pat"},
        {"submission://smtp.example.org", "pat",
         "Server: smtp.example.org:587 over STARTTLS, log-in as pat"},
        {"smtps://smtp.example.org", {}, "Server: smtp.example.org:465 over TLS, no log-in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailRelay::parse(QString::fromLatin1(c.relay)).describe(c.user), c.shown)
            << c.relay;
}

}  // namespace
