#pragma once

// Needs vanto_ui and the tests' FTP peer: include only from the ftp_* benchmarks.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ftp.h"
#include "support/bench_util.h"

namespace bench::ftp {

inline const qint64 FileSize = bench::scaled(200LL * 1024 * 1024);
constexpr int Runs = 9;

// size bytes from a fixed xorshift sequence: nothing a transfer could compress or skip.
inline bool writeSample(const QString& path, qint64 size) {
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

// Child: one transfer as the program does it, with arguments host, remote path, remote file and
// local file; prints "<seconds> <peak above idle in bytes>".
inline int child(const char* name, bool upload, const QStringList& a) {
    FTP ftp;
    const qint64 idle = residentBytes();
    bench::resetPeak();
    try {
        const double t = seconds([&] {
            ftp.logon(FtpLogon(a[0], QStringLiteral("user"), QStringLiteral("secret")));
            ftp.changeDirectory(a[1]);
            if (upload)
                ftp.upload(a[3], a[2], FTP::Binary);
            else
                ftp.download(a[2], a[3], FTP::Binary);
            ftp.logoff();
        });
        // The user's download ends when the file is whole in its place; it must be by the time
        // the timing stopped, not only once this process has ended.
        if (!upload && QFileInfo(a[3]).size() != FileSize) {
            std::fprintf(stderr, "%s: the file was not complete when the time ended\n", name);
            return 1;
        }
        std::printf("%.6f %lld\n", t, static_cast<long long>(peakResidentBytes() - idle));
    } catch (const ComponentError& e) {
        std::fprintf(stderr, "%s: error %d %s\n", name, e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

inline bool complete(const QString& path) { return QFileInfo(path).size() == FileSize; }

struct Transfer {
    const char* name;       // "ftp-download"
    const char* noun;       // "download"
    QStringList childArgs;  // host, remote path, remote file, local file
    QString ourFile, curlFile;
    QStringList curlArgs;
    // lftp's commands after its log-on, writing to curlFile as well.
    QString lftpCommands;
    // Ours must end equal to this file.
    QString reference;
    const char* differs;
};

// Runs ours, each in a fresh child of this binary, curl and lftp Runs times after a warming
// round; prints the bench line against the better of the two, and the peak memory line.
// Returns main's exit code.
inline int run(const Transfer& t) {
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList childArgs = QStringList{QStringLiteral("--child")} + t.childArgs;
    const QString host = t.childArgs[0];
    const QStringList lftp{QStringLiteral("lftp"),
                           QStringLiteral("-e"),
                           QStringLiteral("set ftp:ssl-allow no; set net:max-retries 1; ") +
                               t.lftpCommands + QStringLiteral("; quit"),
                           QStringLiteral("-u"),
                           QStringLiteral("user,secret"),
                           QStringLiteral("ftp://") + host};
    std::vector<double> ours, curl, lftpTimes;
    qint64 peak = 0;
    // The first round warms the page cache and is not counted.
    for (int i = 0; i <= runs(Runs); ++i) {
        QFile::remove(t.ourFile);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(self, childArgs);
        p.waitForFinished(-1);
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || fields.size() != 2 || !complete(t.ourFile)) {
            std::fprintf(stderr, "%s: our %s failed\n", t.name, t.noun);
            return 1;
        }
        QFile::remove(t.curlFile);
        const double a = runProcess(QStringLiteral("curl"), t.curlArgs);
        if (!complete(t.curlFile)) {
            std::fprintf(stderr, "%s: curl's %s failed\n", t.name, t.noun);
            return 1;
        }
        QFile::remove(t.curlFile);
        const ChildRun l = runChild(lftp);
        if (l.exitCode != 0 || !complete(t.curlFile)) {
            std::fprintf(stderr, "%s: lftp's %s failed\n", t.name, t.noun);
            return 1;
        }
        if (i == 0) continue;
        ours.push_back(fields[0].toDouble());
        curl.push_back(a);
        lftpTimes.push_back(l.seconds);
        peak = std::max(peak, fields[1].toLongLong());
    }
    QFile a(t.ourFile), b(t.reference);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return 1;
    while (!a.atEnd())
        if (a.read(1 << 20) != b.read(1 << 20)) {
            std::fprintf(stderr, "%s: %s\n", t.name, t.differs);
            return 1;
        }
    const bool curlBetter = median(curl) <= median(lftpTimes);
    std::printf("bench %s anchors: curl=%.6f lftp=%.6f\n", t.name, median(curl), median(lftpTimes));
    report(t.name, ours, curlBetter ? curl : lftpTimes);
    reportMemory(t.name, peak, FileSize, QStringLiteral("(limit 64 MB)"));
    return 0;
}

}  // namespace bench::ftp
