/*
 * Makes a test authority with openssl and three server certificates: two signed by it, of which
 * one is for a different host name, and one self-signed. Tests share a single set through get().
 * The error member is empty when everything was made and otherwise holds the first failure, so it
 * has to be looked at before the files are used.
 */
#include "test_certificates.h"

#include <QProcess>

namespace {

// One openssl run; its error text when it fails.
QString openssl(const QStringList& args) {
    // An empty result means success. A program that cannot be started also ends up here as a
    // failure, with the arguments in the text.
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl %1: %2")
            .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

// These are the common arguments; callers append the rest. Without -CA among them, req -x509 signs
// the certificate with its own new key.
QStringList newKey(const QString& key, const QString& cert, const QString& subject) {
    return {QStringLiteral("req"),     QStringLiteral("-x509"),
            QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"),  QStringLiteral("-days"),
            QStringLiteral("2"),       QStringLiteral("-subj"),
            subject,                   QStringLiteral("-keyout"),
            key,                       QStringLiteral("-out"),
            cert};
}

}  // namespace

TestCertificates::TestCertificates() {
    if (!m_dir.isValid()) {
        error = QStringLiteral("no temporary directory");
        return;
    }
    auto path = [this](const char* name) { return m_dir.filePath(QString::fromLatin1(name)); };
    authority = path("ca.pem");
    const QString caKey = path("ca.key");
    cert = path("server.pem");
    key = path("server.key");
    otherNameCert = path("other-name.pem");
    otherNameKey = path("other-name.key");
    selfSignedCert = path("self.pem");
    selfSignedKey = path("self.key");
    const QString leaf = QStringLiteral("basicConstraints=critical,CA:FALSE");
    // The order matters: the first run writes the authority's certificate and key, which the next
    // two sign with.
    const QStringList runs[] = {
        newKey(caKey, authority, QStringLiteral("/CN=Vanto Test Authority")) +
            QStringList{QStringLiteral("-addext"),
                        QStringLiteral("basicConstraints=critical,CA:TRUE"),
                        QStringLiteral("-addext"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
        newKey(key, cert, QStringLiteral("/CN=127.0.0.1")) +
            QStringList{QStringLiteral("-CA"), authority, QStringLiteral("-CAkey"), caKey,
                        QStringLiteral("-addext"),
                        QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                        QStringLiteral("-addext"), leaf},
        newKey(otherNameKey, otherNameCert, QStringLiteral("/CN=mail.example.org")) +
            QStringList{QStringLiteral("-CA"), authority, QStringLiteral("-CAkey"), caKey,
                        QStringLiteral("-addext"),
                        QStringLiteral("subjectAltName=DNS:mail.example.org"),
                        QStringLiteral("-addext"), leaf},
        newKey(selfSignedKey, selfSignedCert, QStringLiteral("/CN=127.0.0.1")) +
            QStringList{QStringLiteral("-addext"),
                        QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
    };
    // Stops at the first failure, since later runs may need its files. The paths are already set
    // by then, so they say nothing about success.
    for (const QStringList& run : runs) {
        error = openssl(run);
        if (!error.isEmpty()) return;
    }
}

const TestCertificates& TestCertificates::get() {
    // Built on the first call and kept until the program ends, so openssl runs once for all tests
    // in the process.
    static const TestCertificates made;
    return made;
}
