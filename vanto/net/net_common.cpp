/*
 * Helpers for checking addresses, converting line ends, finding the configuration directory and
 * setting up curl handles. commonOptions and libraryError work as a pair: the first registers the
 * buffer the second reads after a failure, so the caller must keep it alive as long as the handle.
 */
#include "net_common.h"

#include <QDir>
#include <QStandardPaths>

#include "site_address.h"

namespace netcommon {

QByteArray authority(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty()) return {};
    // The same rule as a drive's site, without a scheme.
    if (h.contains(QStringLiteral("://")))
        throw ComponentError{componenterror::LibraryBase + CURLE_URL_MALFORMAT,
                             QStringLiteral("The address %1 is not a valid host name.").arg(h)};
    // Called only for the error it throws; the trimmed text itself is returned.
    SiteAddress::parse(h);
    return h.toUtf8();
}

QString userConfigDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vanto");
}

QByteArray crlfLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Looks at the previous byte of the source, so existing pairs stay single. Unlike
        // mime::crlfBody, it leaves a bare CR alone.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

ComponentError libraryError(CURLcode code, const QByteArray& serverReply, const char* errorBuffer) {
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
    // Emptied so that libraryError falls back to curl's general text when libcurl writes no
    // message.
    errorBuffer[0] = 0;
    // The second option takes whole seconds, so 1500 ms is rounded up to 2 s and 1 ms does not
    // become 0. Zero or less leaves libcurl's own limits.
    if (stallMs > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(stallMs));
        // Also bounds the wait for the server's answer to a command (QUIT included).
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((stallMs + 999) / 1000));
    }
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
}

}  // namespace netcommon
