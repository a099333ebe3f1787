#include "site_address.h"

#include <curl/curl.h>

#include <QRegularExpression>

#include "component_error.h"

namespace {

struct SchemeRow {
    const char* scheme;
    SiteProtocol protocol;
};
constexpr SchemeRow kSchemes[] = {
    {"ftp", SiteProtocol::Ftp},
    {"ftpes", SiteProtocol::FtpTls},
    {"ftps", SiteProtocol::FtpImplicitTls},
    {"sftp", SiteProtocol::Sftp},
};

ComponentError malformed(const QString& text) {
    return {componenterror::LibraryBase + CURLE_URL_MALFORMAT, text};
}

}  // namespace

bool SiteAddress::tryParse(const QString& site, SiteAddress* out) {
    try {
        *out = parse(site);
        return true;
    } catch (const ComponentError&) {
        return false;
    }
}

SiteAddress SiteAddress::parse(const QString& site) {
    SiteAddress a;
    QString h = site.trimmed();
    const qsizetype sep = h.indexOf(QStringLiteral("://"));
    if (sep >= 0) {
        const QString scheme = h.left(sep).toLower();
        bool known = false;
        for (const SchemeRow& r : kSchemes) {
            if (scheme == QLatin1String(r.scheme)) {
                a.protocol = r.protocol;
                known = true;
            }
        }
        if (!known)
            throw malformed(
                QStringLiteral("The address %1 names an unknown protocol (%2).").arg(h, scheme));
        h = h.mid(sep + 3);
        // "sftp://host/" as copied from a browser: the trailing slash is no path.
        while (h.endsWith(QLatin1Char('/'))) h.chop(1);
    }
    if (h.isEmpty()) {
        if (sep >= 0) throw malformed(QStringLiteral("The address %1 has no host.").arg(site));
        return a;
    }
    static const QRegularExpression named(
        QStringLiteral("^([A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?)(:([0-9]{1,5}))?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](:([0-9]{1,5}))?$"));
    QRegularExpressionMatch m = named.match(h);
    QString port;
    if (m.hasMatch()) {
        a.host = m.captured(1);
        port = m.captured(4);
    } else if ((m = v6.match(h)).hasMatch()) {
        a.host = m.captured(1);
        port = m.captured(3);
    } else {
        throw malformed(QStringLiteral("The address %1 is not a valid host name.").arg(h));
    }
    if (!port.isEmpty()) {
        a.port = port.toInt();
        if (a.port < 1 || a.port > 65535)
            throw malformed(QStringLiteral("The port of %1 is not valid.").arg(h));
    }
    return a;
}

int SiteAddress::defaultPort(SiteProtocol p) {
    switch (p) {
        case SiteProtocol::Ftp:
        case SiteProtocol::FtpTls:
            return 21;
        case SiteProtocol::FtpImplicitTls:
            return 990;
        case SiteProtocol::Sftp:
            return 22;
    }
    return 21;
}

int SiteAddress::effectivePort() const { return port > 0 ? port : defaultPort(protocol); }

QByteArray SiteAddress::authority() const {
    if (host.isEmpty()) return {};
    QByteArray a = host.contains(QLatin1Char(':')) ? "[" + host.toUtf8() + "]" : host.toUtf8();
    if (port > 0) a += ":" + QByteArray::number(port);
    return a;
}

QByteArray SiteAddress::urlScheme() const {
    switch (protocol) {
        case SiteProtocol::FtpImplicitTls:
            return "ftps";
        case SiteProtocol::Sftp:
            return "sftp";
        default:
            return "ftp";  // explicit TLS is asked for by an option, not by the scheme
    }
}

QString SiteAddress::text() const {
    const QString auth = QString::fromUtf8(authority());
    const QString scheme = protocolScheme(protocol);
    return scheme.isEmpty() ? auth : scheme + QStringLiteral("://") + auth;
}

QString protocolName(SiteProtocol p) {
    switch (p) {
        case SiteProtocol::Ftp:
            return QStringLiteral("FTP");
        case SiteProtocol::FtpTls:
            return QStringLiteral("FTP over TLS");
        case SiteProtocol::FtpImplicitTls:
            return QStringLiteral("FTP over implicit TLS");
        case SiteProtocol::Sftp:
            return QStringLiteral("SFTP");
    }
    return {};
}

QString protocolScheme(SiteProtocol p) {
    for (const SchemeRow& r : kSchemes)
        if (r.protocol == p && p != SiteProtocol::Ftp) return QString::fromLatin1(r.scheme);
    return {};
}
