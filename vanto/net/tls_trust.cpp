/*
 * Verifies a TLS server's certificate by the normal chain and host check, with a fingerprint the
 * user stored for that host and port as the fallback. configure loads the stored fingerprint and
 * registers onSslContext, which puts the host name into OpenSSL's parameters and installs onVerify
 * in place of the built-in verification. When both checks fail, onVerify records the certificate,
 * the reasons and one Problem, which description and askToTrust use after the failed transfer.
 * trust writes the fingerprint to the store, and the next configure picks it up. A mutex guards
 * the two file settings and the rewriting of the store.
 */
#include "tls_trust.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <mutex>

#include "net_common.h"
#include "net_questions.h"

namespace {

// Guards both paths below and the read-change-write of the store in trust. It is not recursive, so
// code holding it must not call currentStorePath.
std::mutex g_lock;
QString g_storePath;  // empty: beside the password key
QString g_authorityFile;

QString currentStorePath() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_storePath.isEmpty()) return g_storePath;
    return netcommon::userConfigDir() + QStringLiteral("/trusted_certificates");
}

// "host:port" -> fingerprint, one pair a line.
QList<std::pair<QString, QString>> readStore(const QString& path) {
    QList<std::pair<QString, QString>> rows;
    QFile f(path);
    // A file that is missing or can't be opened counts as an empty store, so the first trust
    // starts from no rows.
    if (!f.open(QIODevice::ReadOnly)) return rows;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> parts = raw.trimmed().split(' ');
        // Lines that don't split at single spaces into exactly two parts are skipped, and trust
        // drops them when it next rewrites the file.
        if (parts.size() == 2 && !parts[0].isEmpty())
            rows.append({QString::fromUtf8(parts[0]), QString::fromLatin1(parts[1])});
    }
    return rows;
}

QString nameText(X509_NAME* name) {
    BIO* bio = BIO_new(BIO_s_mem());
    // Without the ESC_MSB flag, bytes above 127 stay as UTF-8 instead of becoming hex escapes, so
    // a name like "Müller" remains readable.
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the text is copied before the BIO is freed.
    QString s = QString::fromUtf8(data, len);
    BIO_free(bio);
    return s;
}

QDateTime timeOf(const ASN1_TIME* t) {
    struct tm tm = {};
    // A missing or unreadable time gives an invalid QDateTime. shown prints it as "unknown", and
    // onVerify leaves it out of its date tests.
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

QString shown(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))
                       : QStringLiteral("unknown");
}

CertificateDetails detailsOf(X509* cert) {
    CertificateDetails d;
    d.subject = nameText(X509_get_subject_name(cert));
    d.issuer = nameText(X509_get_issuer_name(cert));
    d.notBefore = timeOf(X509_get0_notBefore(cert));
    d.notAfter = timeOf(X509_get0_notAfter(cert));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The 32 bytes become 64 hex digits with 31 colons between them. This is the form that is
    // stored and compared, so changing it would stop existing store entries from matching. If
    // hashing fails, sha256 stays empty and trust refuses to store it.
    if (X509_digest(cert, EVP_sha256(), md, &n) == 1)
        d.sha256 = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(md), int(n)).toHex(':').toUpper());
    // The decoded list belongs to this function and is freed below. It is null when the
    // certificate has no such extension, which the loop condition covers.
    auto* sans =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; sans && i < sk_GENERAL_NAME_num(sans); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(sans, i);
        if (g->type == GEN_DNS) {
            const auto* s = g->d.dNSName;
            d.names << QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                         ASN1_STRING_length(s));
        } else if (g->type == GEN_IPADD) {
            const auto* s = g->d.iPAddress;
            const int len = ASN1_STRING_length(s);
            const unsigned char* p = ASN1_STRING_get0_data(s);
            char text[INET6_ADDRSTRLEN] = {};
            // The address is held as raw bytes, 4 for IPv4 and 16 for IPv6; entries of another
            // length are left out.
            if ((len == 4 && inet_ntop(AF_INET, p, text, sizeof text)) ||
                (len == 16 && inet_ntop(AF_INET6, p, text, sizeof text)))
                d.names << QString::fromLatin1(text);
        }
    }
    GENERAL_NAMES_free(sans);
    // The common name is used when the loop above found no DNS name or address.
    if (d.names.isEmpty()) {
        X509_NAME* subject = X509_get_subject_name(cert);
        const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
        if (at >= 0) {
            const ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at));
            d.names << QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                         ASN1_STRING_length(s));
        }
    }
    return d;
}

bool isAddress(const QString& host) {
    const QByteArray h = host.toLatin1();
    unsigned char buf[16];
    // The buffer's 16 bytes fit the larger of the two forms, an IPv6 address. The result chooses
    // between address and host name matching, in matchesHost as well as in onSslContext.
    return inet_pton(AF_INET, h.constData(), buf) == 1 ||
           inet_pton(AF_INET6, h.constData(), buf) == 1;
}

