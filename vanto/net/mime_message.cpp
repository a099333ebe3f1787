/*
 * Builds a plain text mail as bytes. message first gives the body CR LF line ends, then decides
 * whether it must go as quoted-printable, and last writes the headers that describe that choice;
 * compose joins the two parts. The order matters, because needsEncoding and quotedPrintable both
 * rely on the line ends crlfBody produces. Sender, recipient and subject texts pass through
 * oneLine before they enter a header.
 */
#include "mime_message.h"

#include <QRandomGenerator>
#include <cstring>

#include "clock.h"

namespace mime {

QString oneLine(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QChar(0));
    return out;
}

namespace {

QByteArray headerText(const QString& s) { return oneLine(s).toUtf8(); }

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut off at the end.
bool validUtf8(const QByteArray& text) {
    const auto* p = reinterpret_cast<const uchar*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: most text is.
        if (n - i >= 8) {
            // memcpy reads the word at any alignment. The mask tests the top bit of all eight
            // bytes, so byte order makes no difference.
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        uchar lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // C0 and C1 are left out because they could only begin overlong forms. The narrowed second
        // bytes below do the rest: E0 80 80 would spell U+0000 in three bytes, ED A0 80 would be
        // the surrogate U+D800, and F4 90 80 80 would be U+110000.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The length is tested first, so a sequence cut off at the end is refused before any byte
        // past the text is read.
        if (n - i < len || p[i + 1] < lo || p[i + 1] > hi) return false;
        for (int k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

QByteArray crlfBody(const QByteArray& body) {
    // Most bodies need no change; finding that out with memchr over the CRs and one count of
    // the LFs keeps a large mail from spending longer here than on the wire.
    const char* p = body.constData();
    const qsizetype n = body.size();
    qsizetype crlf = 0;
    bool bareCr = false;
    // Counts the CR LF pairs and stops at the first CR without an LF. A CR that is the last byte
    // leaves the loop by the break, so cr never passes the end.
    for (const char* cr = p;
         (cr = static_cast<const char*>(std::memchr(cr, '\r', size_t(p + n - cr)))); ++cr) {
        if (cr + 1 == p + n || cr[1] != '\n') {
            bareCr = true;
            break;
        }
        ++crlf;
    }
    // When no CR is bare and there are as many LFs as pairs, every LF belongs to a pair. "a\nb"
    // has one LF and no pair, so it is rewritten below.
    if (!bareCr && body.count('\n') == crlf) return body;
    QByteArray m;
    m.reserve(n + n / 32);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n') continue;
        // Copies the run between two breaks as one block. A CR LF pair is then skipped as a single
        // break, so "a\r\r\nb" gets two breaks: one for the bare CR and one for the pair.
        m.append(p + start, i - start);
        m += "\r\n";
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        start = i + 1;
    }
    m.append(p + start, n - start);
    return m;
}

bool needsEncoding(const QByteArray& text) {
    const char* p = text.constData();
    const qsizetype n = text.size();
    if (std::memchr(p, '\0', size_t(n))) return true;
    // Lines end with CR LF here, so an LF ends each; 998 bytes may stand before its CR.
    const char* start = p;
    const char* end = p + n;
    while (const char* lf =
               static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)))) {
        // The distance includes the CR, so 999 stands for 998 bytes of text. The last line has no
        // CR, and the test after the loop uses 998 itself.
        if (lf - start > 999) return true;
        start = lf + 1;
    }
    return end - start > 998;
}

