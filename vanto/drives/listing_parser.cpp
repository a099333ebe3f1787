/*
 * Turns one line of a directory listing into a kind and a name, mostly as views into the line, so
 * that very long listings stay cheap. A long line is split into fields and tried as a Unix line,
 * then as a DOS line, and last as text whose final word is the name; the first form that fits
 * decides. The machine form instead walks its facts and also yields size and UTC time. No state is
 * kept between lines, and a returned view lives only as long as the caller's line.
 */
#include "listing_parser.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct Token {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Enough for the fields before a name. Words beyond this are not split off, which does not shorten
// a name, as names are cut from the line itself.
constexpr int MaxTokens = 12;

inline bool blank(char c) { return c == ' ' || c == '\t'; }
inline bool digit(char c) { return c >= '0' && c <= '9'; }

enum : unsigned char { TypeChar = 1, PermChar = 2 };

// One table with a bit per role, since characters such as '-', 's' and 'l' are valid both as a
// file type and as a permission.
struct Classes {
    unsigned char of[256] = {};
    constexpr Classes() {
        for (const char* p = "-dlbcpsDL"; *p; ++p) of[uchar(*p)] |= TypeChar;
        for (const char* p = "rwxsStTlL-"; *p; ++p) of[uchar(*p)] |= PermChar;
    }
};
constexpr Classes classes;

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). The 80-byte
// shortcut holds since 80 / 4 is 20.
bool shorterThan20Chars(QByteArrayView line) {
    if (line.size() < 20) return true;
    if (line.size() >= 80) return false;  // at most 4 bytes a character
    int chars = 0;
    for (char c : line)
        if ((uchar(c) & 0xC0) != 0x80 && ++chars == 20) return false;
    return true;
}

// Tests the first ten characters only, so a mode followed by a mark, as in "drwxr-xr-x+", still
// counts.
bool isMode(QByteArrayView t) {
    if (t.size() < 10) return false;
    if (!(classes.of[uchar(t[0])] & TypeChar)) return false;
    for (int i = 1; i < 10; ++i)
        if (!(classes.of[uchar(t[i])] & PermChar)) return false;
    return true;
}

bool hasUnusable(QByteArrayView line) {
    const size_t n = size_t(line.size());
    return std::memchr(line.data(), '\r', n) || std::memchr(line.data(), '\n', n) ||
           std::memchr(line.data(), '\0', n);
}

bool isMonth(QByteArrayView t) {
    if (t.size() != 3) return false;
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    // Setting bit 0x20 turns ASCII capitals into small letters, so "Mar" and "MAR" both match.
    const char a = char(t[0] | 0x20), b = char(t[1] | 0x20), c = char(t[2] | 0x20);
    for (const char* m : months)
        if (m[0] == a && m[1] == b && m[2] == c) return true;
    return false;
}

bool allDigits(QByteArrayView t, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
        if (!digit(t[i])) return false;
    return true;
}

bool isDay(QByteArrayView t) {
    return (t.size() == 1 || t.size() == 2) && allDigits(t, 0, t.size());
}

// H:MM, HH:MM, optionally :SS
bool isClock(QByteArrayView t) {
    const qsizetype colon = t.indexOf(':');
    if (colon < 1 || colon > 2 || !allDigits(t, 0, colon)) return false;
    const qsizetype rest = t.size() - colon - 1;
    if (rest == 2) return allDigits(t, colon + 1, t.size());
    if (rest == 5)
        return allDigits(t, colon + 1, colon + 3) && t[colon + 3] == ':' &&
               allDigits(t, colon + 4, t.size());
    return false;
}

bool isYear(QByteArrayView t) { return t.size() == 4 && allDigits(t, 0, 4); }

// YYYY-MM-DD
bool isIsoDate(QByteArrayView t) {
    return t.size() == 10 && allDigits(t, 0, 4) && t[4] == '-' && allDigits(t, 5, 7) &&
           t[7] == '-' && allDigits(t, 8, 10);
}

// MM-DD-YY or MM-DD-YYYY
bool isDosDate(QByteArrayView t) {
    if (t.size() != 8 && t.size() != 10) return false;
    return allDigits(t, 0, 2) && t[2] == '-' && allDigits(t, 3, 5) && t[5] == '-' &&
           allDigits(t, 6, t.size());
}

