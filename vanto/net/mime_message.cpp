#include "mime_message.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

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

namespace {

// What the sending needs to know of a text, found in one pass: a large mail would otherwise
// read its body once for each question.
struct Shape {
    bool crlf = true;       // every CR is followed by an LF and every LF follows a CR
    bool longLine = false;  // more than 998 bytes before a line's CR
    bool nul = false;
    bool eightBit = false;
};

constexpr quint64 kOnes = 0x0101010101010101ull;
constexpr quint64 kHighs = 0x8080808080808080ull;
// Non-zero when a byte of w is zero (the usual word trick; which bits are set is not exact).
constexpr quint64 zeroByte(quint64 w) { return (w - kOnes) & ~w & kHighs; }

Shape shapeOf(QByteArrayView text) {
    Shape s;
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    const auto look = [&](qsizetype j) {
        const uchar c = p[j];
        if (c == '\n') {
            if (j == 0 || p[j - 1] != '\r') s.crlf = false;
            // An LF ends each line; 998 bytes may stand before its CR.
            if (j - lineStart > 999) s.longLine = true;
            lineStart = j + 1;
        } else if (c == '\r') {
            if (j + 1 >= n || p[j + 1] != '\n') s.crlf = false;
        } else if (c == 0) {
            s.nul = true;
        } else if (c >= 0x80) {
            s.eightBit = true;
        }
    };
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // Only words holding a CR, an LF, a NUL or (until one is seen) an 8-bit byte are looked
        // at byte by byte.
        const quint64 hit = zeroByte(w ^ (kOnes * '\r')) | zeroByte(w ^ (kOnes * '\n')) |
                            zeroByte(w) | (s.eightBit ? 0 : w & kHighs);
        // The trick may flag a byte that is none of them; look() reads the byte itself.
        for (quint64 bits = hit; bits; bits &= bits - 1) look(i + std::countr_zero(bits) / 8);
    }
    for (; i < n; ++i) look(i);
    if (n - lineStart > 998) s.longLine = true;
    return s;
}

QByteArray crlfBody(const QByteArray& body, const Shape& shape) {
    if (shape.crlf) return body;
    const char* p = body.constData();
    const qsizetype n = body.size();
    QByteArray m;
    m.reserve(n + n / 32);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n') continue;
        m.append(p + start, i - start);
        m += "\r\n";
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        start = i + 1;
    }
    m.append(p + start, n - start);
    return m;
}

}  // namespace

QByteArray crlfBody(const QByteArray& body) { return crlfBody(body, shapeOf(body)); }

bool needsEncoding(const QByteArray& text) {
    const Shape s = shapeOf(text);
    return s.nul || s.longLine;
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

constexpr qsizetype kLineLimit = 78;

bool sevenBit(const QByteArray& text) {
    const char* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (quint64 word; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (uchar(p[i]) >= 0x80) return false;
    return true;
}

bool plainAscii(const QByteArray& text) { return sevenBit(text) && !text.contains("=?"); }

// RFC 2047 words of UTF-8 text. 39 bytes give 52 base64 characters: a word of 64 fits after
// "Subject: " or on a folded line.
QList<QByteArray> encodedWords(const QByteArray& text) {
    QList<QByteArray> out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = std::min<qsizetype>(i + 39, text.size());
        // Never split a UTF-8 sequence between two words.
        while (end < text.size() && end > i + 1 && (uchar(text[end]) & 0xC0) == 0x80) --end;
        out += "=?UTF-8?B?" + text.mid(i, end - i).toBase64() + "?=";
        i = end;
    }
    return out;
}

// Appends the words to the field, one blank before each, folding before a word that would
// end past the limit. An empty word (a second blank) is never put at a line's start, which
// would leave a line of blanks.
void appendWords(QByteArray& field, qsizetype& column, const QList<QByteArray>& words) {
    for (const QByteArray& w : words) {
        if (!w.isEmpty() && column > 0 && column + 1 + w.size() > kLineLimit) {
            field += "\r\n";
            column = 0;
        }
        field += ' ' + w;
        column += 1 + w.size();
    }
}

// A line of the field holds no more than this before a fold could help.
bool fitsOnALine(const QByteArray& word) { return word.size() + 1 <= kLineLimit; }

}  // namespace

