#pragma once
// Qt's text types as gtest prints them in a failure: a QByteArray with every byte outside
// printable ASCII (and "\") as \xNN, so CR, LF and NUL show.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"';
    for (char c : b) {
        if (c >= 32 && c < 127 && c != '\\')
            *os << c;
        else
            *os << "\\x"
                << "0123456789abcdef"[(c >> 4) & 15] << "0123456789abcdef"[c & 15];
    }
    *os << '"';
}
