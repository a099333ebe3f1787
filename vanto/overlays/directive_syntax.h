#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <array>

#include "byte_pairs.h"
#include "gap_input.h"

// What a directive is, decided here for every reader of overlay text: "$", a code letter and
// "$"; the bracketed kinds go on with two more characters (normally "[*"), the argument, and
// the first "*]" after those five characters. Asked for every directive of a large overlay,
// so all of it is inline.
namespace directives {

// The codes in the order an expansion processes them.
inline constexpr char kOrder[] = "MEGNRKULYSTPIHDZBWQ";

namespace detail {
enum Trait : unsigned char { Code = 1, Bare = 2, Acts = 4, MayWait = 8 };

constexpr std::array<unsigned char, 256> traitTable() {
    std::array<unsigned char, 256> t{};
    const auto mark = [&t](const char* codes, Trait trait) {
        for (const char* c = codes; *c; ++c) t[static_cast<unsigned char>(*c)] |= trait;
    };
    mark(kOrder, Code);
    mark("TPIHD", Bare);
    mark("BWQ", Acts);
    mark("MNRKULYSBWQ", MayWait);
    return t;
}
inline constexpr std::array<unsigned char, 256> kTraits = traitTable();

inline bool has(char code, Trait trait) {
    return kTraits[static_cast<unsigned char>(code)] & trait;
}
}  // namespace detail

// One of the codes above.
inline bool isCode(char code) { return detail::has(code, detail::Code); }
// The directive is the three characters alone ($T$, $P$, $I$, $H$, $D$).
inline bool isBare(char code) { return detail::has(code, detail::Bare); }
// Acts on the working text of its moment instead of giving a result ($B$, $W$, $Q$).
inline bool acts(char code) { return detail::has(code, detail::Acts); }
// May wait for the user, a file or the network.
inline bool mayWait(char code) { return detail::has(code, detail::MayWait); }
// Its groups may stand on lines of their own (every group argument but that of $Y$).
inline bool groupsMayStandOnLines(char code) { return code != 'Y'; }

struct Directive {
    char code = 0;
    // Its bytes from the "$" through the "*]" (3 for a bare one).
    qsizetype length = 0;
    // Between the first five characters and the "*]"; empty for a bare one. Points into the
    // text read.
    QByteArrayView argument;
    static constexpr qsizetype argumentAt = 5;
};

struct Reading {
    enum class Status {
        NotOne,    // no "$code$" of a known code starts there
        Unclosed,  // a bracketed directive whose "*]" is missing
        Whole,
    };
    Status status = Status::NotOne;
    Directive directive;
};

// The directive that starts at text[at].
inline Reading read(QByteArrayView text, qsizetype at = 0) {
    Reading r;
    if (at < 0 || text.size() - at < 3) return r;
    const QByteArrayView rest = text.sliced(at);
    const char code = rest[1];
    if (rest[0] != '$' || rest[2] != '$' || !isCode(code)) return r;
    r.directive.code = code;
    if (isBare(code)) {
        r.status = Reading::Status::Whole;
        r.directive.length = 3;
        return r;
    }
    const qsizetype close = GapInput::findLedIn(rest, '*', "]", Directive::argumentAt);
    if (close < 0) {
        r.status = Reading::Status::Unclosed;
        return r;
    }
    r.status = Reading::Status::Whole;
    r.directive.length = close + 2;
    r.directive.argument = rest.sliced(Directive::argumentAt, close - Directive::argumentAt);
    return r;
}

// The offset of the first "$code$" in text at or after from, or -1.
inline qsizetype find(QByteArrayView text, char code, qsizetype from = 0) {
    if (from >= text.size()) return -1;
    const qsizetype at = bytepairs::find(text.data() + from, text.size() - from,
                                         {'$', 2, '$', code}, [](qsizetype) { return true; });
    return at < 0 ? -1 : at + from;
}

}  // namespace directives
