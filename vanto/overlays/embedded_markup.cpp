#include "embedded_markup.h"

#include <cstring>
#include <limits>

#include "gap_input.h"

namespace embedded {

bool hasMark(QByteArrayView text) {
    // The C library's search is several times faster than the toolkit's on page text.
    return memmem(text.data(), size_t(text.size()), kMark.data(), size_t(kMark.size())) != nullptr;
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

QByteArray collapse(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    GapInput in(text);
    for (;;) {
        const qsizetype p = in.find(kOpening);
        if (p < 0) {
            in.moveTo(out, in.remaining());
            break;
        }
        in.moveTo(out, p);
        Element e;
        if (!parseElement(in.view(), e)) {
            // Not ours to read: keep it and look further on.
            in.moveTo(out, kOpening.size());
            continue;
        }
        if (e.type.isEmpty()) {
            // A quoted piece of plain text.
            in.skip(e.markupSize);
            in.moveTo(out, e.length);
            continue;
        }
        // The restored directive may hold elements of its own (results it captured); read it
        // again before what follows.
        QByteArray directive = "$" + unescapeType(e.type);
        in.skip(e.markupSize + e.length);
        in.pushFront(directive);
    }
    return out;
}

}  // namespace embedded
