#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The embedded form of an overlay: a document carrying the mark keeps its directives, and its
// saved expansion announces every result with an element
//   <VANTO LENGTH="n" TYPE="directive without its first $"></VANTO>
// that is followed by the n bytes of the result.
namespace embedded {

inline constexpr QByteArrayView kMark = "<VANTO EMBEDDED>";
inline constexpr QByteArrayView kOpening = "<VANTO LENGTH";

// Asked of every page opened and saved, so it must keep up with a whole large page.
bool hasMark(QByteArrayView text);

// The element announcing a result of length bytes; type is written as given (already escaped).
QByteArray markup(qsizetype length, QByteArrayView escapedType);

// A type sits between double quotes, so its quotes are written as &quot;, and a literal
// "&quot;" (or "&amp;quot;", ...) gains one "amp;". Every other "&" stays as it is, so URLs
// with "&amp;" in a directive keep their text.
QByteArray escapeType(QByteArrayView type);
QByteArray unescapeType(QByteArrayView type);

// Plain text that holds "<VANTO LENGTH" is preceded by an element with an empty TYPE that
// covers those 13 bytes, so opening the file gives the text back instead of reading markup.
void appendQuotedPlain(QByteArray& out, QByteArrayView plain);

// Removes every well-formed element together with the result it announces and puts back
// "$" + type; markup that is not well formed stays as it stands.
QByteArray collapse(QByteArray text);

}  // namespace embedded
