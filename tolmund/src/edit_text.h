#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

// Multi-line edits hold their line breaks as CR LF, as the answers keep them.
QString EditText(const QPlainTextEdit* edit);
void SetEditText(QPlainTextEdit* edit, const QString& text);
// A text with its line breaks shown as blanks, for a one-line entry.
QString OneLine(const QString& text);
// Bytes read from a text file as a text: the system's 8-bit encoding when the bytes are valid
// in it, else Latin-1, so that no character is lost.
QString DecodeText(const QByteArray& bytes);
// A text as the bytes written to the page.
QByteArray EncodeText(const QString& text);
