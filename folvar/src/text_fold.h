#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Finding text without regard to case in the bytes of a document: valid UTF-8 letters compare
// by their simple case fold (été finds ÉTÉ); a byte outside valid UTF-8 matches only itself.
// Offsets and lengths are bytes of the text searched; a match may be longer or shorter than
// the needle.
namespace textfold {

// The first match starting at or after from; -1 when none. *length gets its length in text.
qint64 findFolded(QByteArrayView text, QByteArrayView needle, qint64 from,
                  qint64* length = nullptr);

// The last match starting at or before from (it may run on past from); -1 when none.
qint64 findFoldedBackward(QByteArrayView text, QByteArrayView needle, qint64 from,
                          qint64* length = nullptr);

}  // namespace textfold
