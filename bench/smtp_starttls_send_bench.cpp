// The mail benchmark to a submission relay: STARTTLS, the server's certificate checked, and a
// log-in, for SendMail and for curl alike.
#include <QProcess>

#include "support/smtp_bench.h"
#include "tls_trust.h"

namespace {
const char* const kName = "smtp-starttls-send";

// A self-signed certificate for 127.0.0.1 that both sides are told to trust.
void makeCertificate(const QString& cert, const QString& key) {
    // Blocks until the certificate and key are on disk, since main() hands their paths on right
    // after. The key has no passphrase, so it can be loaded unattended, and the address is in
    // subjectAltName because that is where a client connecting by IP address looks for it.
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    // waitForFinished is also false when openssl cannot be started, so a missing program ends the
    // run here too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        bench::fail(kName, QStringLiteral("openssl failed: ") +
                               QString::fromLocal8Bit(p.readAllStandardError()));
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString cert = work.filePath(QStringLiteral("cert.pem"));
    const QString key = work.filePath(QStringLiteral("key.pem"));
    makeCertificate(cert, key);
    TlsTrust::setAuthorityFile(cert);
    // The store path lies in the temporary directory, which goes away with its contents when main
    // returns.
    TlsTrust::setStorePath(work.filePath(QStringLiteral("trusted_certificates")));
    const QString user = QStringLiteral("me@example.com");
    const QString password = QStringLiteral("app password 42");
    // The curl options mirror our side: --ssl-reqd makes curl fail if the connection cannot be
    // upgraded to TLS, and --cacert names the same certificate as setAuthorityFile. curl splits
    // --user at the first colon, so the user name must not hold one.
    return bench::runMailBench({kName,
                                QStringLiteral("smtp_tls_sink.py"),
                                {QStringLiteral("--cert"), cert, QStringLiteral("--key"), key},
                                QStringLiteral("submission://"),
                                user,
                                password,
                                {QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"), cert,
                                 QStringLiteral("--user"), user + QLatin1Char(':') + password,
                                 QStringLiteral("--login-options"), QStringLiteral("AUTH=PLAIN")}},
                               work);
}
