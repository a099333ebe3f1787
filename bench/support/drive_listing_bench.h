#pragma once

// Needs vanto_ui and the tests' peer runner: include only from the drive_listing benchmarks.
#include <QDir>
#include <QFileInfo>

#include "net_peer.h"
#include "remote_name_list.h"
#include "support/vanto_bench.h"

namespace bench {

// A long listing of lines entries in the usual form: every fifth a directory, names with and
// without blanks, both date forms.
inline QByteArray sampleListing(qint64 lines) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QByteArray out;
    out.reserve(lines * 72);
    for (qint64 i = 0; i < lines; ++i) {
        const bool dir = i % 5 == 0;
        out += dir ? "drwxr-xr-x   2 owner    group        4096 "
                   : "-rw-r--r--   1 owner    group    ";
        if (!dir) out += QByteArray::number(1000 + i % 90000).rightJustified(8, ' ') + ' ';
        out += months[i % 12];
        out += i % 3 ? " 12 09:15 " : " 03  2019 ";
        out += dir ? "folder " : "page ";
        out += QByteArray::number(i);
        if (i % 7 == 0) out += " with blanks";
        out += dir ? "\r\n" : ".htm\r\n";
    }
    return out;
}

// Choosing a remote drive in the Open Document dialog whose log-on directory lists entries
// entries, from the choice until both lists are filled and the window is idle, against curl
// LISTing the same directory of the same server to /dev/null. Prints the bench line and the
// memory line. Returns main's exit code.
inline int runDriveListing(const char* name, qint64 entries, int runCount) {
    VantoApp v;
    const QByteArray listing = sampleListing(entries);
    const QString listingFile = v.tmp.filePath(QStringLiteral("listing.txt"));
    writeFile(listingFile, listing);
    QTemporaryDir root;
    PeerServer peer(
        QStringLiteral(BENCH_SUPPORT_DIR "/listing_peer.py"),
        {QStringLiteral("--root"), root.path(), QStringLiteral("--listing"), listingFile});
    if (!peer.started()) fail(name, QStringLiteral("the FTP peer did not start: ") + peer.errors());
    v.w->session().driveTable().append(peer.address(), QStringLiteral("user"),
                                       ProtectPassword(QStringLiteral("secret")), QString(),
                                       QStringLiteral("Listing site"));
    emit v.w->session().driveTableChanged();
    BenchPrompts prompts(name);
    RemoteBrowser& b = *v.open().browser();
    int site = -1;
    for (int i = 0; i < b.drive->count(); ++i)
        if (b.drive->itemText(i).contains(QLatin1String("Listing site"))) site = i;
    if (site < 0) fail(name, QStringLiteral("no remote drive in the Open Document dialog"));
    const qint64 dirs = (entries + 4) / 5, files = entries - dirs;
    const QStringList curl{QStringLiteral("curl"),
                           QStringLiteral("-sS"),
                           QStringLiteral("-u"),
                           QStringLiteral("user:secret"),
                           QStringLiteral("ftp://%1/").arg(peer.address()),
                           QStringLiteral("-o"),
                           QStringLiteral("/dev/null")};

    std::vector<double> ours, anchor;
    qint64 peak = 0;
    for (int i = 0; i < runs(runCount); ++i) {
        const ChildRun a = runChild(curl);
        if (a.exitCode != 0) fail(name, QStringLiteral("curl's LIST failed"));
        anchor.push_back(a.seconds);
        // As at the first choice of the drive: no cached listing, and another entry chosen last.
        QDir(v.dir.path(QStringLiteral("cache"))).removeRecursively();
        v.chooseDrive(1);
        b.ftplist->clear();
        b.ftpdirlist->clear();
        settle();
        PeakProbe probe;
        ours.push_back(seconds([&] {
            v.chooseDrive(site);
            settle();
        }));
        peak = std::max(peak, probe.above());
        if (b.ftplist->count() != files || b.ftpdirlist->count() != dirs + 1 ||
            b.statusText() != QLatin1String("Idle"))
            fail(name, QStringLiteral("the lists hold %1 files and %2 directories, status %3")
                           .arg(b.ftplist->count())
                           .arg(b.ftpdirlist->count())
                           .arg(b.statusText()));
    }
    v.open().hide();
    report(name, ours, anchor);
    reportMemory(name, peak, listing.size());
    return 0;
}

}  // namespace bench
