#include "edit_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <vector>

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
// How long a UTF-8 sequence that starts with the byte c is; 0 when no valid one starts so.
int Utf8LeadLength(uchar c) {
    return c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
}

// The length of the valid UTF-8 sequence that starts at i, or 0 when none does (a stray byte,
// an overlong form, a surrogate, a letter cut off at the end).
int Utf8LengthAt(const QByteArray& b, qsizetype i) {
    const auto c = uchar(b[i]);
    if (c < 0x80) return 1;
    const int n = Utf8LeadLength(c);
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

// Where a letter starts in a text and in the bytes it came from.
struct Piece {
    qsizetype unit;
    qsizetype byte;
};

// The source as an edit box gives it back, every line break (CR LF, LF or CR) as CR LF, with
// where each letter starts; the last piece marks the end.
QString BoxForm(const QByteArray& source, std::vector<Piece>& pieces) {
    QString text;
    bool afterCr = false;
    ForEachLetter(source, [&](qsizetype at, int, const QString& letter) {
        const bool cr = letter == QLatin1String("\r"), lf = letter == QLatin1String("\n");
        if (lf && afterCr) {  // the LF of a CR LF
            afterCr = false;
            return;
        }
        afterCr = cr;
        pieces.push_back({text.size(), at});
        text += cr || lf ? QStringLiteral("\r\n") : letter;
    });
    pieces.push_back({text.size(), source.size()});
    return text;
}
}  // namespace

QString DecodeText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    ForEachLetter(bytes, [&](qsizetype, int, const QString& letter) { text += letter; });
    return text;
}

bool IsUtf8(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = Utf8LengthAt(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

int CutLetterAtEnd(const QByteArray& bytes) {
    for (int k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const auto c = uchar(bytes[bytes.size() - k]);
        if ((c & 0xC0) == 0x80) continue;
        return Utf8LeadLength(c) > k ? k : 0;
    }
    return 0;
}

QByteArray EncodeKeeping(const QString& text, const QByteArray& source) {
    std::vector<Piece> pieces;
    const QString shown = BoxForm(source, pieces);
    if (text == shown) return source;
    const qsizetype most = std::min(text.size(), shown.size());
    qsizetype head = 0;
    while (head < most && text[head] == shown[head]) ++head;
    qsizetype tail = 0;
    while (tail < most - head && text[text.size() - 1 - tail] == shown[shown.size() - 1 - tail])
        ++tail;
    // What is kept begins and ends where letters do (a line break or a letter of two UTF-16
    // units is kept or changed whole).
    const auto byUnit = [](const Piece& p, qsizetype unit) { return p.unit < unit; };
    auto last = std::lower_bound(pieces.begin(), pieces.end(), head + 1, byUnit);
    const Piece keptHead = *(last - 1);
    const Piece keptTail =
        *std::lower_bound(pieces.begin(), pieces.end(), shown.size() - tail, byUnit);
    const qsizetype tailUnits = shown.size() - keptTail.unit;
    return source.left(keptHead.byte) +
           EncodeText(text.mid(keptHead.unit, text.size() - tailUnits - keptHead.unit)) +
           source.mid(keptTail.byte);
}

QByteArray EncodeText(const QString& text) { return text.toLocal8Bit(); }
