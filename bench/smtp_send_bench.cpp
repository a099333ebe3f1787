// A mail with a 10 MB body sent through the SMTP peer with SendMail, as the program sends it,
// against the curl command line sending the same message to the same peer.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "net_peer.h"
#include "transfers.h"
#include "support/bench_util.h"

namespace {
constexpr qint64 BodySize = 10LL * 1024 * 1024;
constexpr int Runs = 7;
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SmtpPeer peer;
    if (!peer.server->started()) {
        std::fprintf(stderr, "smtp-send: the SMTP peer did not start: %s\n",
                     qPrintable(peer.server->errors()));
        return 1;
    }
    QTemporaryDir work;
    Transfers transfers{WorkingDir(work.path())};
    const QString from = QStringLiteral("me@example.com");
    const QString to = QStringLiteral("you@example.com");
    const QString subject = QStringLiteral("Large page");
    transfers.setEmailSettings([&] { return EmailSettings{from, peer.server->address()}; });
    const QByteArray body = bench::sampleHtml(BodySize);

    // curl sends the message exactly as composed for us.
    const QString message = work.filePath(QStringLiteral("message.eml"));
    {
        QFile f(message);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(SMTP::compose(from, to, subject, body)) < BodySize) {
            std::fprintf(stderr, "smtp-send: cannot write the message file\n");
            return 1;
        }
    }
    const QStringList curlArgs{QStringLiteral("-sS"),
                               QStringLiteral("smtp://%1/").arg(peer.server->address()),
                               QStringLiteral("--mail-from"), from,
                               QStringLiteral("--mail-rcpt"), to,
                               QStringLiteral("-T"), message};

    std::vector<double> ours, anchor;
    // The first round warms up both sides and is not counted.
    for (int i = 0; i <= Runs; ++i) {
        int result = -1;
        const double o = bench::seconds([&] { result = transfers.SendMail(to, subject, body); });
        if (result != 0) {
            std::fprintf(stderr, "smtp-send: SendMail returned %d\n", result);
            return 1;
        }
        const double a = bench::runProcess(QStringLiteral("curl"), curlArgs);
        if (i == 0) continue;
        ours.push_back(o);
        anchor.push_back(a);
    }
    const auto messages = peer.messages();
    if (messages.size() != 2 * (Runs + 1)) {
        std::fprintf(stderr, "smtp-send: the peer received %lld messages\n",
                     static_cast<long long>(messages.size()));
        return 1;
    }
    for (const auto& m : messages) {
        if (!m.data.endsWith(body.right(4096)) || m.data.size() < BodySize) {
            std::fprintf(stderr, "smtp-send: a message arrived incomplete\n");
            return 1;
        }
    }
    bench::report("smtp-send", bench::median(ours), bench::median(anchor));
    return 0;
}
