#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// $R$ and $W$ take their password from the second group. A page or overlay that carries it
// there publishes it with the page; an empty group makes the directive use the password the
// drive table stores for that host and user instead.
struct LiteralPassword {
    char code = 'R';   // 'R' or 'W'
    QByteArray host;   // the third group's value
    qsizetype at = 0;  // the password's bytes in the text
    qsizetype length = 0;
};

// Every $R$ and $W$ of text whose password group is not empty, in text order.
QList<LiteralPassword> literalPasswords(QByteArrayView text);
// text with those passwords cut out; their groups stay, empty.
QByteArray withoutPasswords(QByteArrayView text);
// The question asked before such a text is saved or mailed, naming the first directive.
QString publishPasswordQuestion(const LiteralPassword& first);
