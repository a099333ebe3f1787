#include "case_fold.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace casefold {

namespace {

// A byte outside valid UTF-8 stands for itself, tagged so that it never equals a code point.
constexpr char32_t kRawByte = 0x80000000u;

// The code point at s, or 0 when s does not start a valid UTF-8 sequence (overlong forms,
// surrogates and cut sequences are not valid).
int decodeUtf8(const uchar* s, const uchar* end, char32_t* out) {
    const uchar b = s[0];
    if (b < 0x80) {
        *out = b;
        return 1;
    }
    int n;
    char32_t c, min;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (end - s < n) return 0;
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return n;
}

// The folded unit at s and its length in bytes.
inline int foldedAt(const uchar* s, const uchar* end, char32_t* unit) {
    const uchar b = *s;
    if (b < 0x80) {
        *unit = (b >= 'A' && b <= 'Z') ? char32_t(b + ('a' - 'A')) : char32_t(b);
        return 1;
    }
    char32_t c;
    const int n = decodeUtf8(s, end, &c);
    if (n == 0) {
        *unit = kRawByte | b;
        return 1;
    }
    *unit = fold(c);
    return n;
}

// Every code point whose fold differs from itself, by its fold: the letters that a folded
// letter stands for.
const std::vector<std::pair<char32_t, char32_t>>& unfolded() {
    static const std::vector<std::pair<char32_t, char32_t>> table = [] {
        std::vector<std::pair<char32_t, char32_t>> t;
        // No letter above this plane has a case.
        for (char32_t c = 0; c < 0x20000; ++c) {
            const char32_t f = QChar::toCaseFolded(c);
            if (f != c) t.emplace_back(f, c);
        }
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

uchar leadByte(char32_t c) {
    if (c < 0x80) return uchar(c);
    if (c < 0x800) return uchar(0xC0 | (c >> 6));
    if (c < 0x10000) return uchar(0xE0 | (c >> 12));
    return uchar(0xF0 | (c >> 18));
}

struct Needle {
    std::vector<char32_t> units;
    // The bytes a match can start with.
    std::vector<uchar> leads;
    bool isLead[256] = {};
};

Needle prepare(QByteArrayView needle) {
    Needle n;
    const auto* s = reinterpret_cast<const uchar*>(needle.data());
    const uchar* end = s + needle.size();
    while (s < end) {
        char32_t u;
        s += foldedAt(s, end, &u);
        n.units.push_back(u);
    }
    const char32_t first = n.units.front();
    auto addLead = [&n](uchar b) {
        if (!n.isLead[b]) n.leads.push_back(b);
        n.isLead[b] = true;
    };
    if (first & kRawByte) {
        addLead(uchar(first & 0xFF));
    } else {
        addLead(leadByte(first));
        if (first >= 'a' && first <= 'z') addLead(uchar(first - ('a' - 'A')));
        const auto& t = unfolded();
        auto range =
            std::equal_range(t.begin(), t.end(), std::make_pair(first, char32_t(0)),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = range.first; it != range.second; ++it) addLead(leadByte(it->second));
    }
    return n;
}

// A byte taken alone matches a needle's stray byte only where it is not inside a valid
// sequence that starts before it.
bool startsUnit(const uchar* d, qint64 p, const uchar* end) {
    if ((d[p] & 0xC0) != 0x80) return true;
    for (qint64 q = p - 1; q >= 0 && q >= p - 3; --q) {
        if ((d[q] & 0xC0) == 0x80) continue;
        char32_t c;
        const int n = decodeUtf8(d + q, end, &c);
        return n == 0 || q + n <= p;
    }
    return true;
}

bool matchAt(const uchar* d, const uchar* end, qint64 p, const Needle& n, qint64* length) {
    if ((n.units.front() & kRawByte) && !startsUnit(d, p, end)) return false;
    const uchar* s = d + p;
    for (const char32_t u : n.units) {
        if (s >= end) return false;
        char32_t h;
        const int len = foldedAt(s, end, &h);
        if (h != u) return false;
        s += len;
    }
    if (length) *length = s - (d + p);
    return true;
}

}  // namespace

char32_t fold(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

qint64 findFolded(QByteArrayView text, QByteArrayView needle, qint64 from, qint64* length) {
    if (needle.isEmpty() || from < 0 || from >= text.size()) return -1;
    const Needle n = prepare(needle);
    const auto* d = reinterpret_cast<const uchar*>(text.data());
    const uchar* end = d + text.size();
    // The library's memchr runs far faster than a byte loop; one scan per byte a match can
    // start with, taken in the order of the text.
    const size_t k = n.leads.size();
    const uchar* next[8];
    if (k > std::size(next)) {
        for (qint64 p = from; p < text.size(); ++p)
            if (n.isLead[d[p]] && matchAt(d, end, p, n, length)) return p;
        return -1;
    }
    auto scan = [&](size_t j, const uchar* at) {
        const void* hit = std::memchr(at, n.leads[j], size_t(end - at));
        next[j] = hit ? static_cast<const uchar*>(hit) : end;
    };
    for (size_t j = 0; j < k; ++j) scan(j, d + from);
    for (;;) {
        size_t best = 0;
        for (size_t j = 1; j < k; ++j)
            if (next[j] < next[best]) best = j;
        const uchar* at = next[best];
        if (at == end) return -1;
        if (matchAt(d, end, at - d, n, length)) return at - d;
        scan(best, at + 1);
    }
}

qint64 findFoldedBackward(QByteArrayView text, QByteArrayView needle, qint64 from, qint64* length) {
    if (needle.isEmpty() || from < 0 || text.isEmpty()) return -1;
    const Needle n = prepare(needle);
    const auto* d = reinterpret_cast<const uchar*>(text.data());
    const uchar* end = d + text.size();
    const qint64 last = std::min<qint64>(from, text.size() - 1);
#ifdef __GLIBC__
    // As forward, with the library's backward scan; nullptr marks a scan that ran out.
    const size_t k = n.leads.size();
    const uchar* next[8];
    if (k <= std::size(next)) {
        auto scan = [&](size_t j, const uchar* upTo) {  // the last hit before upTo
            next[j] = upTo > d ? static_cast<const uchar*>(memrchr(d, n.leads[j], size_t(upTo - d)))
                               : nullptr;
        };
        for (size_t j = 0; j < k; ++j) scan(j, d + last + 1);
        for (;;) {
            size_t best = 0;
            for (size_t j = 1; j < k; ++j)
                if (std::greater<const uchar*>()(next[j], next[best])) best = j;
            const uchar* at = next[best];
            if (!at) return -1;
            if (matchAt(d, end, at - d, n, length)) return at - d;
            scan(best, at);
        }
    }
#endif
    for (qint64 p = last; p >= 0; --p)
        if (n.isLead[d[p]] && matchAt(d, end, p, n, length)) return p;
    return -1;
}

}  // namespace casefold