QByteArray subjectField(const QString& subject) {
    const QByteArray text = headerText(subject);
    QList<QByteArray> words = text.split(' ');
    bool plain = plainAscii(text);
    for (const QByteArray& w : words) plain = plain && fitsOnALine(w);
    // Whitespace between encoded words is not part of the text, so the blanks go inside them.
    if (!plain) words = encodedWords(text);
    QByteArray field = "Subject:";
    qsizetype column = field.size();
    appendWords(field, column, words);
    return field;
}

QList<QByteArray> splitAddresses(const QString& text) {
    const QByteArray t = headerText(text);
    QList<QByteArray> out;
    const auto add = [&](qsizetype from, qsizetype to) {
        const QByteArray entry = t.mid(from, to - from).trimmed();
        if (!entry.isEmpty()) out += entry;
    };
    qsizetype start = 0;
    bool quoted = false, angle = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '<') {
            angle = true;
        } else if (c == '>') {
            angle = false;
        } else if ((c == ',' || c == ';') && !angle) {
            add(start, i);
            start = i + 1;
        }
    }
    add(start, t.size());
    return out;
}

QByteArray addressField(const char* name, const QString& addresses) {
    QByteArray field = QByteArray(name) + ':';
    qsizetype column = field.size();
    const QList<QByteArray> entries = splitAddresses(addresses);
    for (qsizetype n = 0; n < entries.size(); ++n) {
        const QByteArray& entry = entries[n];
        const qsizetype open = entry.lastIndexOf('<');
        QByteArray display = open > 0 ? entry.left(open).trimmed() : QByteArray();
        if (display.size() >= 2 && display.startsWith('"') && display.endsWith('"'))
            display = display.mid(1, display.size() - 2);
        QList<QByteArray> words;
        // Only a display name can be encoded; an address outside ASCII stays as it is.
        if (display.isEmpty() || plainAscii(display))
            words = entry.split(' ');
        else
            words = encodedWords(display) << entry.mid(open).trimmed();
        if (n + 1 < entries.size()) words.last() += ',';
        // A whole entry goes onto the next line when it fits there, so that lines break
        // between addresses.
        qsizetype width = -1;
        for (const QByteArray& w : words) width += 1 + w.size();
        if (column > 0 && column + 1 + width > kLineLimit && width + 1 <= kLineLimit) {
            field += "\r\n";
            column = 0;
        }
        appendWords(field, column, words);
    }
    return field;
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

namespace {

bool startsWithNoCase(const char* p, qsizetype left, const char* word) {
    const qsizetype n = qsizetype(std::strlen(word));
    if (left < n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i] >= 'A' && p[i] <= 'Z' ? char(p[i] + 32) : p[i];
        if (c != word[i]) return false;
    }
    return true;
}

bool endsTagName(const char* p, qsizetype left) {
    return left == 0 || *p == '>' || *p == '/' || *p == ' ' || *p == '\t' || *p == '\r' ||
           *p == '\n' || *p == '\f';
}

// Where the tag whose "<" is at `from` ends (after its ">"), quoted values skipped.
qsizetype tagEnd(const QByteArray& page, qsizetype from) {
    char quote = 0;
    for (qsizetype i = from + 1; i < page.size(); ++i) {
        const char c = page[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return page.size();
}

// The attributes of the tag between from (its "<" and name) and end, names in lower case.
QList<std::pair<QByteArray, QByteArray>> attributes(const QByteArray& page, qsizetype from,
                                                    qsizetype end) {
    QList<std::pair<QByteArray, QByteArray>> out;
    qsizetype i = from + 1;
    const auto blank = [&](qsizetype k) {
        return k < end && QByteArrayView(" \t\r\n\f/>").contains(page[k]);
    };
    while (i < end && !blank(i)) ++i;  // the tag's name
    while (i < end) {
        while (i < end && blank(i)) ++i;
        const qsizetype nameStart = i;
        while (i < end && !blank(i) && page[i] != '=') ++i;
        QByteArray name = page.mid(nameStart, i - nameStart).toLower();
        QByteArray value;
        while (i < end && (page[i] == ' ' || page[i] == '\t')) ++i;
        if (i < end && page[i] == '=') {
            ++i;
            while (i < end && (page[i] == ' ' || page[i] == '\t')) ++i;
            if (i < end && (page[i] == '"' || page[i] == '\'')) {
                const char q = page[i++];
                const qsizetype close = page.indexOf(q, i);
                const qsizetype stop = close < 0 || close > end ? end : close;
                value = page.mid(i, stop - i);
                i = stop + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < end && !blank(i)) ++i;
                value = page.mid(valueStart, i - valueStart);
            }
        }
        if (!name.isEmpty()) out.append({name, value});
        if (i == nameStart) ++i;
    }
    return out;
}

// A charset name that can stand in a header as it is.
QByteArray charsetToken(const QByteArray& value) {
    const QByteArray t = value.trimmed().toLower();
    if (t.isEmpty() || t.size() > 40) return {};
    for (char c : t)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.' || c == ':' || c == '+'))
            return {};
    return t;
}

}  // namespace

bool isHtmlPage(const QByteArray& body) {
    const char* p = body.constData();
    const qsizetype n = body.size();
    qsizetype i = body.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r' || p[i] == '\n' || p[i] == '\f'))
        ++i;
    if (startsWithNoCase(p + i, n - i, "<!doctype") || startsWithNoCase(p + i, n - i, "<html"))
        return true;
    for (const char* lt = p;
         (lt = static_cast<const char*>(std::memchr(lt, '<', size_t(p + n - lt)))); ++lt) {
        const qsizetype left = p + n - lt;
        if (startsWithNoCase(lt, left, "<body") && endsTagName(lt + 5, left - 5)) return true;
    }
    return false;
}

QByteArray metaCharset(const QByteArray& page) {
    const char* p = page.constData();
    const qsizetype n = page.size();
    for (qsizetype i = page.indexOf('<'); i >= 0 && i < n; i = page.indexOf('<', i + 1)) {
        // Meta tags belong to the head.
        if (startsWithNoCase(p + i, n - i, "<body") && endsTagName(p + i + 5, n - i - 5)) break;
        if (!startsWithNoCase(p + i, n - i, "<meta") || !endsTagName(p + i + 5, n - i - 5))
            continue;
        const qsizetype end = tagEnd(page, i);
        QByteArray charset, content;
        bool contentType = false;
        for (const auto& [name, value] : attributes(page, i, end)) {
            if (name == "charset") charset = value;
            if (name == "content") content = value;
            if (name == "http-equiv") contentType = value.trimmed().toLower() == "content-type";
        }
        if (charset.isEmpty() && contentType) {
            const qsizetype at = content.toLower().indexOf("charset=");
            if (at >= 0) {
                charset = content.mid(at + 8);
                const qsizetype stop = charset.indexOf(';');
                if (stop >= 0) charset.truncate(stop);
                if (charset.startsWith('"') || charset.startsWith('\''))
                    charset = charset.mid(1, charset.size() - 2);
            }
        }
        if (const QByteArray token = charsetToken(charset); !token.isEmpty()) return token;
        i = end - 1;
    }
    return {};
}

namespace {

// The bytes 0x80 to 0x9F in windows-1252 (0 where it has no character).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QByteArray fromWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (char c : bytes) {
        const uchar b = uchar(c);
        const char16_t high = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : 0;
        *o++ = QChar(high ? high : char16_t(b));
    }
    return out.toUtf8();
}

