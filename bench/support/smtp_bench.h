#pragma once

// The mail benchmarks: a 10 MB body sent with SendMail, as E-mail This Document sends it,
// against the curl command line sending the same message the same way, both to a sink that
// only counts what it gets. A third line shows the sink's own share of each side's time.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "mail_account.h"
#include "net_peer.h"
#include "smtp.h"
#include "support/bench_util.h"
#include "transfers.h"

namespace bench {

struct MailBench {
    const char* name;
    QString sinkScript;    // in bench/support
    QStringList sinkArgs;  // besides --stats
    QString scheme;        // before the sink's address in the relay setting ("" or "submission://")
    QString user, password;
    QStringList curlOptions;  // besides the URL, sender, recipient and file
};

inline int runMailBench(const MailBench& b, const QTemporaryDir& work) {
    struct SinkStats {
        qint64 messages = 0, lastSize = 0;
        double cpu = 0;
    };
    auto readStats = [](const QString& path) {
        const QList<QByteArray> f = readFile(path).simplified().split(' ');
        if (f.size() != 3) return SinkStats{};
        return SinkStats{f[0].toLongLong(), f[1].toLongLong(), f[2].toDouble()};
    };
    const QString stats = work.filePath(QStringLiteral("sink.stats"));
    PeerServer sink(QStringLiteral(BENCH_SUPPORT_DIR "/") + b.sinkScript,
                    QStringList{QStringLiteral("--stats"), stats} + b.sinkArgs);
    if (!sink.started()) fail(b.name, QStringLiteral("the sink did not start: ") + sink.errors());
    const qint64 bodySize = scaled(10ll * 1024 * 1024);
    Transfers transfers{WorkingDir(work.path())};
    const QString from = QStringLiteral("me@example.com");
    const QString to = QStringLiteral("you@example.com");
    const QString subject = QStringLiteral("Large page");
    MailAccount account;
    account.replace(EmailSettings{from, b.scheme + sink.address(), b.user, b.password});
    transfers.setMailAccount(&account);
    const QByteArray body = sampleHtml(bodySize);

    // curl sends the message exactly as composed for us.
    const QString message = work.filePath(QStringLiteral("message.eml"));
    writeFile(message, SMTP::compose(from, to, subject, body));
    const QStringList curl = QStringList{QStringLiteral("curl"), QStringLiteral("-sS")} +
                             b.curlOptions +
                             QStringList{QStringLiteral("smtp://%1/").arg(sink.address()),
                                         QStringLiteral("--mail-from"),
                                         from,
                                         QStringLiteral("--mail-rcpt"),
                                         to,
                                         QStringLiteral("-T"),
                                         message};

    std::vector<double> ours, anchor, oursShare, anchorShare;
    qint64 expected = 0;
    auto sent = [&](const char* who, double wall, double cpuBefore, std::vector<double>& share) {
        const SinkStats s = readStats(stats);
        if (s.messages != ++expected || s.lastSize < body.size())
            fail(b.name, QStringLiteral("%1's message did not arrive whole").arg(who));
        share.push_back(wall > 0 ? (s.cpu - cpuBefore) / wall : 0);
    };
    // The first round warms up both sides and is not counted.
    for (int i = 0; i <= runs(9); ++i) {
        double cpu = readStats(stats).cpu;
        int result = -1;
        const double o = seconds([&] { result = transfers.SendMail(to, subject, body); });
        if (result != 0)
            fail(b.name, QStringLiteral("SendMail returned %1: %2")
                             .arg(result)
                             .arg(transfers.lastMailError()));
        sent("our", o, cpu, oursShare);
        cpu = readStats(stats).cpu;
        const ChildRun a = runChild(curl);
        if (a.exitCode != 0) fail(b.name, QStringLiteral("curl failed"));
        sent("curl's", a.seconds, cpu, anchorShare);
        if (i == 0) {
            oursShare.clear();
            anchorShare.clear();
            continue;
        }
        ours.push_back(o);
        anchor.push_back(a.seconds);
    }
    report(b.name, ours, anchor);
    std::printf("bench %s sink: share of ours=%.0f%% share of anchor=%.0f%%\n", b.name,
                100 * median(oursShare), 100 * median(anchorShare));
    return 0;
}

}  // namespace bench
