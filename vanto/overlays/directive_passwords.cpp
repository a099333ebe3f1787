#include "directive_passwords.h"

#include "directive_syntax.h"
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
        if (p < 0) break;
        from = p + 1;
        const char code = p + 1 < text.size() ? text[p + 1] : 0;
        if (code != 'R' && code != 'W') continue;
        const directives::Reading r = directives::read(text, p);
        if (r.status == directives::Reading::Status::NotOne) continue;
        if (r.status == directives::Reading::Status::Unclosed) break;
        const qsizetype argAt = p + directives::Directive::argumentAt;
        const GroupArgument parsed = parseGroupArgument(r.directive.argument.toByteArray(),
                                                        directives::groupsMayStandOnLines(code));
        from = p + r.directive.length;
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
