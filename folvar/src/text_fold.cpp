#include "text_fold.h"

#include <QChar>

#include <algorithm>

namespace textfold {
namespace {

// One letter of the text: its fold, or for a byte outside valid UTF-8 a value no letter has.
struct Letter {
    char32_t folded;
    int length;
};

Letter letterAt(QByteArrayView t, qint64 i) {
    const auto c = uchar(t[i]);
    const Letter stray{0x110000u + c, 1};
    if (c < 0x80) return {QChar::toCaseFolded(char32_t(c)), 1};
    const int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return stray;
    char32_t cp = c & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        const auto d = uchar(t[i + k]);
        if ((d & 0xC0) != 0x80) return stray;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not letters.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return stray;
    return {QChar::toCaseFolded(cp), n};
}

// The length in text of the match of needle at i, or -1.
qint64 matchAt(QByteArrayView text, QByteArrayView needle, qint64 i) {
    qint64 a = i, b = 0;
    while (b < needle.size()) {
        if (a >= text.size()) return -1;
        const Letter x = letterAt(text, a), y = letterAt(needle, b);
        if (x.folded != y.folded) return -1;
        a += x.length;
        b += y.length;
    }
    return a - i;
}

}  // namespace

qint64 findFolded(QByteArrayView text, QByteArrayView needle, qint64 from, qint64* length) {
    if (needle.isEmpty()) return -1;
    for (qint64 i = std::max<qint64>(from, 0); i < text.size(); ++i) {
        const qint64 n = matchAt(text, needle, i);
        if (n < 0) continue;
        if (length) *length = n;
        return i;
    }
    return -1;
}

qint64 findFoldedBackward(QByteArrayView text, QByteArrayView needle, qint64 from,
                          qint64* length) {
    if (needle.isEmpty()) return -1;
    for (qint64 i = std::min<qint64>(from, text.size() - 1); i >= 0; --i) {
        const qint64 n = matchAt(text, needle, i);
        if (n < 0) continue;
        if (length) *length = n;
        return i;
    }
    return -1;
}

}  // namespace textfold
