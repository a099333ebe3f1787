/*
 * Builds a local site, sends it in turn with the publish engine and with lftp, each into a server
 * folder of its own, and prints the median times. run starts the two servers one after the other
 * and calls measure for each; measure makes the site and alternates publishOnce and lftpOnce, then
 * counts what arrived. The local site, both server folders and the record at statePath carry over
 * between rounds: a first publish clears the folders and the record before each round, while a
 * repeat publish keeps them and changes three files.
 */
#pragma once

// Publishing a site of 1,000 files in 50 folders (5 MB in all) over loopback: the first
// publish, or a compare and upload after 3 files changed, through the publish engine with 4
// connections, against lftp's reverse mirror with 4 in parallel on the same server. Once to
// sshd over SFTP, once to vsftpd over plain FTP. Include only from publish_* benches.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "net_peer.h"
#include "secure_peers.h"
#include "site_publish.h"
#include "site_remote.h"
#include "site_sync.h"
#include "support/bench_util.h"
#include "support/secure_transfer_bench.h"

namespace bench::publish {

constexpr int Folders = 50;
// touchThree changes pages 0 to 2, so this must stay at 3 or more; makeSite's numbering needs it
// to be at most 1000.
constexpr int FilesPerFolder = 20;
// Integer division: 5242880 / 1000 gives 5242 bytes a file, so the site is slightly under 5 MB.
constexpr qint64 FileSize = 5 * 1024 * 1024 / (Folders * FilesPerFolder);
constexpr int Runs = 5;

// vsftpd over plain FTP, anonymous with write access, no chroot: paths are the machine's.
class PlainVsftpd {
  public:
    // The port is picked first because the configuration must name it. m_port is set only once the
    // process has started and the port answers, so port() returning 0 tells the caller that the
    // start failed.
    PlainVsftpd() {
        const int port = unusedPort();
        // With background=NO vsftpd stays the process that m_process started, so the destructor's
        // kill reaches the listener instead of a parent that has already exited.
        QByteArray conf =
            "listen=YES\nlisten_address=127.0.0.1\nbackground=NO\n"
            "run_as_launching_user=YES\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
            "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
            "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
            "anon_other_write_enable=YES\nanon_umask=022\npasv_enable=YES\n"
            "pasv_address=127.0.0.1\nxferlog_enable=NO\ndirmessage_enable=NO\n"
            "use_localtime=NO\nmax_per_ip=0\nmax_clients=0\n";
        conf += "listen_port=" + QByteArray::number(port) + "\n";
        conf += "anon_root=" + QFile::encodeName(m_root.path()) + "\n";
        const QString confPath = m_dir.filePath(QStringLiteral("vsftpd.conf"));
        writeFile(confPath, conf);
        QFile::setPermissions(confPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/sbin/vsftpd"), {confPath});
        if (m_process.waitForStarted(10000) && waitForPort(port)) m_port = port;
    }
    ~PlainVsftpd() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    QString root() const { return m_root.path(); }

  private:
    // Members are destroyed in reverse order, so the process goes before the directories it serves
    // from.
    QTemporaryDir m_dir, m_root;
    QProcess m_process;
    int m_port = 0;
};

// Relative path of one page, used alike for the local site and the server folders: folder 3, file
// 7 gives "f03/page7.html".
inline QString fileName(int folder, int file) {
    return QStringLiteral("f%1/page%2.html").arg(folder, 2, 10, QLatin1Char('0')).arg(file);
}

inline void makeSite(const QString& dir) {
    for (int d = 0; d < Folders; ++d) {
        QDir().mkpath(dir + QStringLiteral("/f%1").arg(d, 2, 10, QLatin1Char('0')));
        for (int f = 0; f < FilesPerFolder; ++f) {
            QByteArray b = sampleHtml(FileSize);
            // Overwrites the first 8 bytes with the file's own number, so no two files are equal
            // while the length stays the same: folder 12, file 5 gives "00012005".
            b.replace(0, 8, QByteArray::number(d * 1000 + f).rightJustified(8, '0'));
            writeFile(dir + QLatin1Char('/') + fileName(d, f), b);
        }
    }
}

// The files of the server folder that have the local file's size.
inline int countFiles(const QString& dir, const QString& local) {
    // A missing server file has size 0 and so does not match its non-empty local file. Only sizes
    // are compared, not contents.
    int n = 0;
    for (int d = 0; d < Folders; ++d)
        for (int f = 0; f < FilesPerFolder; ++f)
            n += QFileInfo(dir + QLatin1Char('/') + fileName(d, f)).size() ==
                 QFileInfo(local + QLatin1Char('/') + fileName(d, f)).size();
    return n;
}

struct Target {
    const char* label;  // "sftp", "plain-ftp"
    SiteLogon logon;
    QString ours, theirs;  // the server folders, as paths of this machine
    QString lftpUrl;
    QString lftpSetup;  // lftp commands before the mirror
};

// Ours: compare, upload what the compare found, list the folders sent to again and write the
// record, as the window does.
inline double publishOnce(const char* name, const Target& t, const QString& local,
                          const QString& statePath, int expect) {
    // The whole sequence is timed, from reading the record to writing it again, because the next
    // publish depends on that record.
    PublishSite site;
    site.localFolder = local;
    site.remoteFolder = t.ours;
    return seconds([&] {
        SiteState state;
        // The result is not checked: before a first publish there is no record, since measure has
        // removed it.
        state.read(statePath);
        FtpSiteRemote lister(t.logon);
        // The engine gets a factory that makes a new remote on each call, so its connections are
        // separate from lister's. It is made before the comparison because the callback given to
        // compareSite connects it.
        SiteSync sync([&t] { return std::make_unique<FtpSiteRemote>(t.logon); }, local, {}, 4);
        const SiteComparison c = compareSite(site, lister, state, [&] { sync.connect(); });
        if (!c.ok()) fail(name, QStringLiteral("compare: ") + c.error);
        // The root and folders come from the comparison, so this must follow it and precede run.
        sync.setServerFolder(c.remoteRoot, c.remoteDirs);
        const SitePlan plan = planSite(c.files, SiteAction::Upload, {});
        // Guards the figure: a plan with too few or too many files would time a different amount
        // of work than lftp does.
        if (plan.tasks.size() != expect)
            fail(name,
                 QStringLiteral("%1 files to send, not %2").arg(plan.tasks.size()).arg(expect));
        const QList<SyncOutcome> out = sync.run(plan.tasks);
        for (const SyncOutcome& o : out)
            if (o.result != SyncOutcome::Done)
                fail(name, QString::fromUtf8(o.task.path) + QStringLiteral(": ") + o.reason);
        recordOutcomes(state, out, sync.listedAfter());
        if (!state.write(statePath)) fail(name, QStringLiteral("cannot write the record"));
    });
}

// The closing "bye" matters: after -e lftp would otherwise go on to its prompt instead of ending.
inline double lftpOnce(const char* name, const Target& t, const QString& local) {
    const ChildRun r = runChild(
        {QStringLiteral("lftp"), QStringLiteral("-e"),
         t.lftpSetup + QStringLiteral("mirror -R --parallel=4 %1 %2; bye").arg(local, t.theirs),
         t.lftpUrl});
    if (r.exitCode != 0) fail(name, QStringLiteral("lftp failed"));
    return r.seconds;
}

// Changes 3 files of the site (size and time), a different 3 each round.
inline void touchThree(const QString& local, int round) {
    for (int k = 0; k < 3; ++k) {
        // Round 1 takes folders 7, 20 and 33, with pages 0, 1 and 2. The page differs with k, so
        // the three paths are always distinct.
        const QString path = local + QLatin1Char('/') + fileName((round * 7 + k * 13) % Folders, k);
        QByteArray b = readFile(path);
        // The file grows, by 12 bytes in round 1, so countFiles notices a server copy that was not
        // sent again.
        b.append("<!-- " + QByteArray::number(round) + " -->\r\n");
        writeFile(path, b);
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        // Set after the write, which would reset the time. Each round's stamp lies two minutes
        // beyond the last one's even when rounds follow quickly, so the change also shows in times
        // kept only to the minute.
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(120 + round * 120),
                      QFileDevice::FileModificationTime);
    }
}

// The label keeps the site and the record of each server apart within the shared work directory. A
// null primary prints only the comparison line, without the report.
inline void measure(const char* name, const char* primary, const Target& t, bool again,
                    const QString& work) {
    const QString local = work + QStringLiteral("/site-") + QString::fromLatin1(t.label);
    makeSite(local);
    const QString statePath = work + QStringLiteral("/state-") + QString::fromLatin1(t.label);
    std::vector<double> ours, theirs;
    // Removes the record along with the folders: a record left behind would describe files the
    // server no longer has.
    auto clean = [&] {
        QDir(t.ours).removeRecursively();
        QDir(t.theirs).removeRecursively();
        QFile::remove(statePath);
    };
    // An untimed full publish by both sides gives the later rounds something to compare with.
    if (again) {
        clean();
        publishOnce(name, t, local, statePath, Folders * FilesPerFolder);
        lftpOnce(name, t, local);
    }
    for (int i = 0; i <= runs(Runs); ++i) {
        if (!again) clean();
        // Touched once per round, before both runs, so ours and lftp have the same three files to
        // send. The warming round touches its own three as well.
        if (again) touchThree(local, i);
        const double o =
            publishOnce(name, t, local, statePath, again ? 3 : Folders * FilesPerFolder);
        const double a = lftpOnce(name, t, local);
        if (countFiles(t.ours, local) != Folders * FilesPerFolder ||
            countFiles(t.theirs, local) != Folders * FilesPerFolder)
            fail(name, QStringLiteral("a server folder is not complete: ours %1, lftp %2")
                           .arg(countFiles(t.ours, local))
                           .arg(countFiles(t.theirs, local)));
        if (i == 0) continue;  // warming
        ours.push_back(o);
        theirs.push_back(a);
    }
    // A ratio below 1 means ours was faster. The limit is only printed here, not compared.
    std::printf("bench %s against lftp over %s: ours=%.6f anchor=%.6f ratio=%.3f (limit 1.0)\n",
                name, t.label, median(ours), median(theirs), median(ours) / median(theirs));
    if (primary) report(primary, ours, theirs);
    std::fflush(stdout);
}

inline int run(const char* name, bool again) {
    QTemporaryDir work;
    Sshd sshd;
    if (!sshd.started()) fail(name, QStringLiteral("sshd did not start: ") + sshd.errors());
    const QString home = work.filePath(QStringLiteral("home"));
    // Comes before the first measure because makeHome also sets HOME for this process and its
    // children.
    if (!secure::makeHome(home, sshd.userKey(), sshd.knownHostsLine()))
        fail(name, QStringLiteral("cannot make the home directory"));
    // lftp is given the key and the known hosts explicitly; BatchMode makes ssh fail rather than
    // wait for an answer.
    const QString ssh = QStringLiteral(
                            "set sftp:connect-program \"ssh -a -x -o BatchMode=yes -i %1 -o "
                            "UserKnownHostsFile=%2\"; ")
                            .arg(sshd.userKey(), home + QStringLiteral("/.ssh/known_hosts"));
    measure(name, name,
            {"sftp",
             {sshd.address(), Sshd::userName(), {}, 60000},
             sshd.root() + QStringLiteral("/ours"),
             sshd.root() + QStringLiteral("/theirs"),
             QStringLiteral("sftp://%1:@127.0.0.1:%2").arg(Sshd::userName()).arg(sshd.port()),
             ssh},
            again, work.path());

    PlainVsftpd ftp;
    if (!ftp.port()) fail(name, QStringLiteral("vsftpd did not start"));
    measure(
        name, nullptr,
        {"plain-ftp",
         {QStringLiteral("127.0.0.1:%1").arg(ftp.port()), QStringLiteral("anonymous"), {}, 60000},
         ftp.root() + QStringLiteral("/ours"),
         ftp.root() + QStringLiteral("/theirs"),
         QStringLiteral("ftp://anonymous:x@127.0.0.1:%1").arg(ftp.port()),
         QStringLiteral("set ftp:ssl-allow no; set ftp:passive-mode on; ")},
        again, work.path());
    return 0;
}

}  // namespace bench::publish