bool matchesHost(X509* cert, const QString& host) {
    const QByteArray h = host.toUtf8();
    // These OpenSSL checks return 0 for no match and negative values for errors, so anything but 1
    // counts as a mismatch.
    if (isAddress(host)) return X509_check_ip_asc(cert, h.constData(), 0) == 1;
    return X509_check_host(cert, h.constData(), size_t(h.size()), 0, nullptr) == 1;
}

}  // namespace

TlsTrust::TlsTrust(const QString& host, int port) : m_host(host), m_port(port) {}

QString TlsTrust::hostPort() const {
    // An IPv6 address gets brackets to keep its colons apart from the port's: "::1" with port 993
    // gives "[::1]:993". The result is the key in the store, so its form has to stay stable.
    const QString h =
        m_host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(m_host) : m_host;
    return QStringLiteral("%1:%2").arg(h).arg(m_port);
}

QString TlsTrust::storePath() { return currentStorePath(); }

void TlsTrust::setStorePath(const QString& path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_storePath = path;
}

void TlsTrust::setAuthorityFile(const QString& path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_authorityFile = path;
}

QString TlsTrust::storedFingerprint(const QString& hostPort) {
    QString found;
    // There is no early exit, so the last of several matching rows wins. trust leaves one row for
    // a key it writes.
    for (const auto& [key, fp] : readStore(currentStorePath()))
        if (key.compare(hostPort, Qt::CaseInsensitive) == 0) found = fp;
    return found;
}

void TlsTrust::configure(CURL* easy) {
    m_problem = Problem::None;
    m_reasons.clear();
    m_cert = {};
    // Called without holding g_lock, since storedFingerprint takes it. The fingerprint is read
    // anew on each configure, which is how a retry sees what trust has just stored.
    m_pinned = storedFingerprint(hostPort());
    QString authorities;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        authorities = g_authorityFile;
    }
    if (!authorities.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(authorities).constData());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The host name is checked in onVerify, where a trusted certificate may be issued for
    // another name; libcurl checks it again only where no certificate is trusted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, m_pinned.isEmpty() ? 2L : 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &TlsTrust::onSslContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
}

CURLcode TlsTrust::onSslContext(CURL*, void* sslctx, void* self) {
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    auto* t = static_cast<TlsTrust*>(self);
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
    const QByteArray h = t->m_host.toUtf8();
    // Makes the host part of what X509_verify_cert tests, so a good chain for another host fails
    // there too. Addresses and names are matched by different rules and need different setters.
    if (isAddress(t->m_host))
        X509_VERIFY_PARAM_set1_ip_asc(param, h.constData());
    else
        X509_VERIFY_PARAM_set1_host(param, h.constData(), size_t(h.size()));
    // The callback replaces OpenSSL's whole verification, so onVerify has to run the chain check
    // itself.
    SSL_CTX_set_cert_verify_callback(ctx, &TlsTrust::onVerify, t);
    return CURLE_OK;
}

