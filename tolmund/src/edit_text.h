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
// A text as the bytes written to the page.
QByteArray EncodeText(const QString& text);
// The bytes for text, which the user may have edited from shown = DecodeText(source): the
// source's own bytes for the unchanged beginning and end, the edited middle encoded.
QByteArray EncodeKeeping(const QString& text, const QString& shown, const QByteArray& source);
