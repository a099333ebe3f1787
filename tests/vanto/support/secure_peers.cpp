/*
 * Makes keys and certificates with the openssl and OpenSSH tools and runs servers on them for the
 * TLS and SSH tests. runTool() covers tools that finish; startOnFreePort() covers the daemons
 * vsftpd and sshd, whose constructors hand it a callback that writes the configuration for the
 * port being tried. Their port stays 0 when a step fails, so a test asks started() first. SshAgent
 * and SshdWithHome change environment variables of the whole test process and put old values back
 * in their destructors, so objects that overlap have to go in reverse order of creation.
 */
#include "secure_peers.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>
#include <functional>

#include "ssh_host_keys.h"

namespace {

bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(text) == text.size();
}

// A file that can't be opened reads as "<missing>", so a test's comparison tells it from an empty
// file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// A record that doesn't exist yet gives an empty list. Skipping empty parts also drops the one
// after the last newline.
QStringList recordLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Keys of elliptic curves: made in an instant, unlike RSA ones.
QStringList newKeyArgs() {
    // -nodes leaves the private key unencrypted, so neither openssl nor a server started with it
    // stops to ask for a passphrase.
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
}

}  // namespace

// Blocks until the tool ends, for up to 10 s to start and 60 s to run. Standard error is merged
// into the output, so *output holds the error messages too. It is filled on success as well.
bool runTool(const QString& program, const QStringList& args, QString* output,
             const QStringList& env) {
    QProcess p;
    if (!env.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : env) {
            // Splits at the first '=' only, so a value may hold more of them: "A=b=c" sets A to
            // "b=c".
            const qsizetype eq = kv.indexOf(QLatin1Char('='));
            e.insert(kv.left(eq), kv.mid(eq + 1));
        }
        p.setProcessEnvironment(e);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The order matters: the exit status and code mean something only once the process has
    // finished, and the code only after a normal exit.
    const bool ok = p.waitForStarted(10000) && p.waitForFinished(60000) &&
                    p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

TestCertificates::TestCertificates() {
    const QDir d(m_dir.path());
    // What "openssl ca" needs before it can sign: a configuration, an empty index and a first
    // serial number. copy_extensions carries the alternative names from the request into the
    // certificate, and unique_subject = no lets several certificates share one common name.
    writeText(d.filePath(QStringLiteral("ca.cnf")),
              "[ca]\ndefault_ca = test\n[test]\ndir = .\ndatabase = index.txt\n"
              "new_certs_dir = .\nserial = serial\ndefault_md = sha256\npolicy = any\n"
              "copy_extensions = copy\nunique_subject = no\n[any]\ncommonName = supplied\n");
    writeText(d.filePath(QStringLiteral("index.txt")), "");
    writeText(d.filePath(QStringLiteral("serial")), "01\n");
    m_ok = runTool(QStringLiteral("openssl"),
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKeyArgs() +
                       QStringList{QStringLiteral("-keyout"), d.filePath(QStringLiteral("ca.key")),
                                   QStringLiteral("-out"), authorityFile(), QStringLiteral("-days"),
                                   QStringLiteral("30"), QStringLiteral("-subj"),
                                   QStringLiteral("/CN=Vanto Test CA")});
}

// The files are named after name, so a repeated name replaces the earlier certificate, and "ca"
// would overwrite the authority's own files. The paths are returned even when openssl fails; the
// failure shows only as a warning.
TestCertificates::Pair TestCertificates::issue(const QString& name, const QString& commonName,
                                               const QStringList& altNames, bool selfSigned,
                                               const QString& start, const QString& end) {
    const QDir d(m_dir.path());
    Pair p{d.filePath(name + QStringLiteral(".pem")), d.filePath(name + QStringLiteral(".key")),
           d.filePath(name + QStringLiteral("-both.pem"))};
    QStringList common =
        newKeyArgs() + QStringList{QStringLiteral("-keyout"), p.key, QStringLiteral("-subj"),
                                   QStringLiteral("/CN=") + commonName};
    if (!altNames.isEmpty())
        common << QStringLiteral("-addext")
               << QStringLiteral("subjectAltName=") + altNames.join(QLatin1Char(','));
    QString out;
    bool ok;
    // The self-signed branch doesn't look at start and end: such a certificate runs for 30 days
    // from now.
    if (selfSigned) {
        ok = runTool(QStringLiteral("openssl"),
                     QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + common +
                         QStringList{QStringLiteral("-out"), p.cert, QStringLiteral("-days"),
                                     QStringLiteral("30")},
                     &out);
    } else {
        // Two steps here: "req" makes the key and a signing request, then "ca" signs the request
        // as the authority. -batch keeps it from asking for confirmation, and -notext leaves just
        // the PEM block in the file.
        const QString csr = d.filePath(name + QStringLiteral(".csr"));
        ok = runTool(
            QStringLiteral("openssl"),
            QStringList{QStringLiteral("req")} + common + QStringList{QStringLiteral("-out"), csr},
            &out);
        QStringList ca{QStringLiteral("ca"),       QStringLiteral("-batch"),
                       QStringLiteral("-config"),  d.filePath(QStringLiteral("ca.cnf")),
                       QStringLiteral("-cert"),    authorityFile(),
                       QStringLiteral("-keyfile"), d.filePath(QStringLiteral("ca.key")),
                       QStringLiteral("-in"),      csr,
                       QStringLiteral("-out"),     p.cert,
                       QStringLiteral("-notext")};
        // start alone decides: when it is empty, end is ignored, otherwise both are passed on.
        if (start.isEmpty())
            ca << QStringLiteral("-days") << QStringLiteral("30");
        else
            ca << QStringLiteral("-startdate") << start << QStringLiteral("-enddate") << end;
        // openssl ca works in its own directory (the database paths are relative).
        QProcess p2;
        p2.setWorkingDirectory(m_dir.path());
        p2.setProcessChannelMode(QProcess::MergedChannels);
        p2.start(QStringLiteral("openssl"), ca);
        ok = ok && p2.waitForFinished(30000) && p2.exitCode() == 0;
        if (!ok) out += QString::fromLocal8Bit(p2.readAll());
    }
    if (!ok) qWarning("openssl failed: %s", qPrintable(out));
    writeText(p.both, readAll(p.cert) + readAll(p.key));
    return p;
}

// A refused connection returns at once, so the pause keeps the loop from spinning. The deadline is
// checked between attempts, so the wait can run over ms by one attempt and one pause.
bool waitForPort(int port, int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (s.waitForConnected(500)) {
            s.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// Makes up to three attempts, each with a new port and a new call of prepare before the process
// starts. prepare is called only inside this function, so callers may capture their locals by
// reference. On success the process is left running for the caller to stop.
int startOnFreePort(QProcess& process, const QString& program,
                    const std::function<QStringList(int port)>& prepare) {
    process.setProcessChannelMode(QProcess::MergedChannels);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int port = unusedPort();
        process.start(program, prepare(port));
        if (process.waitForStarted(10000)) {
            QDeadlineTimer deadline(15000);
            while (!deadline.hasExpired() && process.state() == QProcess::Running)
                if (waitForPort(port, 200)) return port;
        }
        // A QProcess can't be started again while it still runs, so it has to be gone before the
        // next attempt.
        process.kill();
        process.waitForFinished(5000);
    }
    return 0;
}

Vsftpd::Vsftpd(const TestCertificates::Pair& cert, bool implicitTls) {
    // background=NO keeps vsftpd a direct child, so that killing m_process stops it. The port is
    // missing here because it is known only per attempt.
    QByteArray conf =
        "listen=YES\nlisten_address=127.0.0.1\nbackground=NO\n"
        // As any user, root included: no privilege separation, no chroot, anonymous users.
        "run_as_launching_user=YES\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
        "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
        "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
        "anon_other_write_enable=YES\nanon_umask=022\n"
        "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
        "force_anon_data_ssl=YES\n"
        "pasv_enable=YES\npasv_address=127.0.0.1\n"
        "xferlog_enable=NO\ndirmessage_enable=NO\nuse_localtime=NO\n"
        "ftpd_banner=vsftpd test peer\n";
    conf += "anon_root=" + QFile::encodeName(m_root.path()) + "\n";
    conf += "rsa_cert_file=" + QFile::encodeName(cert.cert) + "\n";
    conf += "rsa_private_key_file=" + QFile::encodeName(cert.key) + "\n";
    if (implicitTls) conf += "implicit_ssl=YES\n";
    const QString confPath = m_dir.filePath(QStringLiteral("vsftpd.conf"));
    m_port = startOnFreePort(m_process, QStringLiteral("/usr/sbin/vsftpd"), [&](int port) {
        // The file is truncated and written whole each time, so a second attempt leaves no
        // listen_port line of the first.
        writeText(confPath, conf + "listen_port=" + QByteArray::number(port) + "\n");
        QFile::setPermissions(confPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return QStringList{confPath};
    });
}

Vsftpd::~Vsftpd() {
    // The server is gone before the temporary directories are removed: they are declared before
    // m_process and so destroyed after it.
    m_process.kill();
    m_process.waitForFinished(5000);
}

void Vsftpd::put(const QString& rel, const QByteArray& content) const {
    QDir().mkpath(QFileInfo(path(rel)).absolutePath());
    writeText(path(rel), content);
}

QByteArray Vsftpd::get(const QString& rel) const { return readAll(path(rel)); }

// Reading empties the buffer: a second call returns only what the server has printed since.
QString Vsftpd::errors() { return QString::fromLocal8Bit(m_process.readAll()); }

bool makeSshKey(const QString& path, const QString& passphrase) {
    // ssh-keygen asks before it overwrites a key, and nobody is there to answer.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    return runTool(QStringLiteral("ssh-keygen"),
                   {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                    QStringLiteral("-N"), passphrase, QStringLiteral("-f"), path});
}

// Looks the real user ID up in the password database, not in an environment variable. Empty when
// the ID has no entry.
QString Sshd::userName() {
    const passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// Three ed25519 keys are made first: the host's, the user's and one with a passphrase. Both user
// keys are authorized, so a test can log on with either.
Sshd::Sshd(bool extraHostKey) {
    const QDir d(m_dir.path());
    if (!makeSshKey(d.filePath(QStringLiteral("host_key"))) || !makeSshKey(userKey()) ||
        !makeSshKey(protectedKey(), QStringLiteral("open sesame")))
        return;
    writeText(d.filePath(QStringLiteral("authorized_keys")),
              readAll(userKey() + QStringLiteral(".pub")) +
                  readAll(protectedKey() + QStringLiteral(".pub")));
    // As root, sshd insists on its privilege separation directory.
    if (geteuid() == 0 && !QFileInfo::exists(QStringLiteral("/run/sshd"))) {
        QDir().mkpath(QStringLiteral("/run/sshd"));
        // mkpath's mode depends on the umask, and sshd refuses this directory when group or others
        // can write to it.
        chmod("/run/sshd", 0755);
    }
    // StrictModes no drops the check of owners and modes on the authorized keys file and the
    // directories above it, which are temporary here. internal-sftp runs inside sshd, so no path
    // to a separate SFTP program is needed.
    QByteArray conf =
        "ListenAddress 127.0.0.1\nStrictModes no\nPasswordAuthentication no\n"
        "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\nUsePAM no\n"
        "PermitRootLogin prohibit-password\nSubsystem sftp internal-sftp\n"
        "LogLevel ERROR\n";
    if (extraHostKey) {
        const QString ecdsa = d.filePath(QStringLiteral("host_key_ecdsa"));
        if (!runTool(QStringLiteral("ssh-keygen"),
                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ecdsa"),
                      QStringLiteral("-N"), QString(), QStringLiteral("-f"), ecdsa}))
            return;
        conf += "HostKey " + QFile::encodeName(ecdsa) + "\n";
    }
    conf += "HostKey " + QFile::encodeName(d.filePath(QStringLiteral("host_key"))) + "\n";
    conf += "PidFile " + QFile::encodeName(d.filePath(QStringLiteral("sshd.pid"))) + "\n";
    conf += "AuthorizedKeysFile " +
            QFile::encodeName(d.filePath(QStringLiteral("authorized_keys"))) + "\n";
    const QString confPath = d.filePath(QStringLiteral("sshd_config"));
    // sshd has to be started by its absolute path, because it executes itself again for
    // connections. -D keeps it in the foreground as our child, and -e sends its log to standard
    // error, where errors() finds it.
    m_port = startOnFreePort(m_process, QStringLiteral("/usr/sbin/sshd"), [&](int port) {
        writeText(confPath, conf + "Port " + QByteArray::number(port) + "\n");
        return QStringList{QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                           confPath};
    });
}

Sshd::~Sshd() {
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString Sshd::knownHostsLine() const {
    const QList<QByteArray> parts =
        readAll(m_dir.filePath(QStringLiteral("host_key.pub"))).trimmed().split(' ');
    return QStringLiteral("[127.0.0.1]:%1 %2 %3")
        .arg(m_port)
        .arg(QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1)));
}

QString Sshd::errors() { return QString::fromLocal8Bit(m_process.readAll()); }

SshAgent::SshAgent(const QString& key) {
    const QString sock = m_dir.filePath(QStringLiteral("agent.sock"));
    m_process.start(QStringLiteral("ssh-agent"),
                    {QStringLiteral("-D"), QStringLiteral("-a"), sock});
    if (!m_process.waitForStarted(10000)) return;
    // The agent makes its socket some time after it has started, and ssh-add would fail if it ran
    // sooner.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(sock) && !deadline.hasExpired()) QThread::msleep(20);
    // ssh-add gets the socket through its own environment; the test process is switched over only
    // below, once the old value is saved.
    m_ok = runTool(QStringLiteral("ssh-add"), {QStringLiteral("-q"), key}, nullptr,
                   {QStringLiteral("SSH_AUTH_SOCK=") + sock});
    m_oldSock = qgetenv("SSH_AUTH_SOCK");
    qputenv("SSH_AUTH_SOCK", QFile::encodeName(sock));
}

SshAgent::~SshAgent() {
    if (m_oldSock.isEmpty())
        qunsetenv("SSH_AUTH_SOCK");
    else
        qputenv("SSH_AUTH_SOCK", m_oldSock);
    m_process.kill();
    m_process.waitForFinished(5000);
}

// A host key passed in lets a test give several servers the same identity. Otherwise one is made
// in work, which like the record stays out of the root directory.
SftpPeer::SftpPeer(const QStringList& extra, const QString& hostKey) : m_hostKey(hostKey) {
    if (m_hostKey.isEmpty()) {
        m_hostKey = QDir(work.path()).filePath(QStringLiteral("host_key"));
        makeSshKey(m_hostKey);
    }
    server = std::make_unique<PeerServer>(
        QStringLiteral("sftp_peer.py"),
        QStringList{QStringLiteral("--root"), root.path(), QStringLiteral("--host-key"), m_hostKey,
                    QStringLiteral("--record"),
                    QDir(work.path()).filePath(QStringLiteral("record"))} +
            extra);
}

void SftpPeer::put(const QString& rel, const QByteArray& content) const {
    const QString p = root.filePath(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    writeText(p, content);
}

QByteArray SftpPeer::get(const QString& rel) const { return readAll(root.filePath(rel)); }

QStringList SftpPeer::record() const {
    return recordLines(QDir(work.path()).filePath(QStringLiteral("record")));
}

FtpsPeer::FtpsPeer(const TestCertificates::Pair& cert, const QStringList& extra) {
    server = std::make_unique<PeerServer>(
        QStringLiteral("ftps_peer.py"),
        QStringList{QStringLiteral("--root"), root.path(), QStringLiteral("--cert"), cert.both,
                    QStringLiteral("--record"),
                    QDir(work.path()).filePath(QStringLiteral("record"))} +
            extra);
}

QStringList FtpsPeer::record() const {
    return recordLines(QDir(work.path()).filePath(QStringLiteral("record")));
}

// USER or PASS in either case counts, so "user bob" does and "AUTH TLS" doesn't. A test can tell
// from this whether a client gave up before sending its name or password.
bool FtpsPeer::sawLogon() const {
    for (const QString& line : record())
        if (line.startsWith(QLatin1String("USER"), Qt::CaseInsensitive) ||
            line.startsWith(QLatin1String("PASS"), Qt::CaseInsensitive))
            return true;
    return false;
}

// The server member is built before this body runs, so sshd is already started and its port is
// known for the host key line. Without SSH_AUTH_SOCK, clients can't take keys from an agent of the
// user's.
SshdWithHome::SshdWithHome(const QString& home) {
    m_oldHome = qgetenv("HOME");
    m_oldSock = qgetenv("SSH_AUTH_SOCK");
    qunsetenv("SSH_AUTH_SOCK");
    qputenv("HOME", QFile::encodeName(home));
    QDir().mkpath(home + QStringLiteral("/.ssh"));
    const QString key = home + QStringLiteral("/.ssh/id_ed25519");
    // QFile::copy doesn't overwrite, so a key already in this home would stay. Hence the home
    // should be a fresh one.
    QFile::copy(server.userKey(), key);
    // ssh ignores a private key that others can read.
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Opening for writing truncates, so the file ends up with this server's line only.
    QFile known(SshHostKeys::suiteFile());
    if (known.open(QIODevice::WriteOnly)) known.write(server.knownHostsLine().toUtf8() + '\n');
}

SshdWithHome::~SshdWithHome() {
    qputenv("HOME", m_oldHome);
    // With no agent before, the variable just stays unset, as the constructor left it.
    if (!m_oldSock.isEmpty()) qputenv("SSH_AUTH_SOCK", m_oldSock);
}
