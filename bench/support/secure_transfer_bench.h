#pragma once

// The SFTP and FTPS benchmarks: 200 MB over loopback through the FTP component, each of our
// runs a fresh child process (so its peak memory is the transfer's), against the command-line
// clients a user would pick on the same server and file. Include only from sftp_* and ftps_*.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ftp.h"
#include "support/bench_util.h"
#include "support/ftp_transfer_bench.h"
#include "tls_trust.h"

namespace bench::secure {

constexpr int Runs = 5;

// Child: arguments site, user, remote directory, remote file, local file, action ("get" or
// "put") and, for TLS, the authority file; prints "<seconds> <peak above idle in bytes>".
inline int child(const char* name, const QStringList& a) {
    if (a.size() > 6 && !a[6].isEmpty()) TlsTrust::setAuthorityFile(a[6]);
    FTP ftp;
    ftp.setStallTimeout(60000);
    const qint64 idle = residentBytes();
    bench::resetPeak();
    try {
        const double t = seconds([&] {
            ftp.logon(FtpLogon(a[0], a[1], QStringLiteral("guest")));
            ftp.changeDirectory(a[2]);
            if (a[5] == QLatin1String("put"))
                ftp.upload(a[4], a[3], FTP::Binary);
            else
                ftp.download(a[3], a[4], FTP::Binary);
            ftp.logoff();
        });
        std::printf("%.6f %lld\n", t, static_cast<long long>(peakResidentBytes() - idle));
    } catch (const ComponentError& e) {
        std::fprintf(stderr, "%s: error %d %s\n", name, e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

struct Anchor {
    const char* label;  // "sftp", "curl"
    QString program;
    QStringList args;
    std::vector<double> times;
};

struct Transfer {
    const char* name;
    QStringList childArgs;
    QString ourFile;     // what our run writes (download) or the server's file (upload)
    QString anchorFile;  // what each anchor writes, checked and removed after each run
    QString reference;   // ours must hold these bytes
    std::vector<Anchor> anchors;
};

inline bool complete(const QString& path) { return QFileInfo(path).size() == bench::ftp::FileSize; }

// Runs ours and every anchor Runs times after a warming round; prints one line per anchor,
// the bench line against the better anchor, and the memory line. main's exit code.
inline int run(Transfer t) {
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> ours;
    qint64 peak = 0;
    for (int i = 0; i <= runs(Runs); ++i) {
        QFile::remove(t.ourFile);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(self, QStringList{QStringLiteral("--child")} + t.childArgs);
        p.waitForFinished(-1);
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || fields.size() != 2 || !complete(t.ourFile)) {
            std::fprintf(stderr, "%s: our transfer failed\n", t.name);
            return 1;
        }
        if (i == 0 && !sameFiles(t.ourFile, t.reference)) {
            std::fprintf(stderr, "%s: our file differs from the original\n", t.name);
            return 1;
        }
        for (Anchor& a : t.anchors) {
            QFile::remove(t.anchorFile);
            const ChildRun r = runChild(QStringList{a.program} + a.args);
            if (r.exitCode != 0 || !complete(t.anchorFile)) {
                std::fprintf(stderr, "%s: %s failed\n", t.name, a.label);
                return 1;
            }
            if (i > 0) a.times.push_back(r.seconds);
        }
        if (i == 0) continue;
        ours.push_back(fields[0].toDouble());
        peak = std::max(peak, fields[1].toLongLong());
    }
    const Anchor* best = nullptr;
    for (const Anchor& a : t.anchors) {
        std::printf("bench %s against %s: ours=%.6f anchor=%.6f ratio=%.3f\n", t.name, a.label,
                    median(ours), median(a.times), median(ours) / median(a.times));
        if (!best || median(a.times) < median(best->times)) best = &a;
    }
    std::printf("bench %s better peer: %s (limit ratio 1.1)\n", t.name, best->label);
    report(t.name, ours, best->times);
    reportMemory(t.name, peak, bench::ftp::FileSize, QStringLiteral("(limit 64 MB)"));
    return 0;
}

// The home of the benchmark: the key sshd accepts as ~/.ssh/id_ed25519 and the server's host
// key in ~/.ssh/known_hosts, so ours, sftp and curl log on alike without a question.
inline bool makeHome(const QString& home, const QString& key, const QString& knownHostsLine) {
    QDir().mkpath(home + QStringLiteral("/.ssh"));
    const QString to = home + QStringLiteral("/.ssh/id_ed25519");
    QFile::remove(to);
    QFile::remove(to + QStringLiteral(".pub"));
    if (!QFile::copy(key, to) ||
        !QFile::copy(key + QStringLiteral(".pub"), to + QStringLiteral(".pub")))
        return false;
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(home + QStringLiteral("/.ssh/known_hosts"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(knownHostsLine.toUtf8() + '\n');
    qputenv("HOME", QFile::encodeName(home));  // for ours, sftp and curl alike
    qunsetenv("SSH_AUTH_SOCK");
    return true;
}

}  // namespace bench::secure
