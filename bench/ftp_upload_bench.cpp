// A 200 MB binary upload to the FTP peer over loopback with the FTP component, driven as the
// program drives it, against the curl command line on the same peer and file. Each of our runs
// is a fresh child process of this binary, so the peak memory it reports belongs to the transfer.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "net_peer.h"
#include "remote/ftp.h"
#include "support/bench_util.h"

namespace {

constexpr qint64 FileSize = 200LL * 1024 * 1024;
constexpr int Runs = 9;

bool writeSample(const QString& path, qint64 size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (qint64 done = 0; done < size; done += block.size()) {
        for (char& c : block) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        if (f.write(block.constData(), std::min<qint64>(block.size(), size - done)) < 0)
            return false;
    }
    return f.error() == QFileDevice::NoError;
}

// The peak resident size restarts from the current size, so what follows measures alone.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Child: one upload as the program does it; prints "<seconds> <peak above idle in bytes>".
int child(const QStringList& a) {
    FTP ftp;
    const qint64 idle = bench::residentBytes();
    resetPeak();
    try {
        const double t = bench::seconds([&] {
            ftp.setRemoteHost(a[0]);
            ftp.setUser(QStringLiteral("user"));
            ftp.setPassword(QStringLiteral("secret"));
            ftp.setAction(FTP::Logon);
            ftp.setRemotePath(a[1]);
            ftp.setTransferMode(FTP::Binary);
            ftp.setLocalFile(a[3]);
            ftp.setRemoteFile(a[2]);
            ftp.setAction(FTP::Upload);
            ftp.setAction(FTP::Logoff);
        });
        std::printf("%.6f %lld\n", t, static_cast<long long>(bench::peakResidentBytes() - idle));
    } catch (const ComponentError& e) {
        std::fprintf(stderr, "ftp-upload: error %d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

bool complete(const QString& path) { return QFileInfo(path).size() == FileSize; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--child")) return child(args.mid(1));

    FtpPeer peer;
    if (!peer.server->started()) {
        std::fprintf(stderr, "ftp-upload: the FTP peer did not start: %s\n",
                     qPrintable(peer.server->errors()));
        return 1;
    }
    QTemporaryDir in;
    const QString source = in.filePath(QStringLiteral("big.bin"));
    if (!writeSample(source, FileSize)) {
        std::fprintf(stderr, "ftp-upload: cannot write the sample file\n");
        return 1;
    }
    const QString ourFile = peer.path(QStringLiteral("pub/ours.bin"));
    const QString curlFile = peer.path(QStringLiteral("pub/curl.bin"));
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList childArgs{QStringLiteral("--child"), peer.server->address(),
                                QStringLiteral("/pub"), QStringLiteral("ours.bin"), source};
    const QString url = QStringLiteral("ftp://%1/curl.bin").arg(peer.server->address());
    const QStringList curlArgs{QStringLiteral("-sS"), QStringLiteral("--ftp-method"),
                               QStringLiteral("singlecwd"), QStringLiteral("-u"),
                               QStringLiteral("user:secret"), QStringLiteral("-T"), source, url};

    std::vector<double> ours, anchor;
    qint64 peak = 0;
    // The first round warms the page cache and is not counted.
    for (int i = 0; i <= Runs; ++i) {
        QFile::remove(ourFile);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(self, childArgs);
        p.waitForFinished(-1);
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || fields.size() != 2 || !complete(ourFile)) {
            std::fprintf(stderr, "ftp-upload: our upload failed\n");
            return 1;
        }
        QFile::remove(curlFile);
        const double a = bench::runProcess(QStringLiteral("curl"), curlArgs);
        if (!complete(curlFile)) {
            std::fprintf(stderr, "ftp-upload: curl's upload failed\n");
            return 1;
        }
        if (i == 0) continue;
        ours.push_back(fields[0].toDouble());
        anchor.push_back(a);
        peak = std::max(peak, fields[1].toLongLong());
    }
    QFile a(ourFile), b(source);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return 1;
    while (!a.atEnd())
        if (a.read(1 << 20) != b.read(1 << 20)) {
            std::fprintf(stderr, "ftp-upload: the uploaded file differs from the source\n");
            return 1;
        }
    bench::report("ftp-upload", bench::median(ours), bench::median(anchor));
    std::printf("bench ftp-upload memory: peak above idle=%.1f MB (limit 64)\n",
                double(peak) / (1024 * 1024));
    return 0;
}
