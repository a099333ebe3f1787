#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Finding text without regard to case in the bytes of a document. Valid UTF-8 letters compare
// by their Unicode simple case fold (café finds CAFÉ); a byte that is not part of valid UTF-8
// matches only the same byte. Offsets and lengths are bytes of the text searched; a match may
// be longer or shorter than the needle (the Kelvin sign, three bytes, matches k).
namespace casefold {

// The simple case fold of one code point (itself when it has none).
char32_t fold(char32_t c);

// The first match starting at or after from; -1 when there is none. *length gets the length of
// the match in text.
qint64 findFolded(QByteArrayView text, QByteArrayView needle, qint64 from,
                  qint64* length = nullptr);

// The last match starting at or before from (which may run on past from); -1 when none.
qint64 findFoldedBackward(QByteArrayView text, QByteArrayView needle, qint64 from,
                          qint64* length = nullptr);

}  // namespace casefold
