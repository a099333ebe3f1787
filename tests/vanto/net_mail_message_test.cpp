// The mail message as it goes over the wire, and the relay setting's forms; long headers and
// pages sent through the SMTP peer and read back with Python's mail parser.
#include <gtest/gtest.h>

#include <QList>
#include <QTemporaryDir>

#include "mail_account.h"
#include "mail_relay.h"
#include "mime_message.h"
#include "smtp.h"
#include "support/net_peer.h"
#include "transfers.h"

namespace {

// What a mail reader gets back from quoted-printable.
QByteArray decodeQuotedPrintable(const QByteArray& qp) {
    // Works byte by byte: in "a=3Db" the '=' at index 1 takes "3D" as hex 0x3D, which is '=', and
    // the loop goes on at 'b'. An '=' right before CR LF is a soft break and adds nothing, while a
    // CR LF without the '=' is copied as part of the text.
    QByteArray out;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            out += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            // Two here and one from the loop's ++i pass the three bytes of "=\r\n".
            i += 2;
        } else {
            // No ok flag is passed to toInt, so a pair that is not hex gives 0. A broken escape
            // then shows up as a NUL byte that makes the round-trip comparison fail.
            out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

// Undoes a folded run of encoded words, one word to a line, and returns the joined bytes. A line
// that is empty or holds anything but a single word fails the check, so the caller must cut off
// the field name first.
QByteArray fromBase64Words(const QByteArray& header) {
    QByteArray out;
    for (QByteArray word : header.split('\n')) {
        // Takes off the CR that split('\n') leaves at the end and the blank that marks the fold.
        // Neither belongs to the text, since white space between two encoded words is dropped by a
        // reader.
        word = word.trimmed();
        EXPECT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        // The prefix "=?UTF-8?B?" is 10 characters and the "?=" at the end 2, hence 10 and size -
        // 12.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Each word holds whole characters.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << word.toStdString();
        // Joined bytes would decode well even if a character were split between two words. That is
        // why each word is checked by itself above: a cut sequence would become U+FFFD and no
        // longer match its own bytes.
        out += bytes;
    }
    return out;
}

// Each text must survive the round trip and keep the line rules, and most cases also name the
// exact output. In the case with 74 x, a first "=E9" would bring the line to 77 characters, so the
// soft break comes before it and the three escapes start the next line.
TEST(MailMessage, QuotedPrintableKeepsTheTextAndItsLineLimits) {
    const struct {
        const char* why;
        // A text with a NUL is built with its length, as the constructor from a plain C string
        // would stop at the NUL.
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
        // Checked for every case, so the two long ones without an expected output are still
        // compared in full after decoding.
        EXPECT_EQ(decodeQuotedPrintable(qp), c.text);
        for (const QByteArray& line : qp.split('\n')) {
            EXPECT_LE(line.size(), 77) << line.toStdString();  // 76 and the CR
            // A blank or tab before a line end may be stripped on the way, so it has to leave as
            // =20 or =09. After the split such a line would end in the blank and the CR.
            EXPECT_FALSE(line.endsWith(" \r") || line.endsWith("\t\r"));
        }
    }
}

// The limit counts a line without its CR LF and applies to each line separately: two lines of 998
// bytes pass although the text is 1,998 bytes long. The long line is tried in first and in last
// place, because the last one has no line end to close its count.
TEST(MailMessage, Only998ByteLinesAndNoNulGoAs8Bit) {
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

// A field's lines: none past 78 characters, each after the first a fold (CR LF, blank).
void expectFolded(const QByteArray& field, qsizetype longestWord = 0) {
    // Splitting at LF leaves the CR on each line but the last. It is checked and cut off below
    // before the length is measured.
    const QList<QByteArray> lines = field.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
            line.chop(1);
        }
        // A word that cannot be broken may make its line longer than 78, and the 1 is for the
        // blank that starts a folded line. With longestWord at 0 the limit is 78; with 100 it
        // would be 101.
        EXPECT_LE(line.size(), std::max<qsizetype>(78, longestWord + 1)) << line.toStdString();
        if (i > 0) {
            // A folded line without the leading blank would be read as a new field. One of blanks
            // alone could be taken for the empty line that ends the header.
            EXPECT_TRUE(line.startsWith(' ') && !line.trimmed().isEmpty()) << line.toStdString();
        }
    }
}

// The field's value as a reader unfolds it.
QByteArray unfolded(QByteArray field) {
    // Only the CR LF goes; the blank after it is part of the value. "Weekly\r\n report" becomes
    // "Weekly report", so a fold that added or ate a blank would show in the comparison.
    field.replace("\r\n", "");
    // Skips the colon and the one blank after it. This also fits a value that starts on the second
    // line, as the blank of the fold then stands right after the colon.
    return field.mid(field.indexOf(':') + 2);
}

// A subject goes as plain text where folding at its blanks is enough, and as encoded words
// otherwise. The border is a word of 77 characters: "Subject: " and 77 make 86, too long for the
// first line, but the fold's blank and 77 make exactly 78. Text that already looks like an encoded
// word must be encoded as well, or the reader would decode it into something else.
TEST(MailMessage, TheSubjectIsFoldedAtBlanksOrElseBecomesEncodedWords) {
    QString words;
    // The numbers make each word different, so a word lost or swapped at a fold is noticed.
    for (int i = 0; words.size() < 2000; ++i) words += QStringLiteral("word%1 ").arg(i);
    const struct {
        const char* why;
        QString subject;
        bool encoded;
    } cases[] = {
        {"plain ASCII", QStringLiteral("Weekly report"), false},
        {"2,000 characters of words", words, false},
        {"blanks in a row stay",
         QStringLiteral("a  b ") + QString(70, QLatin1Char('c')) + QStringLiteral("  d"), false},
        {"77 characters without a blank still fit on a line", QString(77, QLatin1Char('x')), false},
        {"a word too long for any line", QString(2000, QLatin1Char('x')), true},
        {"accented", QStringLiteral("Caf\u00e9"), true},
        {"looks like an encoded word", QStringLiteral("=?UTF-8?B?SGk=?="), true},
        {"long, with characters of 2, 3 and 4 bytes",
         QString(QStringLiteral("\u00e9\u20ac\U0001F600 ")).repeated(200), true},
        {"line breaks dropped first", QStringLiteral("Hi\r\nBcc: x@y\u00e9"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray field = mime::subjectField(c.subject);
        ASSERT_TRUE(field.startsWith("Subject:"));
        expectFolded(field);
        // The line breaks have to be gone before the field is built. Otherwise the "Bcc:" in the
        // last case would start a header field of its own.
        const QString expected = mime::oneLine(c.subject);
        if (c.encoded) {
            // Drops the 8 characters of "Subject:". The first encoded word must stand on that same
            // line, since a fold right after the colon would give an empty piece, which
            // fromBase64Words refuses.
            EXPECT_EQ(QString::fromUtf8(fromBase64Words(field.mid(8))), expected);
        } else {
            // Encoded words are not decoded here, so a plain subject that was encoded without need
            // fails too.
            EXPECT_EQ(QString::fromUtf8(unfolded(field)), expected);
        }
    }
}

// Two jobs are checked together: the list is split into entries and written again with ", "
// between them, and a display name outside ASCII is encoded without its quotes. The address itself
// is not encoded even when it is outside ASCII, as an encoded word is not allowed inside an
// address.
TEST(MailMessage, AddressListsAreFoldedBetweenAddressesAndNamesOutsideAsciiEncoded) {
    const QByteArray jorg = "=?UTF-8?B?" + QByteArray("J\xc3\xb6rg").toBase64() + "?=";
    const struct {
        const char* why;
        QString value;
        // In the case of the moved entry the first line is "To: " (4), 50 letters and
        // "@example.org," (13), together 67. The second entry with its blank needs 26 more, which
        // would make 93, so it goes whole to the next line.
        QByteArray expected;
    } cases[] = {
        {"bare address", QStringLiteral("you@example.com"), "To: you@example.com"},
        {"ASCII name", QStringLiteral("Pat Doe <pat@example.org>"),
         "To: Pat Doe <pat@example.org>"},
        {"accented name", QStringLiteral("J\u00f6rg <j@example.org>"),
         "To: " + jorg + " <j@example.org>"},
        {"quoted name among two", QStringLiteral("\"J\u00f6rg\" <j@example.org>, b@example.org"),
         "To: " + jorg + " <j@example.org>, b@example.org"},
        {"an address outside ASCII stays", QStringLiteral("j\u00f6rg@example.org"),
         "To: j\xc3\xb6rg@example.org"},
        {"semicolons and blanks become one list", QStringLiteral(" a@x.org;b@x.org ,, c@x.org;"),
         "To: a@x.org, b@x.org, c@x.org"},
        {"a comma or semicolon inside quotes or brackets is the name's",
         QStringLiteral("\"Doe, Pat; Jr\" <pat@x.org>, <odd,one@x.org>"),
         "To: \"Doe, Pat; Jr\" <pat@x.org>, <odd,one@x.org>"},
        {"an entry is moved whole to the next line",
         QString(QStringLiteral("%1@example.org, ").arg(QString(50, QLatin1Char('a')))) +
             QStringLiteral("Pat Doe <pat@example.org>"),
         "To: " + QByteArray(50, 'a') + "@example.org,\r\n Pat Doe <pat@example.org>"},
    };
    for (const auto& c : cases) EXPECT_EQ(mime::addressField("To", c.value), c.expected) << c.why;

    // Fifty recipients: every line ends after a whole address.
    QStringList all;
    // Every third entry from 0 on, 17 of the 50, has a name to encode; the other 33 are bare
    // addresses. Both kinds are mixed so that folds fall after either.
    for (int i = 0; i < 50; ++i)
        all << (i % 3 ? QStringLiteral("friend.number.%1@example.org").arg(i)
                      : QStringLiteral("Fr\u00e4nd %1 <f%1@example.org>").arg(i));
    // Joined without a blank after the comma, so the blanks in the field come from addressField.
    const QByteArray field = mime::addressField("To", all.join(QLatin1Char(',')));
    expectFolded(field);
    const QList<QByteArray> lines = field.split('\n');
    // The shortest entries are 27 characters, so three with their commas do not fit into 78. With
    // two to a line at most there must be 25 lines or more.
    EXPECT_GT(lines.size(), 20);
    // The last line is left out, as no comma follows the last address.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(">,\r") || lines[i].endsWith("org,\r"))
            << lines[i].toStdString();
    // Each entry read alone gives the expected envelope, and the whole list must then give the
    // same addresses in the same order. It is joined with semicolons this time, so that both
    // separators are covered.
    QList<QByteArray> bare;
    for (const QString& a : all) bare << SMTP::addresses(a);
    EXPECT_EQ(SMTP::addresses(all.join(QLatin1Char(';'))), bare);
    // The envelope takes the same entries: a quoted comma is part of a name.
    EXPECT_EQ(SMTP::addresses(QStringLiteral("\"Doe, Pat\" <pat@x.org>; b@x.org")),
              (QList<QByteArray>{"pat@x.org", "b@x.org"}));
}

// ASCII counts as UTF-8, and bytes that are not strictly valid UTF-8 are labelled unknown-8bit
// instead of being converted. The last three cases are ones a loose decoder would accept: C0 AF is
// a two-byte form of '/', ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000.
TEST(MailMessage, TheCharsetFollowsTheBodyAndTheBytesStay) {
    const struct {
        const char* why;
        // A literal is split where a hex escape is followed by a letter such as 'e', because the
        // compiler would otherwise read that letter as another digit of the escape.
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
        // The last argument allows 8-bit content. With false the bodies outside ASCII would be
        // encoded and the check on the final bytes could not hold.
        const QByteArray m = mime::compose(QStringLiteral("me@example.com"),
                                           QStringLiteral("you@example.com"), "s", c.body, true);
        EXPECT_TRUE(
            m.contains(QByteArray("\r\nContent-Type: text/plain; charset=") + c.charset + "\r\n"));
        // The body must be the very end of the message: compose adds no closing CR LF to a body
        // that lacks one.
        EXPECT_TRUE(m.endsWith("\r\n\r\n" + c.body));
        EXPECT_TRUE(m.contains("\r\nContent-Transfer-Encoding: 8bit\r\n"));
    }
}

// The doctype or html tag counts only at the start, after blanks or a byte order mark, while a
// body tag counts anywhere. The tag name has to end there: "<body" at the end of the data is one,
// "<bodyguard>" is not. Upper and lower case make no difference.
TEST(MailPage, APageIsKnownByItsStartOrItsBodyTag) {
    const struct {
        QByteArray body;
        bool page;
    } cases[] = {
        {"<!DOCTYPE html>\r\n<p>x", true},
        {"<!doctype html>", true},
        {" \t\r\n<html>", true},
        {"<HTML LANG=sv>", true},
        {"\xef\xbb\xbf<html>", true},
        {"notes\r\n<BODY BGCOLOR=\"white\">text", true},
        {"<p>a fragment</p><body>", true},
        {"<body", true},
        {"<bodyguard> is not a body", false},
        {"text first <html>", false},
        {"<h1>Heading</h1>\r\n<p>fragment</p>", false},
        {"plain text", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mime::isHtmlPage(c.body), c.page) << c.body.toStdString();
}

// The name comes back in lower case, from a charset attribute or from the content of a
// content-type meta tag; other meta tags are passed over. A value with anything that does not
// belong in a name gives an empty result, not a shortened one. The name goes into a Content-Type
// field, where a line break would begin another field.
TEST(MailPage, TheCharsetComesFromTheMetaTagAndOnlyAsAName) {
    const struct {
        QByteArray page;
        QByteArray charset;
    } cases[] = {
        {"<html><head><meta charset=\"ISO-8859-1\"></head>", "iso-8859-1"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">", "utf-8"},
        {"<meta content='text/html;charset=windows-1252' http-equiv=content-type>", "windows-1252"},
        {"<meta\tcharset=koi8-r>", "koi8-r"},
        {"<meta name=\"viewport\" content=\"width=device-width\">\r\n<meta charset=utf-8>",
         "utf-8"},
        {"<meta name=\"description\" content=\"charset=koi8-r\">", ""},
        {"<meta charset=\"utf-8\r\nBcc: spy@example.com\">", ""},
        {"<meta charset=\"utf-8; x=y\">", ""},
        {"<metadata charset=utf-8>", ""},
        {"<html><body>no meta</body></html>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mime::metaCharset(c.page), c.charset) << c.page.toStdString();
}

// Tags vanish without leaving a blank, but the line ends between them stay, so the text keeps the
// page's line layout, including the title's. An ampersand that forms no known entity is copied as
// it stands, and numbers that are no character (0, a surrogate, past U+10FFFF) become U+FFFD.
TEST(MailPage, ThePlainTextHasNoTagsKeepsTheLineEndsAndDecodesEntities) {
    const struct {
        const char* why;
        QByteArray page;
        // A label is not taken literally: under iso-8859-1 the byte 93 gives a curly quote, where
        // strict Latin-1 has a control character. Under a utf-8 label a lone E9 still comes out as
        // the accented letter.
        QByteArray charset;
        QString text;
    } cases[] = {
        {"tags go, line ends stay",
         "<HTML>\r\n<HEAD><TITLE>Home</TITLE></HEAD>\r\n<BODY>\r\n<H1>Hi</H1>\r\n<P>Text "
         "<B>bold</B>.\r\n</BODY>\r\n</HTML>",
         "utf-8", QStringLiteral("\r\nHome\r\n\r\nHi\r\nText bold.\r\n\r\n")},
        {"named and numeric entities",
         "<p>&lt;b&gt; &amp; &quot;q&quot; &eacute;&#233;&#xE9;&#XE9; &nbsp;&euro;&hellip;</p>",
         "utf-8", QStringLiteral("<b> & \"q\" \u00e9\u00e9\u00e9\u00e9 \u00a0\u20ac\u2026")},
        {"what is no entity stays", "<p>AT&T &foo; &#; &amp</p>", "utf-8",
         QStringLiteral("AT&T &foo; &#; &amp")},
        {"a code point that cannot be", "<p>&#0;&#xD800;&#x110000;</p>", "utf-8",
         QStringLiteral("\ufffd\ufffd\ufffd")},
        {"comments, scripts and styles go",
         "<body>a<!-- hidden\r\n--><script type=x>if (a<b) x();</script>b"
         "<STYLE>p{}</STYLE >c</body>",
         "utf-8", QStringLiteral("abc")},
        {"a > inside a quoted value", "<a title=\"1 > 0\" href='x>y'>link</a>", "utf-8",
         QStringLiteral("link")},
        {"a < that starts no tag", "<p>1 < 2 and 3 <= 4</p>", "utf-8",
         QStringLiteral("1 < 2 and 3 <= 4")},
        {"UTF-8 text", "<p>Gr\xc3\xbc\xc3\x9f dich</p>", "utf-8",
         QStringLiteral("Gr\u00fc\u00df dich")},
        {"windows-1252 text", "<p>caf\xe9 \x80</p>", "windows-1252",
         QStringLiteral("caf\u00e9 \u20ac")},
        {"ISO-8859-1 is read as windows-1252", "<p>\x93q\x94</p>", "iso-8859-1",
         QStringLiteral("\u201cq\u201d")},
        {"bytes that are not UTF-8 under a utf-8 label", "<p>caf\xe9</p>", "utf-8",
         QStringLiteral("caf\u00e9")},
    };
    // pageText returns UTF-8 whatever the page's own charset was.
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(mime::pageText(c.page, c.charset)), c.text) << c.why;
}

// A large page is read in pieces cut after line ends; tags, a comment and a script that hold
// line ends of their own stand across the cuts.
TEST(MailPage, ALargePageGivesTheSameTextAsItsPartsReadAlone) {
    // The line end inside the tag matters: a cut may fall between "<a" and "href". Each unit
    // leaves just "t&u" and its line end.
    const QByteArray unit = "<a\nhref=\"q\">t&amp;u</a>\n";
    const QByteArray comment = "<!--" + QByteArray("hidden\n").repeated(60000) + "-->";
    // The '<' in "a<b" must not open a tag, not even in a piece that begins in the middle of the
    // script.
    const QByteArray script =
        "<script>\n" + QByteArray("if (a<b) x();\n").repeated(30000) + "</script>";
    // The text starts with the line end that follows the body tag.
    QByteArray page = "<html><body>\n", text = "\n";
    for (int round = 0; round < 4; ++round) {
        // 20,000 units before the comment and 10,000 after it give the 30,000 text lines added
        // below. The comment and the script add nothing, not even their own line ends.
        page += unit.repeated(20000) + comment + unit.repeated(10000) + script;
        text += QByteArray("t&u\n").repeated(30000);
    }
    // Makes sure that the page stays large enough to be read in pieces if the units are changed.
    // It is now about 6.2 million bytes, against the 2,097,152 asked for here.
    ASSERT_GT(page.size(), 2 << 20);
    EXPECT_EQ(mime::pageText(page, "utf-8"), text);
}

TEST(MailPage, APageGoesAsTextAndHtmlPartsThatHoldNoBoundary) {
    const QByteArray page = "<html><body>\r\n<p>caf\xc3\xa9</p>\r\n</body></html>";
    for (const bool eightBitMime : {true, false}) {
        SCOPED_TRACE(eightBitMime);
        const mime::Message m =
            mime::message(QStringLiteral("me@example.com"), QStringLiteral("you@example.com"), "s",
                          page, eightBitMime);
        const qsizetype at = m.head.indexOf("boundary=\"");
        ASSERT_GT(at, 0);
        // The 10 is the length of boundary=" with its quote, so the name runs from there to the
        // closing quote.
        const QByteArray boundary = m.head.mid(at + 10, m.head.indexOf('"', at + 10) - at - 10);
        EXPECT_TRUE(m.head.contains("\r\nContent-Type: multipart/alternative; boundary=\""));
        // One delimiter before each part and the closing one, which holds the same text with two
        // more dashes. A fourth would mean that the content of a part contains the boundary.
        EXPECT_EQ(m.body.count("--" + boundary), 3);
        EXPECT_TRUE(m.body.endsWith("\r\n--" + boundary + "--\r\n"));
        // The outer header says 8bit only if the parts do. With quoted-printable parts the whole
        // message is ASCII and needs no such label.
        EXPECT_EQ(m.head.contains("\r\nContent-Transfer-Encoding: 8bit\r\n"), eightBitMime);
        EXPECT_EQ(m.body.count(eightBitMime ? "Content-Transfer-Encoding: 8bit"
                                            : "Content-Transfer-Encoding: quoted-printable"),
                  2);
    }
}

// The domain is taken from the address, with or without a display name around it. Two ids made
// right after each other must differ, so the time alone would not be enough to build them.
TEST(MailMessage, MessageIdsAreNewEachTimeAndNameTheSendersDomain) {
    const QByteArray a = mime::messageId(QStringLiteral("Pat <pat@example.org>"));
    const QByteArray b = mime::messageId(QStringLiteral("pat@example.org"));
    EXPECT_TRUE(a.startsWith('<') && a.endsWith("@example.org>")) << a.toStdString();
    EXPECT_NE(a, b);
    // A sender without a domain gets a name under .invalid, a top-level domain reserved so that it
    // can belong to no real host.
    EXPECT_TRUE(mime::messageId(QStringLiteral("no domain")).endsWith("@vanto.invalid>"));
}

// Runs the whole way from SendMail to a relay without TLS or log-in, and compares what a mail
// parser reads there with what was sent.
class MailToPeerTest : public ::testing::Test {
  protected:
    MailToPeerTest() : t(WorkingDir(work.path())) { t.setStallTimeout(10000); }
    // Stands in SetUp because ASSERT needs a function that returns void; a failure here also skips
    // the test body.
    void SetUp() override { ASSERT_TRUE(peer.server->started()); }
    // Sends through SendMail and gives what the relay took.
    SmtpPeer::Message send(const SmtpPeer& to, const QString& recipients, const QString& subject,
                           const QByteArray& body) {
        // The bare address form means a clear connection, and no user is given, so no log-in is
        // tried.
        account.replace({QStringLiteral("me@example.com"), to.server->address()});
        t.setMailAccount(&account);
        // The count tells a new message from an older one. If nothing arrived, the caller gets an
        // empty message and not the one from the case before.
        const qsizetype before = to.messages().size();
        EXPECT_EQ(t.SendMail(recipients, subject, body), 0) << t.lastMailError().toStdString();
        const auto all = to.messages();
        return all.size() > before ? all.last() : SmtpPeer::Message{};
    }

    // The order of the members matters: work comes before the Transfers object, whose constructor
    // reads the path, and account is destroyed only after the object that was given its address.
    QTemporaryDir work;
    MailAccount account;
    Transfers t;
    SmtpPeer peer;
};

TEST_F(MailToPeerTest, LongSubjectsAndFiftyRecipientsAreReadBackExactly) {
    QString words;
    for (int i = 0; words.size() < 2000; ++i) words += QStringLiteral("word%1 ").arg(i);
    // Cuts to exactly 2,000 characters. The loop stops at 2,002, after "word263 ", so the subject
    // ends in "word26" and not in a blank that might get lost.
    words.chop(words.size() - 2000);
    QStringList recipients, rendered;
    QList<QByteArray> bare;
    for (int i = 0; i < 50; ++i) {
        const QString a = QStringLiteral("friend.number.%1@example.org").arg(i);
        // Of the 50 entries 10 have a name to encode, 10 an ASCII name and 30 none.
        const QString entry = i % 5 == 0   ? QStringLiteral("Fr\u00e4nd %1 <%2>").arg(i).arg(a)
                              : i % 5 == 1 ? QStringLiteral("Pat Doe %1 <%2>").arg(i).arg(a)
                                           : a;
        recipients << entry;
        rendered << entry;
        bare << a.toUtf8();
    }
    const struct {
        const char* why;
        // QString counts UTF-16 units. The repeated text of the last case has ten, two of them for
        // the emoji, so 200 copies are exactly 2,000 and left() cuts no pair in half.
        QString subject;
    } cases[] = {
        {"2,000 characters of words", words},
        {"2,000 characters without a blank", QString(2000, QLatin1Char('x'))},
        {"2,000 characters outside ASCII",
         QString(QStringLiteral("Gr\u00fc\u00dfe \u20ac\U0001F600 ")).repeated(200).left(2000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SmtpPeer::Message m =
            send(peer, recipients.join(QStringLiteral(", ")), c.subject, "body");
        EXPECT_EQ(m.subject, c.subject);
        EXPECT_EQ(m.to, rendered.join(QStringLiteral(", ")));
        // The envelope has the bare addresses in the order of the list, without the names that the
        // To field shows.
        EXPECT_EQ(m.rcpt, bare);
        const QByteArray head = m.data.left(m.data.indexOf("\r\n\r\n"));
        for (const QByteArray& line : head.split('\n'))
            EXPECT_LE(line.size(), 79) << line.toStdString();  // 78 and the CR
    }
}

TEST_F(MailToPeerTest, APageGoesAsItsTextAndItsHtmlAndOtherTextsAsBefore) {
    // This relay does not offer 8BITMIME, so the same pages reach it as quoted-printable. The
    // decoded parts must not differ between the two relays.
    SmtpPeer no8bit({QStringLiteral("--no-8bitmime")});
    ASSERT_TRUE(no8bit.server->started());
    const struct {
        const char* why;
        QByteArray page;
        const char* charset;
        QString text;
    } cases[] = {
        {"UTF-8 with its meta tag",
         "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Hem</title></head>\n"
         "<body><p>Hej fr&aring;n G\xc3\xb6teborg &amp; Malm\xc3\xb6</p></body></html>",
         "utf-8", QStringLiteral("\r\nHem\r\nHej fr\u00e5n G\u00f6teborg & Malm\u00f6")},
        {"windows-1252 named by the meta tag",
         "  <HTML>\r\n<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
         "charset=windows-1252\"></HEAD>\r\n<BODY>caf\xe9 \x80 5</BODY>\r\n</HTML>\r\n",
         "windows-1252", QStringLiteral("  \r\n\r\ncaf\u00e9 \u20ac 5\r\n\r\n")},
        {"no meta tag, ASCII", "notes\r\n<body>Text &lt;here&gt;</body>", "utf-8",
         QStringLiteral("notes\r\nText <here>")},
        {"no meta tag, not UTF-8", "<html><body>\xe9t\xe9</body></html>", "windows-1252",
         QStringLiteral("\u00e9t\u00e9")},
    };
    for (const SmtpPeer* relay : {&peer, &no8bit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            const SmtpPeer::Message m =
                send(*relay, QStringLiteral("you@example.com"), QStringLiteral("Page"), c.page);
            EXPECT_EQ(m.type, "multipart/alternative");
            ASSERT_EQ(m.parts.size(), 2);
            // The plain text comes first because the parts of multipart/alternative go from the
            // simplest to the richest, and a reader shows the last one it can handle.
            EXPECT_EQ(m.parts[0].type, "text/plain");
            EXPECT_EQ(m.parts[0].charset, "utf-8");
            EXPECT_EQ(QString::fromUtf8(m.parts[0].body), c.text);
            EXPECT_EQ(m.parts[1].type, "text/html");
            // The name in the meta tag is used if there is one. Without it the page is labelled
            // utf-8 if its bytes are valid UTF-8, and windows-1252 if not.
            EXPECT_EQ(m.parts[1].charset, c.charset);
            // Apart from its line ends the HTML is not changed or converted, so the charset named
            // inside the page still fits its bytes.
            EXPECT_EQ(m.parts[1].body, mime::crlfBody(c.page));
        }
    }
    // A fragment is no page: it goes as plain text, as before.
    const SmtpPeer::Message m = send(peer, QStringLiteral("you@example.com"),
                                     QStringLiteral("Part"), "<h1>Part</h1>\r\n<p>of a page</p>");
    EXPECT_EQ(m.type, "text/plain");
    EXPECT_EQ(m.body, "<h1>Part</h1>\r\n<p>of a page</p>\r\n");
}

// The form decides both the default port and the security; a port that is given replaces the first
// and leaves the second alone.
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
    // A path, a user name, a blank inside the host, an empty host and a port that is no number or
    // above 65535 are refused with an exception, not corrected.
    for (const char* bad : {"ftp://host", "submission://", "smtp://host/path", "host name",
                            "smtp://user@host", "host:99999", "smtps://host:port", ""}) {
        EXPECT_THROW(MailRelay::parse(QString::fromLatin1(bad)), ComponentError) << bad;
    }
}

// With a user the smtp form loses its "if offered": a log-in makes STARTTLS a condition, and the
// description has to say so.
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
