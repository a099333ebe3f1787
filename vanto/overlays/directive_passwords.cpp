#include "directive_passwords.h"

#include "group_argument.h"

namespace {

constexpr int kPasswordGroup = 1;
constexpr int kHostGroup = 2;

}  // namespace

QList<LiteralPassword> literalPasswords(QByteArrayView text) {
    QList<LiteralPassword> out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf('$', from);
        if (p < 0 || p + 5 > text.size()) break;
        from = p + 1;
        const char code = text[p + 1];
        if ((code != 'R' && code != 'W') || text[p + 2] != '$') continue;
        // As the interpreter reads it: the argument runs from the sixth character to the
        // first "*]" after it.
        const qsizetype close = text.indexOf(QByteArrayView("*]"), p + 5);
        if (close < 0) break;
        const qsizetype argAt = p + 5;
        const GroupArgument parsed =
            parseGroupArgument(text.sliced(argAt, close - argAt).toByteArray(), true);
        from = close + 2;
        if (parsed.groups.size() <= kPasswordGroup) continue;
        const OverlayGroup& password = parsed.groups[kPasswordGroup];
        if (password.value.isEmpty()) continue;
        LiteralPassword found;
        found.code = code;
        found.host =
            parsed.groups.size() > kHostGroup ? parsed.groups[kHostGroup].value : QByteArray();
        found.at = argAt + password.valueAt;
        found.length = password.value.size();
        out.append(found);
    }
    return out;
}

QByteArray withoutPasswords(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    for (const LiteralPassword& f : literalPasswords(text)) {
        out.append(text.sliced(i, f.at - i));
        i = f.at + f.length;
    }
    out.append(text.sliced(i));
    return out;
}

QString publishPasswordQuestion(const LiteralPassword& first) {
    return QStringLiteral("This page holds the password for ") +
           QString::fromLocal8Bit(first.host) + QStringLiteral(" in a $") +
           QLatin1Char(first.code) +
           QStringLiteral(
               "$ directive. Saving it will publish the password. Remove the password from the "
               "page and use the stored one?");
}
