#include "edit_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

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

QString DecodeText(const QByteArray& bytes) {
    QString text = QString::fromLocal8Bit(bytes);
    if (text.toLocal8Bit() != bytes) text = QString::fromLatin1(bytes);
    return text;
}

QByteArray EncodeText(const QString& text) { return text.toLocal8Bit(); }
