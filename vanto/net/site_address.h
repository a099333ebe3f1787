#pragma once

#include <QByteArray>
#include <QString>

// How a remote drive is reached.
enum class SiteProtocol { Ftp, FtpTls, FtpImplicitTls, Sftp };

// A site as the drive table keeps it: "host", "host:port" or one of them behind a scheme
// ("ftp://", "ftpes://" FTP with AUTH TLS, "ftps://" implicit TLS, "sftp://"). A site without a
// scheme is plain FTP, so site files of older versions read as before.
struct SiteAddress {
    SiteProtocol protocol = SiteProtocol::Ftp;
    QString host;  // without brackets for an IPv6 address
    int port = 0;  // 0: the protocol's own port

    // Throws ComponentError for a text that cannot be a site.
    static SiteAddress parse(const QString& site);
    // The same without throwing: false for a bad site.
    static bool tryParse(const QString& site, SiteAddress* out);

    // The port connected to.
    int effectivePort() const;
    static int defaultPort(SiteProtocol p);
    // "host[:port]" as a URL carries it ("[v6]" bracketed); empty for an empty host.
    QByteArray authority() const;
    // The scheme given to the transfer library.
    QByteArray urlScheme() const;
    // The site line: the scheme only where the protocol is not plain FTP.
    QString text() const;
    bool secure() const { return protocol != SiteProtocol::Ftp; }
    bool tls() const {
        return protocol == SiteProtocol::FtpTls || protocol == SiteProtocol::FtpImplicitTls;
    }
};

// The protocol's name as the drive lists and the mappings dialog show it.
QString protocolName(SiteProtocol p);
// The site-line scheme of a protocol ("" for plain FTP).
QString protocolScheme(SiteProtocol p);