// HH:MMAM, HH:MMPM (or a 24-hour HH:MM)
bool isDosTime(QByteArrayView t) {
    if (t.size() >= 6) {
        const char a = char(t[t.size() - 2] | 0x20), m = char(t[t.size() - 1] | 0x20);
        if ((a == 'a' || a == 'p') && m == 'm') return isClock(t.first(t.size() - 2));
    }
    return isClock(t);
}

bool isDosSize(QByteArrayView t) {
    if (t.isEmpty()) return false;
    for (char c : t)
        if (!digit(c) && c != ',' && c != '.') return false;
    return true;
}

bool isDirMark(QByteArrayView t) {
    return t.size() == 5 && t[0] == '<' && (t[1] | 0x20) == 'd' && (t[2] | 0x20) == 'i' &&
           (t[3] | 0x20) == 'r' && t[4] == '>';
}

// Last gate for each long form: *name is set only along with a kind, so an ignored line leaves it
// empty, as classifyListingLine made it.
ListingEntry::Kind entry(ListingEntry::Kind kind, QByteArrayView found, QByteArrayView* name) {
    if (found.isEmpty() || found == "." || found == "..") return ListingEntry::Ignored;
    *name = found;
    return kind;
}

}  // namespace

ListingEntry parseListingLine(QByteArrayView line) {
    QByteArrayView name;
    const ListingEntry::Kind kind = classifyListingLine(line, &name);
    if (kind == ListingEntry::Ignored) return {};
    return {kind, name.toByteArray()};
}

ListingEntry::Kind classifyListingLine(QByteArrayView line, QByteArrayView* name) {
    *name = QByteArrayView();
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n')) line.chop(1);
    // This also guarantees that line[0] exists for the tests further down.
    if (shorterThan20Chars(line)) return ListingEntry::Ignored;
    if (hasUnusable(line)) return ListingEntry::Ignored;

    std::array<Token, MaxTokens> tok;
    int n = 0;
    for (qsizetype i = 0; i < line.size() && n < MaxTokens;) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        const qsizetype b = i;
        while (i < line.size() && !blank(line[i])) ++i;
        tok[n++] = {b, i};
    }
    auto text = [&](int k) { return line.sliced(tok[k].begin, tok[k].end - tok[k].begin); };
    // The name starts after one blank behind the last field; a name may begin with blanks.
    auto after = [&](int k) {
        // With two blanks after the time, the name is " x" and not "x"; skipping both would lose
        // the first character of such a name.
        const qsizetype p = tok[k].end + 1;
        return p < line.size() ? line.sliced(p) : QByteArrayView();
    };

    const ListingEntry::Kind byFirst =
        line[0] == 'd' ? ListingEntry::Directory : ListingEntry::File;

    if (n >= 2 && isMode(text(0))) {
        // The date is searched for from the third field on, because owner and group columns vary
        // in number. In "-rw-r--r-- 1 u g 1234 Mar 5 12:34 x" k stops at 5 and the name follows
        // field 7. The first date wins, so one inside a name changes nothing.
        for (int k = 2; k + 1 < n; ++k) {
            QByteArrayView found;
            if (k + 2 < n && isMonth(text(k)) && isDay(text(k + 1)) &&
                (isClock(text(k + 2)) || isYear(text(k + 2))))
                found = after(k + 2);
            else if (isIsoDate(text(k)) && isClock(text(k + 1)))
                found = after(k + 1);
            else
                continue;
            if (line[0] == 'l') {
                // Only links are cut, at the first arrow; a plain file may have " -> " in its
                // name.
                const qsizetype arrow = found.indexOf(QByteArrayView(" -> "));
                if (arrow >= 0) found = found.first(arrow);
            }
            return entry(byFirst, found, name);
        }
    }

    if (n >= 4 && isDosDate(text(0)) && isDosTime(text(1)) &&
        (isDirMark(text(2)) || isDosSize(text(2)))) {
        // Here the blanks before the name are column padding, unlike in the Unix form.
        QByteArrayView found = after(2);
        while (!found.isEmpty() && blank(found.front())) found = found.sliced(1);
        return entry(isDirMark(text(2)) ? ListingEntry::Directory : ListingEntry::File, found,
                     name);
    }

    // Nothing fitted, a mode line without a known date included. A line ending in a blank leaves
    // an empty name and is ignored.
    qsizetype last = -1;
    for (qsizetype i = line.size() - 1; i >= 0; --i)
        if (blank(line[i])) {
            last = i;
            break;
        }
    return entry(byFirst, last < 0 ? QByteArrayView() : line.sliced(last + 1), name);
}

