#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

// Multi-line edits hold their line breaks as CR LF, as the answers keep them.
QString EditText(const QPlainTextEdit* edit);
void SetEditText(QPlainTextEdit* edit, const QString& text);
// A text with its line breaks shown as blanks, for a one-line entry.
QString OneLine(const QString& text);
// Bytes read from a text file as a text: each valid UTF-8 sequence as its letter, every other
// byte as the Latin-1 letter of that value, so that no byte goes unseen.
QString DecodeText(const QByteArray& bytes);
// Whether every byte belongs to a valid UTF-8 sequence.
bool IsUtf8(const QByteArray& bytes);
// How many bytes at the end begin a UTF-8 letter whose last bytes are missing (as when a
// read stops inside it); 0 when none do.
int CutLetterAtEnd(const QByteArray& bytes);
// A text as the bytes written to the page.
QByteArray EncodeText(const QString& text);
// The bytes for text as an edit box gave it back (line breaks as CR LF) after the user may
// have edited source in it: the source's own bytes, line ends included, for the unchanged
// beginning and end, and the edited middle encoded.
QByteArray EncodeKeeping(const QString& text, const QByteArray& source);