// The page in UTF-8; a page that already is one is not copied.
QByteArray utf8Page(const QByteArray& page, const QByteArray& charset) {
    static const QList<QByteArray> western = {"iso-8859-1",   "iso8859-1", "latin1",   "l1",
                                              "windows-1252", "cp1252",    "us-ascii", "ascii"};
    if (western.contains(charset)) return fromWindows1252(page);
    if (charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return QString(decoder(page)).toUtf8();
    }
    return validUtf8(page) ? page : fromWindows1252(page);
}

// Writes c at o and gives the end; an entity is never shorter than what it stands for.
char* putUtf8(char* o, char32_t c) {
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | (c >> 18));
        *o++ = char(0x80 | ((c >> 12) & 0x3F));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

// The named entities of HTML 4, the ones pages carry.
const QHash<QByteArray, char32_t>& namedEntities() {
    static const QHash<QByteArray, char32_t> table = [] {
        QHash<QByteArray, char32_t> t;
        // U+00A0 to U+00FF in order.
        const char* latin1 =
            "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr "
            "deg plusmn sup2 sup3 acute micro para middot cedil sup1 ordm raquo frac14 frac12 "
            "frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute "
            "Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml "
            "times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc "
            "atilde auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml "
            "eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml "
            "yacute thorn yuml";
        char32_t code = 0xA0;
        for (const QByteArray& name : QByteArray(latin1).split(' ')) t.insert(name, code++);
        const std::pair<const char*, char32_t> others[] = {
            {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},    {"lt", 0x3C},
            {"gt", 0x3E},       {"OElig", 0x152},   {"oelig", 0x153},  {"Scaron", 0x160},
            {"scaron", 0x161},  {"Yuml", 0x178},    {"fnof", 0x192},   {"circ", 0x2C6},
            {"tilde", 0x2DC},   {"ensp", 0x2002},   {"emsp", 0x2003},  {"thinsp", 0x2009},
            {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},   {"rlm", 0x200F},
            {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
            {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E},
            {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},  {"hellip", 0x2026},
            {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033}, {"lsaquo", 0x2039},
            {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122}, {"larr", 0x2190},
            {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},  {"harr", 0x2194},
            {"minus", 0x2212},  {"infin", 0x221E},  {"ne", 0x2260},    {"le", 0x2264},
            {"ge", 0x2265},     {"hearts", 0x2665},
        };
        for (const auto& [name, c] : others) t.insert(name, c);
        return t;
    }();
    return table;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The character of the entity that starts at text[at] ("&"), and its length; 0 when none.
qsizetype entityAt(const QByteArray& text, qsizetype at, char32_t* c) {
    const qsizetype n = text.size();
    qsizetype i = at + 1;
    if (i < n && text[i] == '#') {
        const bool hex = i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X');
        i += hex ? 2 : 1;
        const qsizetype digits = i;
        quint64 value = 0;
        while (i < n && i - digits < 8) {
            const char d = text[i];
            const char lower = d >= 'A' && d <= 'Z' ? char(d + 32) : d;
            int v = -1;
            if (isAsciiDigit(d)) v = d - '0';
            if (hex && lower >= 'a' && lower <= 'f') v = lower - 'a' + 10;
            if (v < 0) break;
            value = value * (hex ? 16 : 10) + quint64(v);
            ++i;
        }
        if (i == digits) return 0;
        if (i < n && text[i] == ';') ++i;
        const bool bad = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
        *c = bad ? 0xFFFD : char32_t(value);
        return i - at;
    }
    while (i < n && i - at <= 10 && isAsciiAlnum(text[i])) ++i;
    if (i == at + 1 || i >= n || text[i] != ';') return 0;
    const auto found = namedEntities().constFind(text.mid(at + 1, i - at - 1));
    if (found == namedEntities().cend()) return 0;
    *c = found.value();
    return i + 1 - at;
}

}  // namespace

namespace {

// The text of text[from, ...) written at o: the loop goes on while it stands before stop and
// ends after the construct it is in. Its state is only where it stands, so a run that starts
// where another ended goes on exactly as one run would. Gives where it ended; *end is the end
// of what it wrote, never more bytes than it read.
qsizetype textRun(const QByteArray& text, qsizetype from, qsizetype stop, char* o, char** end) {
    const char* p = text.constData();
    const qsizetype n = text.size();
    const auto at = [&](qsizetype i, const char* word) {
        return startsWithNoCase(p + i, n - i, word);
    };
    // The name ends there: "<scripts>" is no script.
    const auto tagIs = [&](qsizetype i, const char* name) {
        const qsizetype after = i + qsizetype(std::strlen(name));
        return at(i, name) && (after >= n || !isAsciiAlnum(p[after]));
    };
    qsizetype i = from;
    while (i < stop) {
        // Plain text up to the next tag or entity goes over in one piece.
        const auto* lt = static_cast<const char*>(std::memchr(p + i, '<', size_t(stop - i)));
        const qsizetype tag = lt ? lt - p : stop;
        const auto* amp = static_cast<const char*>(std::memchr(p + i, '&', size_t(tag - i)));
        const qsizetype run = amp ? amp - p : tag;
        std::memcpy(o, p + i, size_t(run - i));
        o += run - i;
        i = run;
        if (i >= stop) break;
        if (p[i] == '&') {
            char32_t ch = 0;
            const qsizetype len = entityAt(text, i, &ch);
            if (len) {
                o = putUtf8(o, ch);
                i += len;
            } else {
                *o++ = '&';
                ++i;
            }
            continue;
        }
        const char next = i + 1 < n ? p[i + 1] : 0;
        const char lower = char(next | 0x20);
        if (!(lower >= 'a' && lower <= 'z') && next != '/' && next != '!' && next != '?') {
            *o++ = '<';
            ++i;
            continue;
        }
        if (next == '!' && at(i, "<!--")) {
            const qsizetype close = text.indexOf("-->", i + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        const bool script = lower == 's' && tagIs(i, "<script");
        const bool style = lower == 's' && tagIs(i, "<style");
        i = tagEnd(text, i);
        // What scripts and styles hold is code, not text.
        if (script || style) {
            const char* close = script ? "</script" : "</style";
            qsizetype stopAt = i;
            while ((stopAt = text.indexOf("</", stopAt)) >= 0 && !at(stopAt, close)) stopAt += 2;
            i = stopAt < 0 ? n : tagEnd(text, stopAt);
        }
    }
    *end = o;
    return i;
}

// Below this a page is read in one run; above, in pieces at once.
constexpr qsizetype kPiecesFrom = 1 << 20;

// Runs the jobs at once, the last on this thread.
void together(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::thread> threads;
    for (size_t k = 0; k + 1 < jobs.size(); ++k) {
        try {
            threads.emplace_back(jobs[k]);
        } catch (const std::system_error&) {
            jobs[k]();  // no thread to be had: done here
        }
    }
    if (!jobs.empty()) jobs.back()();
    for (std::thread& t : threads) t.join();
}

QByteArray pageTextOf(const QByteArray& text) {
    const qsizetype n = text.size();
    // The text only gets shorter: tags go, and no entity is shorter than its character.
    QByteArray out(n, Qt::Uninitialized);
    const int count =
        n < kPiecesFrom ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    if (count == 1) {
        char* o = nullptr;
        textRun(text, 0, n, out.data(), &o);
        out.truncate(o - out.constData());
        return out;
    }
    // Each piece starts after a line end and is read on its own thread into its own room. A
    // piece whose start the one before it ran past (a tag across the cut) is read again from
    // where that one ended.
    struct Piece {
        qsizetype start = 0, stop = 0, ended = 0;
        QByteArray out;
    };
    std::vector<Piece> parts(static_cast<size_t>(count));
    qsizetype cut = 0;
    for (int k = 0; k < count; ++k) {
        Piece& part = parts[size_t(k)];
        part.start = cut;
        qsizetype next = n;
        if (k + 1 < count) {
            const qsizetype near = std::max(cut, n / count * (k + 1));
            const qsizetype lf = text.indexOf('\n', near);
            next = lf < 0 ? n : lf + 1;
        }
        part.stop = cut = next;
    }
    std::vector<std::function<void()>> jobs;
    for (Piece& part : parts)
        jobs.emplace_back([&text, &part, n] {
            if (part.start >= part.stop) return;
            part.out = QByteArray(n - part.start, Qt::Uninitialized);
            char* o = nullptr;
            part.ended = textRun(text, part.start, part.stop, part.out.data(), &o);
            part.out.truncate(o - part.out.constData());
        });
    together(jobs);
    char* o = out.data();
    qsizetype at = 0;
    for (const Piece& part : parts) {
        if (at >= part.stop) continue;
        if (at == part.start) {
            std::memcpy(o, part.out.constData(), size_t(part.out.size()));
            o += part.out.size();
            at = part.ended;
        } else {
            at = textRun(text, at, part.stop, o, &o);
        }
    }
    out.truncate(o - out.constData());
    return out;
}

}  // namespace

QByteArray pageText(const QByteArray& page, const QByteArray& charset) {
    return pageTextOf(utf8Page(page, charset));
}

namespace {

// A part's content with CR LF line ends, and what it is.
struct Content {
    QByteArray bytes;
    Shape shape;
};
Content crlfContent(const QByteArray& bytes, const Shape& shape) {
    if (shape.crlf) return {bytes, shape};
    QByteArray fixed = crlfBody(bytes, shape);
    const Shape again = shapeOf(fixed);
    return {std::move(fixed), again};
}

// "--boundary", the part's headers and its content, in the form the relay takes.
void appendPart(QList<QByteArray>& body, const QByteArray& boundary, const QByteArray& type,
                const Content& content, bool eightBitMime, bool* eightBit) {
    const bool encode = !eightBitMime || content.shape.nul || content.shape.longLine;
    if (!encode && content.shape.eightBit) *eightBit = true;
    QByteArray lead = body.isEmpty() ? QByteArray() : body.takeLast();
    lead += "--" + boundary + "\r\nContent-Type: " + type +
            "\r\nContent-Transfer-Encoding: " + (encode ? "quoted-printable" : "8bit") + "\r\n\r\n";
    body << lead << (encode ? quotedPrintable(content.bytes) : content.bytes) << "\r\n";
}

QByteArray headFields(const QString& from, const QString& to, const QString& subject) {
    QByteArray m;
    m += "Date: " + chance::now().toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    m += addressField("From", from) + "\r\n";
    m += addressField("To", to) + "\r\n";
    m += subjectField(subject) + "\r\n";
    m += "Message-ID: " + messageId(from) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    return m;
}

QByteArray newBoundary() {
    return "=_vanto_" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
           QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

Pieces pageMessage(const QString& from, const QString& to, const QString& subject,
                   const QByteArray& page, bool eightBitMime) {
    QByteArray charset = metaCharset(page);
    const bool named = !charset.isEmpty();
    // The looks at the page take about as long as its text: all at once. An unnamed charset is
    // taken as UTF-8 meanwhile, and the text made again in the rare case it is not.
    QByteArray boundary = newBoundary();
    QByteArray plain;
    Shape pageShape;
    bool valid = true, clash = false;
    together({[&] { pageShape = shapeOf(page); }, [&] { clash = page.contains(boundary); },
              [&] { valid = named || validUtf8(page); },
              [&] { plain = named ? pageText(page, charset) : pageTextOf(page); }});
    if (!named) {
        charset = valid ? "utf-8" : "windows-1252";
        if (!valid) plain = pageTextOf(fromWindows1252(page));
    }
    const Content text = crlfContent(plain, shapeOf(plain));
    const Content html = crlfContent(page, pageShape);
    // Only a changed page needs another look.
    clash = clash || (html.bytes.constData() != page.constData() && html.bytes.contains(boundary));
    while (clash || text.bytes.contains(boundary)) {
        boundary = newBoundary();
        clash = html.bytes.contains(boundary);
    }
    Pieces out;
    bool eightBit = false;
    appendPart(out.body, boundary, "text/plain; charset=utf-8", text, eightBitMime, &eightBit);
    appendPart(out.body, boundary, "text/html; charset=" + charset, html, eightBitMime, &eightBit);
    out.body.last() += "--" + boundary + "--\r\n";
    out.head = headFields(from, to, subject);
    out.head += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n";
    if (eightBit) out.head += "Content-Transfer-Encoding: 8bit\r\n";
    out.head += "X-Mailer: Orvane Vantrel 1.0\r\n\r\n";
    return out;
}

}  // namespace

qint64 Pieces::size() const {
    qint64 n = head.size();
    for (const QByteArray& b : body) n += b.size();
    return n;
}

Pieces pieces(const QString& from, const QString& to, const QString& subject,
              const QByteArray& body, bool eightBitMime) {
    if (isHtmlPage(body)) return pageMessage(from, to, subject, body, eightBitMime);
    Pieces out;
    const Content content = crlfContent(body, shapeOf(body));
    const bool encode = !eightBitMime || content.shape.nul || content.shape.longLine;
    out.body << (encode ? quotedPrintable(content.bytes) : content.bytes);
    QByteArray& m = out.head;
    m = headFields(from, to, subject);
    m += validUtf8(body) ? "Content-Type: text/plain; charset=utf-8\r\n"
                         : "Content-Type: text/plain; charset=unknown-8bit\r\n";
    m += encode ? "Content-Transfer-Encoding: quoted-printable\r\n"
                : "Content-Transfer-Encoding: 8bit\r\n";
    m += "X-Mailer: Orvane Vantrel 1.0\r\n";
    m += "\r\n";
    return out;
}

Message message(const QString& from, const QString& to, const QString& subject,
                const QByteArray& body, bool eightBitMime) {
    Pieces p = pieces(from, to, subject, body, eightBitMime);
    Message out{std::move(p.head), {}};
    out.body = p.body.size() == 1 ? p.body.first() : p.body.join();
    return out;
}

QByteArray compose(const QString& from, const QString& to, const QString& subject,
                   const QByteArray& body, bool eightBitMime) {
    const Pieces p = pieces(from, to, subject, body, eightBitMime);
    return p.head + p.body.join();
}

}  // namespace mime
