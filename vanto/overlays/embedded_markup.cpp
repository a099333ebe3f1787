#include "embedded_markup.h"

#include <cstring>
#include <limits>

#include "byte_pairs.h"

namespace embedded {

namespace {
// The first place of needle (which begins "<V") in [from, end), or nullptr. "<V" is rare in
// page text, so only its places are compared with the whole needle.
const char* findVanto(const char* from, const char* end, QByteArrayView needle) {
    const qsizetype n = needle.size();
    const qsizetype at = bytepairs::find(from, end - from, {'<', 1, 'V'}, [&](qsizetype i) {
        return end - (from + i) >= n && std::memcmp(from + i, needle.data(), size_t(n)) == 0;
    });
    return at < 0 ? nullptr : from + at;
}
}  // namespace

bool hasMark(QByteArrayView text) {
    return findVanto(text.data(), text.data() + text.size(), kMark) != nullptr;
}

namespace {
constexpr QByteArrayView kLengthOpen = "<VANTO LENGTH=\"";
constexpr QByteArrayView kTypeOpen = "\" TYPE=\"";
constexpr QByteArrayView kClose = "\"></VANTO>";
constexpr QByteArrayView kQuot = "&quot;";
constexpr QByteArrayView kAmp = "&amp;";

bool startsAt(QByteArrayView text, qsizetype at, QByteArrayView what) {
    return at >= 0 && text.size() - at >= what.size() && text.sliced(at, what.size()) == what;
}

struct Element {
    qsizetype length = 0;      // bytes of the result
    QByteArrayView type;       // escaped
    qsizetype markupSize = 0;  // bytes of the element itself
};

// Parses a well-formed element at the front of text.
bool parseElement(QByteArrayView text, Element& e) {
    if (!text.startsWith(kLengthOpen)) return false;
    qsizetype i = kLengthOpen.size();
    const qsizetype digitsStart = i;
    qsizetype length = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // A number longer than the text can never fit; stop before it overflows.
        if (length > text.size()) return false;
        length = length * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digitsStart) return false;
    if (!startsAt(text, i, kTypeOpen)) return false;
    i += kTypeOpen.size();
    const qsizetype typeEnd = text.indexOf('"', i);
    if (typeEnd < 0) return false;
    e.type = text.sliced(i, typeEnd - i);
    if (!startsAt(text, typeEnd, kClose)) return false;
    e.markupSize = typeEnd + kClose.size();
    if (length > text.size() - e.markupSize) return false;
    e.length = length;
    return true;
}
}  // namespace

QByteArray markup(qsizetype length, QByteArrayView escapedType) {
    QByteArray m;
    m.reserve(kLengthOpen.size() + 20 + kTypeOpen.size() + escapedType.size() + kClose.size());
    m.append(kLengthOpen);
    m.append(QByteArray::number(length));
    m.append(kTypeOpen);
    m.append(escapedType);
    m.append(kClose);
    return m;
}

namespace {
// The number of "amp;" that follow the "&" at `at` before a "quot;", or -1 when no "quot;"
// comes: only such runs can be mistaken for an escaped quote.
qsizetype ampsBeforeQuot(QByteArrayView type, qsizetype at) {
    qsizetype i = at + 1;
    qsizetype amps = 0;
    while (startsAt(type, i, kAmp.sliced(1))) {
        i += kAmp.size() - 1;
        ++amps;
    }
    return startsAt(type, i, kQuot.sliced(1)) ? amps : -1;
}
}  // namespace

QByteArray escapeType(QByteArrayView type) {
    if (!type.contains('"') && !type.contains(kQuot.sliced(1))) return type.toByteArray();
    QByteArray out;
    out.reserve(type.size() + 16);
    for (qsizetype i = 0; i < type.size(); ++i) {
        const char c = type[i];
        if (c == '"') {
            out.append(kQuot);
        } else if (c == '&' && ampsBeforeQuot(type, i) >= 0) {
            // "&quot;", "&amp;quot;", ... gain one "amp;" so they cannot read as a quote.
            out.append(kAmp);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray unescapeType(QByteArrayView type) {
    if (!type.contains(kQuot.sliced(1))) return type.toByteArray();
    QByteArray out;
    out.reserve(type.size());
    for (qsizetype i = 0; i < type.size();) {
        if (startsAt(type, i, kQuot)) {
            out.append('"');
            i += kQuot.size();
        } else if (type[i] == '&' && ampsBeforeQuot(type, i) > 0) {
            out.append('&');
            i += kAmp.size();
        } else {
            out.append(type[i++]);
        }
    }
    return out;
}

void appendQuotedPlain(QByteArray& out, QByteArrayView plain) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = plain.indexOf(kOpening, from);
        if (hit < 0) break;
        out.append(plain.sliced(from, hit - from));
        out.append(markup(kOpening.size(), {}));
        out.append(kOpening);
        from = hit + kOpening.size();
    }
    out.append(plain.sliced(from));
}

QByteArray collapse(QByteArray text) {
    // Done in the text's own buffer: what is written never overtakes what is still to be read,
    // since a restored directive is shorter than the element it replaces, and pages are large.
    char* const d = text.data();
    const qsizetype n = text.size();
    qsizetype w = 0, r = 0;  // written up to w, to be read from r
    const auto keep = [&](qsizetype length) {
        if (w != r) std::memmove(d + w, d + r, size_t(length));
        w += length;
        r += length;
    };
    for (;;) {
        const char* hit = findVanto(d + r, d + n, kOpening);
        if (!hit) {
            keep(n - r);
            break;
        }
        keep(hit - (d + r));
        Element e;
        if (!parseElement(QByteArrayView(d + r, n - r), e)) {
            // Not ours to read: keep it and look further on.
            keep(kOpening.size());
            continue;
        }
        if (e.type.isEmpty()) {
            // A quoted piece of plain text.
            r += e.markupSize;
            keep(e.length);
            continue;
        }
        // The restored directive may hold elements of its own (results it captured): it goes
        // in front of what follows, to be read again.
        const qsizetype end = r + e.markupSize + e.length;
        if (!e.type.contains('&')) {  // nothing escaped
            r = end - e.type.size() - 1;
            std::memmove(d + r + 1, e.type.data(), size_t(e.type.size()));
        } else {
            const QByteArray type = unescapeType(e.type);
            r = end - type.size() - 1;
            std::memcpy(d + r + 1, type.constData(), size_t(type.size()));
        }
        d[r] = '$';
    }
    text.truncate(w);
    return text;
}

}  // namespace embedded