int TlsTrust::onVerify(X509_STORE_CTX* ctx, void* self) {
    auto* t = static_cast<TlsTrust*>(self);
    X509* leaf = X509_STORE_CTX_get0_cert(ctx);
    if (!leaf) return 0;
    // A certificate that passes the chain and host check is accepted before the stored fingerprint
    // is looked at. A trusted host that moves to a certificate from a known authority therefore
    // connects without a question.
    if (X509_verify_cert(ctx) == 1) return 1;
    const int error = X509_STORE_CTX_get_error(ctx);
    t->m_cert = detailsOf(leaf);
    // The fallback: a matching fingerprint accepts the certificate whatever the chain check found,
    // an expired date or another host name included.
    if (!t->m_pinned.isEmpty() && t->m_pinned.compare(t->m_cert.sha256, Qt::CaseInsensitive) == 0) {
        // OpenSSL keeps this error as the connection's verify result, which libcurl reads after
        // the handshake. Left as it was, it would still fail the transfer.
        X509_STORE_CTX_set_error(ctx, X509_V_OK);
        return 1;
    }

    // Every reason that applies, not only the first one the chain check met.
    QStringList reasons;
    Problem first = Problem::Untrusted;
    auto add = [&](Problem p, const QString& text) {
        // The first reason added sets the Problem, so the order of the tests is a ranking: an
        // expired, self-signed certificate is reported as Expired but lists both reasons.
        if (reasons.isEmpty()) first = p;
        if (!reasons.contains(text)) reasons << text;
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (t->m_cert.notAfter.isValid() && t->m_cert.notAfter < now)
        add(Problem::Expired, QStringLiteral("The server's certificate has expired (valid until "
                                             "%1).")
                                  .arg(shown(t->m_cert.notAfter)));
    if (t->m_cert.notBefore.isValid() && t->m_cert.notBefore > now)
        add(Problem::NotYetValid,
            QStringLiteral("The server's certificate is not valid yet (valid from %1).")
                .arg(shown(t->m_cert.notBefore)));
    if (!matchesHost(leaf, t->m_host))
        add(Problem::WrongHost,
            QStringLiteral("The server's certificate was issued for %1, not for %2.")
                .arg(t->m_cert.names.isEmpty() ? QStringLiteral("no host name")
                                               : t->m_cert.names.join(QStringLiteral(", ")),
                     t->m_host));
    // Adds the chain's own error to the date and host findings above, which were tested directly
    // because OpenSSL reports a single code.
    switch (error) {
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
            add(Problem::SelfSigned,
                QStringLiteral("The server's certificate is self-signed: no authority you trust "
                               "vouches for it."));
            break;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            add(Problem::UnknownIssuer,
                QStringLiteral("The server's certificate was issued by an unknown authority."));
            break;
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            break;  // said above
        default:
            add(Problem::Untrusted,
                QStringLiteral("The server's certificate was refused: %1.")
                    .arg(QString::fromUtf8(X509_verify_cert_error_string(error))));
    }
    // Reached without a reason when, for example, an intermediate certificate has expired while
    // the server's own dates and name are fine. A refusal thus has at least one sentence to show.
    if (reasons.isEmpty())
        add(Problem::Untrusted, QStringLiteral("The server's certificate was refused."));
    // A stored fingerprint that didn't match outranks the other findings. Changed makes canTrust
    // false, so askToTrust won't offer to replace the stored one.
    if (!t->m_pinned.isEmpty()) {
        first = Problem::Changed;
        reasons.prepend(
            QStringLiteral("The server's certificate is not the one you trusted for "
                           "this server."));
    }
    t->m_problem = first;
    t->m_reasons = reasons;
    return 0;
}

QString TlsTrust::description() const {
    if (!refused()) return {};
    const QString crlf = QStringLiteral("\r\n");
    QString s = QStringLiteral(
                    "The identity of the server %1 could not be verified; the log-on "
                    "was stopped before your password was sent.")
                    .arg(hostPort()) +
                crlf + crlf + m_reasons.join(crlf) + crlf + crlf +
                QStringLiteral("Subject: %1").arg(m_cert.subject) + crlf +
                QStringLiteral("Issuer: %1").arg(m_cert.issuer) + crlf +
                QStringLiteral("Valid from %1 until %2")
                    .arg(shown(m_cert.notBefore), shown(m_cert.notAfter)) +
                crlf;
    // Both fingerprints are shown after a change, so the user can compare them.
    if (m_problem == Problem::Changed)
        s += QStringLiteral("Trusted SHA-256 fingerprint: %1").arg(m_pinned) + crlf +
             QStringLiteral("Presented SHA-256 fingerprint: %1").arg(m_cert.sha256);
    else
        s += QStringLiteral("SHA-256 fingerprint: %1").arg(m_cert.sha256);
    return s;
}

bool TlsTrust::askToTrust() {
    if (!canTrust()) return false;
    const QString question =
        description() +
        QStringLiteral("\r\n\r\nDo you want to trust this certificate for %1?").arg(hostPort());
    if (!netquestions::askYesNo(question, QStringLiteral("Server Certificate"))) return false;
    QString error;
    if (trust(&error)) return true;
    netquestions::tell(QStringLiteral("The certificate could not be stored as trusted.") +
                       QStringLiteral("\r\n\r\n") + error);
    return false;
}

bool TlsTrust::trust(QString* error) {
    // Empty until onVerify has looked at a certificate that failed the chain check, and again
    // after each configure.
    if (m_cert.sha256.isEmpty()) {
        if (error) *error = QStringLiteral("No certificate was presented.");
        return false;
    }
    std::lock_guard<std::mutex> lock(g_lock);
    // The path is worked out here because currentStorePath would lock g_lock a second time. The
    // lock stays held until the file is written, so that two calls can't each read the old rows
    // and lose the other's entry.
    const QString path = g_storePath.isEmpty()
                             ? netcommon::userConfigDir() + QStringLiteral("/trusted_certificates")
                             : g_storePath;
    auto rows = readStore(path);
    const QString key = hostPort();
    // Older rows for this host and port go first, whatever their letter case, so the new
    // fingerprint replaces them.
    rows.removeIf([&](const auto& r) { return r.first.compare(key, Qt::CaseInsensitive) == 0; });
    rows.append({key, m_cert.sha256});
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the store in commit, so a failed write
    // leaves the old entries in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto& [k, fp] : rows) f.write(k.toUtf8() + ' ' + fp.toLatin1() + '\n');
    // An error in one of the writes above also shows up here, as commit then fails.
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    m_pinned = m_cert.sha256;
    return true;
}
