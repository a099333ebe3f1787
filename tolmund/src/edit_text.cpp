#include "edit_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

QString EditText(const QPlainTextEdit* edit) {
    QString raw = edit->document()->toRawText();
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

void SetEditText(QPlainTextEdit* edit, const QString& text) {
    edit->setPlainText(text);
    edit->document()->setModified(false);
}

QString OneLine(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

namespace {
// The length of the valid UTF-8 sequence that starts at i, or 0 when none does (a stray byte,
// an overlong form, a surrogate, a letter cut off at the end).
int Utf8LengthAt(const QByteArray& b, qsizetype i) {
    const auto c = uchar(b[i]);
    if (c < 0x80) return 1;
    const int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > b.size()) return 0;
    for (int k = 1; k < n; ++k)
        if ((uchar(b[i + k]) & 0xC0) != 0x80) return 0;
    const auto d = uchar(b[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d >= 0x90))
        return 0;
    return n;
}

// Walks the letters DecodeText makes of bytes: each(byte offset, byte length, letter).
template <class Each>
void ForEachLetter(const QByteArray& bytes, Each each) {
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = Utf8LengthAt(bytes, i);
        if (n > 0) {
            each(i, n, QString::fromUtf8(bytes.constData() + i, n));
            i += n;
        } else {
            each(i, 1, QString(QChar(uchar(bytes[i]))));
            ++i;
        }
    }
}

// The byte offset in source at which the letter that starts at UTF-16 index unit of
// DecodeText(source) begins.
qsizetype ByteOffsetOf(const QByteArray& source, qsizetype unit) {
    qsizetype units = 0, offset = source.size();
    bool found = false;
    ForEachLetter(source, [&](qsizetype at, int, const QString& letter) {
        if (found) return;
        if (units >= unit) {
            offset = at;
            found = true;
        }
        units += letter.size();
    });
    return offset;
}
}  // namespace

QString DecodeText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    ForEachLetter(bytes, [&](qsizetype, int, const QString& letter) { text += letter; });
    return text;
}

QByteArray EncodeKeeping(const QString& text, const QString& shown, const QByteArray& source) {
    if (text == shown) return source;
    const qsizetype most = std::min(text.size(), shown.size());
    qsizetype head = 0;
    while (head < most && text[head] == shown[head]) ++head;
    // A letter of two UTF-16 units is kept or changed whole.
    if (head > 0 && shown[head - 1].isHighSurrogate()) --head;
    qsizetype tail = 0;
    while (tail < most - head && text[text.size() - 1 - tail] == shown[shown.size() - 1 - tail])
        ++tail;
    if (tail > 0 && shown[shown.size() - tail].isLowSurrogate()) --tail;
    const qsizetype headBytes = ByteOffsetOf(source, head);
    const qsizetype tailFrom = ByteOffsetOf(source, shown.size() - tail);
    return source.left(headBytes) + EncodeText(text.mid(head, text.size() - head - tail)) +
           source.mid(tailFrom);
}

QByteArray EncodeText(const QString& text) { return text.toLocal8Bit(); }
