#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Bytes from a file or a server held as a QString that gives the same bytes back. Valid UTF-8
// decodes as usual; every byte that is not part of a valid sequence becomes the lone surrogate
// U+DC00 + byte, which valid UTF-8 can never produce, so encode(decode(b)) == b for any b.
namespace rawtext {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// For showing: each kept byte as U+FFFD.
QString display(QStringView text);
}  // namespace rawtext
