// Opening a page on an SFTP drive, closing it and opening it again (OpenSSH's sshd over
// loopback, key log-on), as File Open does it, against OpenSSH's sftp fetching the page twice in
// one session: the second open is to ride on the first one's log-on.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "net_common.h"
#include "remote_open.h"
#include "secure_peers.h"
#include "support/bench_util.h"
#include "support/secure_transfer_bench.h"
#include "text_files.h"
#include "transfers.h"

// Sets up one server, home directory and page, then runs both clients in turn each round, so the
// two sides meet the same conditions. A round counts only if both clients end up with the page's
// exact bytes; any failure ends the run before a figure is printed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* name = "remote-reopen";
    Sshd sshd;
    if (!sshd.started()) bench::fail(name, QStringLiteral("sshd did not start: ") + sshd.errors());
    QTemporaryDir out;
    const QString home = out.filePath(QStringLiteral("home"));
    if (!bench::secure::makeHome(home, sshd.userKey(), sshd.knownHostsLine()))
        bench::fail(name, QStringLiteral("cannot make the home directory"));
    // Lines numbered 0 to 1999 come to 58,890 bytes, so a cut or reordered copy cannot compare
    // equal.
    QByteArray page;
    for (int i = 0; i < 2000; ++i)
        page += "<p>line " + QByteArray::number(i) + " of the page</p>\r\n";
    const QString remote = QDir(sshd.root()).filePath(QStringLiteral("page.htm"));
    if (!textfiles::writeWhole(remote, page, false))
        bench::fail(name, QStringLiteral("cannot write the page"));

    const QString batch = out.filePath(QStringLiteral("batch"));
    const QString theirs = out.filePath(QStringLiteral("theirs.htm"));
    // Both gets write the same local file, so the check below sees what the second one left.
    bench::writeFile(batch, QStringLiteral("get %1 %2\nget %1 %2\n").arg(remote, theirs).toUtf8());
    // BatchMode makes ssh fail instead of waiting for a password, which would hang the run.
    const QStringList sftp{
        QStringLiteral("sftp"),
        QStringLiteral("-q"),
        QStringLiteral("-b"),
        batch,
        QStringLiteral("-P"),
        QString::number(sshd.port()),
        QStringLiteral("-o"),
        QStringLiteral("BatchMode=yes"),
        QStringLiteral("-i"),
        sshd.userKey(),
        QStringLiteral("-o"),
        QStringLiteral("UserKnownHostsFile=") + home + QStringLiteral("/.ssh/known_hosts"),
        Sshd::userName() + QStringLiteral("@127.0.0.1")};

    std::vector<double> ours, anchor;
    // The bound is inclusive to make room for the uncounted round 0: with 9 runs, i goes from 0 to
    // 9 and 9 timings are kept.
    for (int i = 0; i <= bench::runs(9); ++i) {
        QTemporaryDir work;
        Transfers t{WorkingDir(work.path())};  // a fresh program: the first open logs on
        t.setStallTimeout(60000);
        bool ok = true;
        // Only the two opens are timed; making Transfers and comparing the bytes stay outside. A
        // failed first open skips the second.
        const double s = bench::seconds([&] {
            for (int open = 0; open < 2 && ok; ++open)
                ok = !DownloadRemoteText(t, {sshd.address(), Sshd::userName(), QString(),
                                             sshd.root(), QStringLiteral("page.htm")});
        });
        if (!ok || textfiles::readWhole(work.filePath(QStringLiteral("local.zvn"))) != page)
            bench::fail(name, QStringLiteral("our open failed"));
        // Without this, a copy left by the previous round could pass the comparison.
        QFile::remove(theirs);
        const bench::ChildRun r = bench::runChild(sftp, {}, QStringLiteral("/dev/null"));
        if (r.exitCode != 0 || textfiles::readWhole(theirs) != page)
            bench::fail(name, QStringLiteral("sftp failed"));
        if (i == 0) continue;  // warming round
        ours.push_back(s);
        anchor.push_back(r.seconds);
    }
    bench::report(name, ours, anchor);
    // The limit is only printed; the exit code stays 0 whatever the ratio.
    std::printf("bench %s limit ratio 1.2\n", name);
    return 0;
}
