#include "net_common.h"

#include <QRegularExpression>

namespace netcommon {

QByteArray authority(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty()) return {};
    static const QRegularExpression named(
        QStringLiteral("^([A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?)(:([0-9]{1,5}))?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](:([0-9]{1,5}))?$"));
    QRegularExpressionMatch m = named.match(h);
    QString port;
    if (m.hasMatch()) {
        port = m.captured(4);
    } else if ((m = v6.match(h)).hasMatch()) {
        port = m.captured(3);
    } else {
        throw ComponentError{componenterror::LibraryBase + CURLE_URL_MALFORMAT,
                             QStringLiteral("The address %1 is not a valid host name.").arg(h)};
    }
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535))
        throw ComponentError{componenterror::LibraryBase + CURLE_URL_MALFORMAT,
                             QStringLiteral("The port of %1 is not valid.").arg(h)};
    return h.toUtf8();
}

QByteArray crlfLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

ComponentError libraryError(CURLcode code, const QByteArray& serverReply,
                            const char* errorBuffer) {
    QString text;
    if (!serverReply.isEmpty())
        text = QString::fromUtf8(serverReply).trimmed();
    else if (errorBuffer && *errorBuffer)
        text = QString::fromUtf8(errorBuffer).trimmed();
    else
        text = QString::fromUtf8(curl_easy_strerror(code));
    return {componenterror::LibraryBase + int(code), text};
}

void commonOptions(CURL* easy, int stallMs, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    errorBuffer[0] = 0;
    if (stallMs > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(stallMs));
        // Also bounds the wait for the server's answer to a command (QUIT included).
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((stallMs + 999) / 1000));
    }
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
}

}  // namespace netcommon
