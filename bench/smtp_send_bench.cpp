// A mail with a 10 MB body sent with SendMail, as E-mail This Document sends it, against the
// curl command line sending the same message, both to a sink that only counts what it gets.
// A third line shows the sink's own share of each side's time.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "net_peer.h"
#include "smtp.h"
#include "transfers.h"
#include "support/bench_util.h"

namespace {
struct SinkStats {
    qint64 messages = 0, lastSize = 0;
    double cpu = 0;
};
SinkStats readStats(const QString& path) {
    const QList<QByteArray> f = bench::readFile(path).simplified().split(' ');
    if (f.size() != 3) return {};
    return {f[0].toLongLong(), f[1].toLongLong(), f[2].toDouble()};
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString stats = work.filePath(QStringLiteral("sink.stats"));
    PeerServer sink(QStringLiteral(BENCH_SUPPORT_DIR "/smtp_sink.py"), {QStringLiteral("--stats"), stats});
    if (!sink.started()) bench::fail("smtp-send", QStringLiteral("the sink did not start: ") + sink.errors());
    const qint64 bodySize = bench::scaled(10ll * 1024 * 1024);
    Transfers transfers{WorkingDir(work.path())};
    const QString from = QStringLiteral("me@example.com");
    const QString to = QStringLiteral("you@example.com");
    const QString subject = QStringLiteral("Large page");
    transfers.setEmailSettings([&] { return EmailSettings{from, sink.address()}; });
    const QByteArray body = bench::sampleHtml(bodySize);

    // curl sends the message exactly as composed for us.
    const QString message = work.filePath(QStringLiteral("message.eml"));
    bench::writeFile(message, SMTP::compose(from, to, subject, body));
    const QStringList curl{QStringLiteral("curl"), QStringLiteral("-sS"),
                           QStringLiteral("smtp://%1/").arg(sink.address()),
                           QStringLiteral("--mail-from"), from, QStringLiteral("--mail-rcpt"), to,
                           QStringLiteral("-T"), message};

    std::vector<double> ours, anchor, oursShare, anchorShare;
    qint64 expected = 0;
    auto sent = [&](const char* who, double wall, double cpuBefore, std::vector<double>& share) {
        const SinkStats s = readStats(stats);
        if (s.messages != ++expected || s.lastSize < body.size())
            bench::fail("smtp-send", QStringLiteral("%1's message did not arrive whole").arg(who));
        share.push_back(wall > 0 ? (s.cpu - cpuBefore) / wall : 0);
    };
    // The first round warms up both sides and is not counted.
    for (int i = 0; i <= bench::runs(9); ++i) {
        double cpu = readStats(stats).cpu;
        int result = -1;
        const double o = bench::seconds([&] { result = transfers.SendMail(to, subject, body); });
        if (result != 0) bench::fail("smtp-send", QStringLiteral("SendMail returned %1").arg(result));
        sent("our", o, cpu, oursShare);
        cpu = readStats(stats).cpu;
        const bench::ChildRun a = bench::runChild(curl);
        if (a.exitCode != 0) bench::fail("smtp-send", QStringLiteral("curl failed"));
        sent("curl's", a.seconds, cpu, anchorShare);
        if (i == 0) {
            oursShare.clear();
            anchorShare.clear();
            continue;
        }
        ours.push_back(o);
        anchor.push_back(a.seconds);
    }
    bench::report("smtp-send", ours, anchor);
    std::printf("bench smtp-send sink: share of ours=%.0f%% share of anchor=%.0f%%\n",
                100 * bench::median(oursShare), 100 * bench::median(anchorShare));
    return 0;
}