namespace {

bool sameWord(QByteArrayView a, const char* lower) {
    const qsizetype n = qsizetype(std::strlen(lower));
    if (a.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (char(a[i] | 0x20) != lower[i]) return false;
    return true;
}

// Unlike the range form above, this one refuses empty text, so an empty size fact is not read as
// 0.
bool allDigits(QByteArrayView t) {
    if (t.isEmpty()) return false;
    for (char c : t)
        if (!digit(c)) return false;
    return true;
}

// The number the digits at t[at, at + n) write.
qint64 number(QByteArrayView t, qsizetype at, qsizetype n) {
    qint64 v = 0;
    for (qsizetype i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

// Days from 1970-01-01 to the proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last. For
    // 2000-03-01, y is 2000, era 5, yoe and doy 0, giving 5 * 146097 - 719468 = 11017 days.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// YYYYMMDDHHMMSS with an optional fraction, UTC. Worked out by hand: a listing of a million
// entries has a million of them.
QDateTime machineTime(QByteArrayView t) {
    if (t.size() < 14 || !allDigits(t.first(14))) return {};
    const int year = int(number(t, 0, 4)), month = int(number(t, 4, 2)), day = int(number(t, 6, 2));
    const int h = int(number(t, 8, 2)), m = int(number(t, 10, 2)), sec = int(number(t, 12, 2));
    if (!QDate::isValid(year, month, day) || h > 23 || m > 59 || sec > 59) return {};
    int ms = 0;
    if (t.size() > 15 && t[14] == '.' && allDigits(t.sliced(15))) {
        // Three digits are read at most and short fractions are scaled up: ".5" gives 5, then 500
        // ms; ".1239" gives 123.
        const qsizetype n = std::min<qsizetype>(3, t.size() - 15);
        ms = int(number(t, 15, n));
        for (qsizetype i = n; i < 3; ++i) ms *= 10;
    }
    const qint64 secs = daysFromCivil(year, month, day) * 86400 + h * 3600 + m * 60 + sec;
    return QDateTime::fromMSecsSinceEpoch(secs * 1000 + ms, Qt::UTC);
}

}  // namespace

MachineEntry parseMachineListingLine(QByteArrayView line) {
    MachineEntry e;
    // The first blank ends the facts; later blanks belong to the name.
    const qsizetype gap = line.indexOf(' ');
    if (gap < 0) return e;
    const QByteArrayView name = line.sliced(gap + 1);
    if (name.isEmpty() || name == "." || name == ".." || hasUnusable(name)) return e;
    // Without a type fact the entry stays a file.
    e.kind = ListingEntry::File;
    e.name = name;
    const QByteArrayView facts = line.first(gap);
    for (qsizetype from = 0; from < facts.size();) {
        qsizetype end = facts.indexOf(';', from);
        if (end < 0) end = facts.size();
        const QByteArrayView fact = facts.sliced(from, end - from);
        from = end + 1;
        const qsizetype eq = fact.indexOf('=');
        if (eq <= 0) continue;
        const QByteArrayView key = fact.first(eq), value = fact.sliced(eq + 1);
        if (sameWord(key, "type")) {
            // Returns a fresh entry, so facts already read are dropped along with the name.
            if (sameWord(value, "cdir") || sameWord(value, "pdir")) return {};
            e.kind = sameWord(value, "dir") ? ListingEntry::Directory : ListingEntry::File;
        } else if (sameWord(key, "size") && allDigits(value) && value.size() <= 18) {
            // Eighteen digits always fit in qint64; a longer value leaves size at -1.
            e.size = number(value, 0, value.size());
        } else if (sameWord(key, "modify")) {
            e.modified = machineTime(value);
        }
    }
    return e;
}
