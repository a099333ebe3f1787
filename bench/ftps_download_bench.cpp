// A 200 MB download from vsftpd over FTP with TLS (explicit, session reuse required) with the
// FTP component, against curl --ssl-reqd on the same server and file.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "secure_peers.h"
#include "support/secure_transfer_bench.h"

// Plays two parts. Started with --child, it hands the remaining arguments to the child routine and
// returns its result. Otherwise it issues a certificate, starts the server, puts the sample file
// in its directory and passes the commands of both sides to bench::secure::run. The certificates,
// server and temporary directory are locals, so they last until run returns.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Tested ahead of the set-up, so a child never starts a second server.
    if (!args.isEmpty() && args.first() == QLatin1String("--child"))
        return bench::secure::child("ftps-download", args.mid(1));

    TestCertificates certs;
    if (!certs.ok()) bench::fail("ftps-download", QStringLiteral("openssl failed"));
    // Both clients connect by loopback address, so the certificate must carry it as an alternative
    // name for curl's host check to pass.
    const auto cert = certs.issue(QStringLiteral("server"), QStringLiteral("localhost"),
                                  {QStringLiteral("IP:127.0.0.1")});
    Vsftpd server(cert, false);
    if (!server.started())
        bench::fail("ftps-download", QStringLiteral("vsftpd did not start: ") + server.errors());
    if (!bench::ftp::writeSample(server.path(QStringLiteral("big.bin")), bench::ftp::FileSize))
        bench::fail("ftps-download", QStringLiteral("cannot write the sample file"));
    QTemporaryDir out;
    const QString ours = out.filePath(QStringLiteral("ours.bin"));
    const QString theirs = out.filePath(QStringLiteral("theirs.bin"));
    const QString port = QString::number(server.port());
    bench::secure::Transfer t{
        "ftps-download",
        {QStringLiteral("ftpes://127.0.0.1:") + port, QStringLiteral("anonymous"),
         QDir::cleanPath(server.path(QString())), QStringLiteral("big.bin"), ours,
         QStringLiteral("get"), certs.authorityFile()},
        ours,
        theirs,
        server.path(QStringLiteral("big.bin")),
        {{"curl",
          QStringLiteral("curl"),
          {QStringLiteral("-sS"), QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"),
           certs.authorityFile(), QStringLiteral("-o"), theirs,
           QStringLiteral("ftp://127.0.0.1:%1/big.bin").arg(port)},
          {}}}};
    return bench::secure::run(t);
}