QByteArray quotedPrintable(const QByteArray& text) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype start = 0;
    // The "<=" gives a text that ends in CR LF one more pass over an empty last line, which sets
    // last and ends the loop without adding a break.
    while (start <= text.size()) {
        qsizetype end = text.indexOf("\r\n", start);
        const bool last = end < 0;
        if (last) end = text.size();
        int column = 0;
        for (qsizetype i = start; i < end; ++i) {
            const uchar c = uchar(text[i]);
            // A blank at the end of a line is escaped, since mail systems may strip it: "a "
            // becomes "a=20". A blank elsewhere stays readable.
            const bool plain =
                (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && i + 1 < end);
            // An escape takes three columns and is never split: at column 73 it would reach 76, so
            // a soft break comes first.
            const int width = plain ? 1 : 3;
            // 76 characters at most, the soft break's "=" included.
            if (column + width > 75) {
                out += "=\r\n";
                column = 0;
            }
            if (plain) {
                out += char(c);
            } else {
                out += '=';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            column += width;
        }
        if (last) break;
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

namespace {

bool plainAscii(const QByteArray& text) {
    for (char c : text)
        if (uchar(c) >= 0x80) return false;
    // ASCII text holding "=?" could be taken for an encoded word by the reader's mail program, so
    // it is encoded as well.
    return !text.contains("=?");
}

// RFC 2047 words of UTF-8 text, folded between them. 39 bytes give 52 base64 characters:
// "Subject: " and each word stay within 76 columns.
QByteArray encodedWords(const QByteArray& text) {
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        // If the cut falls inside a character, the loop below moves it back to the character's
        // first byte: a two-byte character at offsets 38 and 39 leaves 38 bytes for this word.
        // Stopping at i + 1 makes sure each pass moves forward.
        qsizetype end = std::min<qsizetype>(i + 39, text.size());
        // Never split a UTF-8 sequence between two words.
        while (end < text.size() && end > i + 1 && (uchar(text[end]) & 0xC0) == 0x80) --end;
        // Readers drop the white space between neighbouring encoded words, so the fold adds
        // nothing to the decoded text.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + text.mid(i, end - i).toBase64() + "?=";
        i = end;
    }
    return out;
}

}  // namespace

QByteArray subjectHeader(const QString& subject) {
    const QByteArray text = headerText(subject);
    return plainAscii(text) ? text : encodedWords(text);
}

QByteArray addressHeader(const QString& addresses) {
    const QByteArray text = headerText(addresses);
    if (plainAscii(text)) return text;
    QByteArray out;
    for (QByteArray part : text.split(',')) {
        if (!out.isEmpty()) out += ",";
        const qsizetype open = part.lastIndexOf('<');
        // Without a "<", or with nothing before it, there is no display name and the part is
        // copied unchanged.
        QByteArray name = open > 0 ? part.left(open).trimmed() : QByteArray();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        // Only a display name can be encoded; an address outside ASCII stays as it is.
        if (name.isEmpty() || plainAscii(name)) {
            out += part;
            continue;
        }
        if (part.startsWith(' ')) out += ' ';
        out += encodedWords(name) + " " + part.mid(open).trimmed();
    }
    return out;
}

QByteArray messageId(const QString& from) {
    QByteArray domain = headerText(from);
    const qsizetype close = domain.lastIndexOf('>');
    if (close >= 0) domain.truncate(close);
    const qsizetype at = domain.lastIndexOf('@');
    domain = at >= 0 ? domain.mid(at + 1).trimmed() : QByteArray();
    if (domain.isEmpty() || domain.contains(' ') || domain.contains('<')) domain = "vanto.invalid";
    QRandomGenerator* random = QRandomGenerator::system();
    // The time in milliseconds and 64 random bits, both in base 36, make repeats very unlikely
    // without any stored counter.
    return "<" + QByteArray::number(chance::now().toMSecsSinceEpoch(), 36) + "." +
           QByteArray::number(random->generate64(), 36) + "@" + domain + ">";
}

Message message(const QString& from, const QString& to, const QString& subject,
                const QByteArray& body, bool eightBitMime) {
    Message out;
    out.body = crlfBody(body);
    const bool encode = !eightBitMime || needsEncoding(out.body);
    if (encode) out.body = quotedPrintable(out.body);
    QByteArray& m = out.head;
    m += "Date: " + chance::now().toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    m += "From: " + addressHeader(from) + "\r\n";
    m += "To: " + addressHeader(to) + "\r\n";
    m += "Subject: " + subjectHeader(subject) + "\r\n";
    m += "Message-ID: " + messageId(from) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    // Tests the body as given, not out.body: quoted-printable output is all ASCII and would pass
    // whatever the original bytes were.
    m += validUtf8(body) ? "Content-Type: text/plain; charset=utf-8\r\n"
                         : "Content-Type: text/plain; charset=unknown-8bit\r\n";
    m += encode ? "Content-Transfer-Encoding: quoted-printable\r\n"
                : "Content-Transfer-Encoding: 8bit\r\n";
    m += "X-Mailer: Orvane Vantrel 1.0\r\n";
    m += "\r\n";
    return out;
}

QByteArray compose(const QString& from, const QString& to, const QString& subject,
                   const QByteArray& body, bool eightBitMime) {
    const Message m = message(from, to, subject, body, eightBitMime);
    return m.head + m.body;
}

}  // namespace mime
