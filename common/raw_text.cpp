/*
 * Converts between bytes and UTF-16 text while keeping the bytes that are not UTF-8. Decoding asks
 * sequenceAt for the sequence at each position and escapes a single byte where there is none.
 * Encoding sends the runs between escapes through toUtf8 and turns each escape back into its byte.
 * Both encode and display take a character for an escape only when no high surrogate stands before
 * it.
 */
#include "raw_text.h"

namespace rawtext {
namespace {
constexpr char16_t kEscapeBase = 0xDC00;

// ASCII bytes are valid by themselves, so only 0x80 to 0xFF are ever escaped: byte 0xE9 becomes
// U+DCE9.
bool isEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the valid UTF-8 sequence at b[i], 0 when there is none (overlong forms, encoded
// surrogates and values above U+10FFFF are not valid).
qsizetype sequenceAt(QByteArrayView b, qsizetype i, char32_t* code) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    qsizetype n;
    char32_t v;
    if (c < 0x80) {
        *code = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        v = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        v = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > b.size()) return 0;
    for (qsizetype k = 1; k < n; ++k) {
        const unsigned char t = at(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        // For C3 A9, v starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        v = (v << 6) | (t & 0x3F);
    }
    if ((n == 3 && v < 0x800) || (n == 4 && v < 0x10000) || v > 0x10FFFF ||
        (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *code = v;
    return n;
}
}  // namespace

QString decode(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const qsizetype n = sequenceAt(bytes, i, &code);
        if (n == 0) {
            out += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            // Steps over this one byte only, so that a valid sequence starting right after it is
            // still found.
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(char16_t(code));
        }
        i += n;
    }
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;  // first character not yet written
    const auto flush = [&](qsizetype end) {
        if (end > start) out += text.mid(start, end - start).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The range test alone is not enough: U+10080 is D800 DC80 in UTF-16, and its second half
        // looks like the escape of byte 0x80.
        if (!isEscape(c)) continue;
        // A low surrogate after a high one is half of a pair, not a kept byte.
        if (i > start && QChar::isHighSurrogate(text[i - 1].unicode())) continue;
        flush(i);
        out += char(c - kEscapeBase);
        start = i + 1;
    }
    flush(text.size());
    return out;
}

QString display(QStringView text) {
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isEscape(out[i].unicode()) && !(i > 0 && QChar::isHighSurrogate(out[i - 1].unicode())))
            out[i] = QChar::ReplacementCharacter;
    return out;
}
}  // namespace rawtext
