// A 200 MB binary upload to the FTP peer over loopback with the FTP component, driven as the
// program drives it, against the better of curl and lftp on the same peer and file. Each of our
// runs is a fresh child process of this binary, so the peak memory it reports belongs to the
// transfer.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "net_peer.h"
#include "support/ftp_transfer_bench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--child"))
        return bench::ftp::child("ftp-upload", true, args.mid(1));

    FtpPeer peer;
    if (!peer.server->started()) {
        std::fprintf(stderr, "ftp-upload: the FTP peer did not start: %s\n",
                     qPrintable(peer.server->errors()));
        return 1;
    }
    QTemporaryDir in;
    const QString source = in.filePath(QStringLiteral("big.bin"));
    if (!bench::ftp::writeSample(source, bench::ftp::FileSize)) {
        std::fprintf(stderr, "ftp-upload: cannot write the sample file\n");
        return 1;
    }
    const QString ourFile = peer.path(QStringLiteral("pub/ours.bin"));
    const QString curlFile = peer.path(QStringLiteral("pub/curl.bin"));
    const QStringList childArgs{peer.server->address(), QStringLiteral("/pub"),
                                QStringLiteral("ours.bin"), source};
    const QString url = QStringLiteral("ftp://%1/curl.bin").arg(peer.server->address());
    const QStringList curlArgs{QStringLiteral("-sS"),
                               QStringLiteral("--ftp-method"),
                               QStringLiteral("singlecwd"),
                               QStringLiteral("-u"),
                               QStringLiteral("user:secret"),
                               QStringLiteral("-T"),
                               source,
                               url};

    return bench::ftp::run({"ftp-upload", "upload", childArgs, ourFile, curlFile, curlArgs,
                            QStringLiteral("put ") + source + QStringLiteral(" -o curl.bin"),
                            source, "the uploaded file differs from the source"});
}
