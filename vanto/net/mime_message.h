#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A mail as it goes over the wire: headers, a blank line and the body, every line
// ended by CR LF (the transfer library does the dot-stuffing).
namespace mime {

// The whole message. The body's bytes are kept: labelled utf-8 when they are valid UTF-8,
// unknown-8bit otherwise; sent as 8bit unless the server lacks 8BITMIME or a line is too long
// for it, then as quoted-printable. An HTML page (isHtmlPage) goes as multipart/alternative:
// its text without tags, then the page itself. Line breaks in the header texts are dropped, so
// no text can add a header.
QByteArray compose(const QString& from, const QString& to, const QString& subject,
                   const QByteArray& body, bool eightBitMime);
// The same in two parts, so that a large body that needs no change is sent without a copy.
struct Message {
    QByteArray head;  // the headers and the blank line
    QByteArray body;
};
Message message(const QString& from, const QString& to, const QString& subject,
                const QByteArray& body, bool eightBitMime);
// The same with the body in pieces, sent one after the other: a page that needs no change goes
// without being copied into a body of its own.
struct Pieces {
    QByteArray head;
    QList<QByteArray> body;
    qint64 size() const;
};
Pieces pieces(const QString& from, const QString& to, const QString& subject,
              const QByteArray& body, bool eightBitMime);

// The text without CR, LF and NUL: a header value cannot start another header.
QString oneLine(const QString& s);
// The body with every line ended by CR LF (a bare CR or LF becomes one).
QByteArray crlfBody(const QByteArray& body);
// A CR LF body that cannot go as 8bit: a line longer than 998 bytes, or a NUL.
bool needsEncoding(const QByteArray& crlfText);
// Quoted-printable of a CR LF text; its line breaks stay the hard breaks.
QByteArray quotedPrintable(const QByteArray& crlfText);
// Header fields without their final CR LF, folded so that no line is longer than 78
// characters where that can be: at blanks, between addresses and between encoded words.
// The Subject is the text itself when it is plain ASCII and every word fits on a line, else
// RFC 2047 encoded words, each of whole characters.
QByteArray subjectField(const QString& subject);
// From or To: the entries of the list joined by ", "; display names outside ASCII
// ("J\u00f6rg <j@example.org>") as encoded words, the addresses as they are.
QByteArray addressField(const char* name, const QString& addresses);
// The entries of an address list, split at commas and semicolons outside quotes and angle
// brackets, without the blanks around them; empty entries are left out.
QList<QByteArray> splitAddresses(const QString& text);
// A new "<...@domain>" for the sender's address.
QByteArray messageId(const QString& from);

// The body starts with "<!DOCTYPE" or "<HTML" (letter case ignored, after blanks) or holds a
// "<BODY" tag.
bool isHtmlPage(const QByteArray& body);
// The charset a page's meta tag names (as a header may carry it), else empty.
QByteArray metaCharset(const QByteArray& page);
// The page's text as a reader sees it in plain text, in UTF-8: tags, comments, scripts and
// styles taken out, entities decoded, the line ends where they were. The bytes are read in
// charset (utf-8, or windows-1252 for the ISO-8859-1 names and for bytes that are not UTF-8).
QByteArray pageText(const QByteArray& page, const QByteArray& charset);

}  // namespace mime
