#pragma once

#include <QByteArray>
#include <QString>

// A plain text mail as it goes over the wire: headers, a blank line and the body, every line
// ended by CR LF (the transfer library does the dot-stuffing).
namespace mime {

// The whole message. The body's bytes are kept: labelled utf-8 when they are valid UTF-8,
// unknown-8bit otherwise; sent as 8bit unless the server lacks 8BITMIME or a line is too long
// for it, then as quoted-printable. Line breaks in the header texts are dropped, so no text
// can add a header.
QByteArray compose(const QString& from, const QString& to, const QString& subject,
                   const QByteArray& body, bool eightBitMime);
// The same in two parts, so that a large body that needs no change is sent without a copy.
struct Message {
    QByteArray head;  // the headers and the blank line
    QByteArray body;
};
Message message(const QString& from, const QString& to, const QString& subject,
                const QByteArray& body, bool eightBitMime);

// The text without CR, LF and NUL: a header value cannot start another header.
QString oneLine(const QString& s);
// The body with every line ended by CR LF (a bare CR or LF becomes one).
QByteArray crlfBody(const QByteArray& body);
// A CR LF body that cannot go as 8bit: a line longer than 998 bytes, or a NUL.
bool needsEncoding(const QByteArray& crlfText);
// Quoted-printable of a CR LF text; its line breaks stay the hard breaks.
QByteArray quotedPrintable(const QByteArray& crlfText);
// The Subject value: the text itself when it is plain ASCII, else RFC 2047 encoded words
// folded onto lines short enough for the header.
QByteArray subjectHeader(const QString& subject);
// A From or To value: display names outside ASCII ("J\u00f6rg <j@example.org>") as encoded
// words, the addresses as they are.
QByteArray addressHeader(const QString& addresses);
// A new "<...@domain>" for the sender's address.
QByteArray messageId(const QString& from);

}  // namespace mime
