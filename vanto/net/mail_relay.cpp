/*
 * Turns the relay setting into a host, a port and a security level, and turns these back into a
 * URL for libcurl and a line for the user. parse first takes the security and default port from
 * the scheme, then lets a port written in the text replace that default. The other methods only
 * read the result.
 */
#include "mail_relay.h"

#include <QRegularExpression>

#include "net_common.h"

namespace {

// Carries the same code that netcommon::libraryError gives when libcurl itself finds a URL
// malformed.
ComponentError badRelay(const QString& text, const QString& why) {
    return {componenterror::LibraryBase + CURLE_URL_MALFORMAT,
            QStringLiteral("The mail relay %1 is not valid: %2").arg(text, why)};
}

}  // namespace

MailRelay MailRelay::parse(const QString& text) {
    const QString t = text.trimmed();
    MailRelay r;
    QString rest = t;
    const qsizetype sep = t.indexOf(QStringLiteral("://"));
    if (sep >= 0) {
        const QString scheme = t.left(sep).toLower();
        rest = t.mid(sep + 3);
        if (rest.endsWith(QLatin1Char('/'))) rest.chop(1);
        if (scheme == QLatin1String("smtp")) {
            r.security = Security::StartTlsOffered;
            r.port = 25;
        } else if (scheme == QLatin1String("submission")) {
            r.security = Security::StartTlsRequired;
            r.port = 587;
        } else if (scheme == QLatin1String("smtps")) {
            r.security = Security::ImplicitTls;
            r.port = 465;
        } else {
            throw badRelay(t, QStringLiteral("use smtp://, submission:// or smtps://."));
        }
    }
    if (rest.isEmpty()) throw badRelay(t, QStringLiteral("it names no host."));
    // Checks the host and port (and refuses a path, a user part or blanks).
    netcommon::authority(rest);
    // The host part may not end in a colon, and the digits must end the text. "[::1]:587" gives
    // "[::1]" and 587, while "[::1]" alone ends in a bracket, does not match and keeps the default
    // port.
    static const QRegularExpression withPort(QStringLiteral("^(.*[^:]):([0-9]{1,5})$"));
    const QRegularExpressionMatch m = withPort.match(rest);
    if (m.hasMatch()) {
        r.host = m.captured(1);
        r.port = m.captured(2).toInt();
    } else {
        r.host = rest;
    }
    return r;
}

QString MailRelay::address() const { return host + QLatin1Char(':') + QString::number(port); }

QString MailRelay::hostName() const {
    // Drops the first and last character: "[::1]" has 5, so the middle 3 give "::1".
    return host.startsWith(QLatin1Char('[')) ? host.mid(1, host.size() - 2) : host;
}

QByteArray MailRelay::url() const {
    const char* scheme = security == Security::ImplicitTls ? "smtps://" : "smtp://";
    return scheme + address().toUtf8() + "/";
}

QString MailRelay::describe(const QString& user) const {
    const bool logIn = !user.isEmpty();
    QString how;
    switch (security) {
        case Security::Clear:
            how = QStringLiteral("without encryption");
            break;
        case Security::StartTlsOffered:
            how = logIn ? QStringLiteral("over STARTTLS")
                        : QStringLiteral("over STARTTLS if offered");
            break;
        case Security::StartTlsRequired:
            how = QStringLiteral("over STARTTLS");
            break;
        case Security::ImplicitTls:
            how = QStringLiteral("over TLS");
            break;
    }
    return QStringLiteral("Server: %1 %2, %3")
        .arg(address(), how,
             logIn ? QStringLiteral("log-in as ") + user : QStringLiteral("no log-in"));
}
