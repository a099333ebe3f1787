// A 200 MB download from OpenSSH's sshd over loopback with the FTP component on an SFTP drive
// (key log-on), against OpenSSH's sftp in batch mode and curl sftp:// on the same server.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "secure_peers.h"
#include "support/secure_transfer_bench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--child"))
        return bench::secure::child("sftp-download", args.mid(1));

    Sshd sshd;
    if (!sshd.started())
        bench::fail("sftp-download", QStringLiteral("sshd did not start: ") + sshd.errors());
    QTemporaryDir out;
    const QString remote = QDir(sshd.root()).filePath(QStringLiteral("big.bin"));
    if (!bench::ftp::writeSample(remote, bench::ftp::FileSize))
        bench::fail("sftp-download", QStringLiteral("cannot write the sample file"));
    // ssh takes its files from the account, not from HOME: they are named to it.
    const QString home = out.filePath(QStringLiteral("home"));
    if (!bench::secure::makeHome(home, sshd.userKey(), sshd.knownHostsLine()))
        bench::fail("sftp-download", QStringLiteral("cannot make the home directory"));
    const QString ours = out.filePath(QStringLiteral("ours.bin"));
    const QString theirs = out.filePath(QStringLiteral("theirs.bin"));
    const QString batch = out.filePath(QStringLiteral("batch"));
    bench::writeFile(batch, QStringLiteral("get %1 %2\n").arg(remote, theirs).toUtf8());
    const QString port = QString::number(sshd.port());
    bench::secure::Transfer t{
        "sftp-download",
        {sshd.address(), Sshd::userName(), sshd.root(), QStringLiteral("big.bin"), ours,
         QStringLiteral("get")},
        ours,
        theirs,
        remote,
        {{"sftp",
          QStringLiteral("sftp"),
          {QStringLiteral("-q"), QStringLiteral("-b"), batch, QStringLiteral("-P"), port,
           QStringLiteral("-o"), QStringLiteral("BatchMode=yes"), QStringLiteral("-i"),
           sshd.userKey(), QStringLiteral("-o"),
           QStringLiteral("UserKnownHostsFile=") + home + QStringLiteral("/.ssh/known_hosts"),
           Sshd::userName() + QStringLiteral("@127.0.0.1")},
          {}},
         {"curl",
          QStringLiteral("curl"),
          {QStringLiteral("-sS"), QStringLiteral("--key"), sshd.userKey(), QStringLiteral("-o"),
           theirs, QStringLiteral("sftp://%1@127.0.0.1:%2%3").arg(Sshd::userName(), port, remote)},
          {}}}};
    return bench::secure::run(t);
}
