// A 200 MB binary download from the FTP peer over loopback with the FTP component, driven as the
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
        return bench::ftp::child("ftp-download", false, args.mid(1));

    FtpPeer peer;
    if (!peer.server->started()) {
        std::fprintf(stderr, "ftp-download: the FTP peer did not start: %s\n",
                     qPrintable(peer.server->errors()));
        return 1;
    }
    if (!bench::ftp::writeSample(peer.path(QStringLiteral("pub/big.bin")), bench::ftp::FileSize)) {
        std::fprintf(stderr, "ftp-download: cannot write the sample file\n");
        return 1;
    }
    QTemporaryDir out;
    const QString ourFile = out.filePath(QStringLiteral("ours.bin"));
    const QString curlFile = out.filePath(QStringLiteral("curl.bin"));
    const QStringList childArgs{peer.server->address(), QStringLiteral("/pub"),
                                QStringLiteral("big.bin"), ourFile};
    const QString url = QStringLiteral("ftp://%1/big.bin").arg(peer.server->address());
    const QStringList curlArgs{QStringLiteral("-sS"),
                               QStringLiteral("--ftp-method"),
                               QStringLiteral("singlecwd"),
                               QStringLiteral("-u"),
                               QStringLiteral("user:secret"),
                               QStringLiteral("-o"),
                               curlFile,
                               url};

    return bench::ftp::run({"ftp-download", "download", childArgs, ourFile, curlFile, curlArgs,
                            QStringLiteral("get big.bin -o ") + curlFile, curlFile,
                            "our file differs from curl's"});
}
