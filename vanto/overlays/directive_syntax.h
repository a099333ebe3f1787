#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What a directive is, decided here for every reader of overlay text: "$", a code letter and
// "$"; the bracketed kinds go on with two more characters (normally "[*"), the argument, and
// the first "*]" after those five characters.
namespace directives {

// The codes in the order an expansion processes them.
inline constexpr char kOrder[] = "MEGNRKULYSTPIHDZBWQ";

// One of the codes above.
bool isCode(char code);
// The directive is the three characters alone ($T$, $P$, $I$, $H$, $D$).
bool isBare(char code);
// Acts on the working text of its moment instead of giving a result ($B$, $W$, $Q$).
bool acts(char code);
// May wait for the user, a file or the network.
bool mayWait(char code);
// Its groups may stand on lines of their own (every group argument but that of $Y$).
bool groupsMayStandOnLines(char code);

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
Reading read(QByteArrayView text, qsizetype at = 0);

// The offset of the first "$code$" in text at or after from, or -1.
qsizetype find(QByteArrayView text, char code, qsizetype from = 0);

}  // namespace directives
