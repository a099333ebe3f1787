/*
 * Runs the scripted servers as child processes and exchanges data with them through files in
 * temporary directories. PeerServer starts a script and learns its port from the script's output;
 * the FTP, SMTP and HTTP peers each own one and pass it their directory. Tests put files there
 * before or during a run and read back counts, messages or raw bytes afterwards. Reads that find
 * no file return a default instead of failing, so a test should check started() first.
 */
#include "net_peer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTcpServer>

QString PeerServer::peersDir() {
    // SUITE_PEERS when it names the folder that holds the peers; else the one beside this file.
    const QString env = qEnvironmentVariable("SUITE_PEERS");
    // The variable counts only if its folder holds ftp_peer.py, so a stale setting falls through
    // to the path built from this source file: tests/vanto/support plus ../../peers gives
    // tests/peers.
    if (!env.isEmpty() && QFileInfo::exists(QDir(env).filePath(QStringLiteral("ftp_peer.py"))))
        return env;
    return QFileInfo(QStringLiteral(__FILE__))
        .absoluteDir()
        .absoluteFilePath(QStringLiteral("../../peers"));
}

// Blocks until the script prints its port. If the start fails, the output ends or 15 seconds pass,
// m_port stays 0 and started() returns false.
PeerServer::PeerServer(const QString& script, const QStringList& args) {
    QString python = qEnvironmentVariable("SUITE_PYTHON");
    if (python.isEmpty()) python = QStringLiteral("/usr/bin/python3");
    m_process.start(python, QStringList{QDir(peersDir()).absoluteFilePath(script)} + args);
    if (!m_process.waitForStarted(10000)) return;
    QDeadlineTimer deadline(15000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        // Buffered lines are checked before waiting, because waitForReadyRead waits for new data
        // and could time out with a complete line already at hand.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            // "PORT 2121" gives 2121: the text after the five characters of the prefix. Other
            // lines are read and dropped.
            if (line.startsWith("PORT ")) {
                m_port = line.mid(5).toInt();
                return;
            }
        }
    }
}

// Killing and then waiting keeps the QProcess from being destroyed while its child still runs. In
// the peer structs server is declared after the directory, so it is destroyed first and the script
// is stopped before its files are removed.
PeerServer::~PeerServer() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString PeerServer::address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

QString PeerServer::errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

int unusedPort() {
    QTcpServer s;
    // Port 0 lets the system pick a free port, which serverPort then reports.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();  // closed again when s goes, so nothing listens there
}

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Creates missing parent folders first, so a nested path needs no setup. An existing file is
// replaced; a failed open is silent.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}
}  // namespace

// The folders are made before the server starts, since its options refer to them. The extra
// options come after the fixed ones.
FtpPeer::FtpPeer(const QStringList& extra) {
    QDir(root.path()).mkpath(QStringLiteral("pub/sub"));
    QDir(root.path()).mkpath(QStringLiteral("pub/secret"));
    server = std::make_unique<PeerServer>(
        QStringLiteral("ftp_peer.py"),
        QStringList{QStringLiteral("--root"), root.path(), QStringLiteral("--login-dir"),
                    QStringLiteral("/pub"), QStringLiteral("--refuse-dir"),
                    QStringLiteral("secret"), QStringLiteral("--connections"),
                    root.filePath(QStringLiteral("connections"))} +
            extra);
}

// Counts line ends in the file named by --connections, one per connection; a file not yet there
// counts as 0.
int FtpPeer::connections() const {
    QFile f(path(QStringLiteral("connections")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count('\n'));
}

void FtpPeer::put(const QString& rel, const QByteArray& content) const {
    writeFile(path(rel), content);
}

QByteArray FtpPeer::get(const QString& rel) const {
    QFile f(path(rel));
    // The marker lets a test tell a missing file from an empty one.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

SmtpPeer::SmtpPeer(const QStringList& extra) {
    server =
        std::make_unique<PeerServer>(QStringLiteral("smtp_peer.py"),
                                     QStringList{QStringLiteral("--outdir"), out.path()} + extra);
}

int SmtpPeer::connections() const {
    QFile f(QDir(out.path()).filePath(QStringLiteral("connections")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count('\n'));
}

// Reads msg-1.json, msg-2.json and so on, stopping at the first number that cannot be opened, so
// the list is in numeric order. Keys absent from a file leave empty strings or false.
QList<SmtpPeer::Message> SmtpPeer::messages() const {
    QList<Message> all;
    for (int i = 1;; ++i) {
        QFile f(QDir(out.path()).filePath(QStringLiteral("msg-%1.json").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) break;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Message m;
        m.from = o.value(QStringLiteral("from")).toString().toUtf8();
        for (const auto& r : o.value(QStringLiteral("rcpt")).toArray())
            m.rcpt << r.toString().toUtf8();
        // Raw bytes travel as base64 because JSON strings hold text and could not carry them
        // unchanged.
        m.data = QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1());
        m.subject = o.value(QStringLiteral("subject")).toString();
        m.to = o.value(QStringLiteral("to")).toString();
        m.body = QByteArray::fromBase64(o.value(QStringLiteral("body")).toString().toLatin1());
        m.type = o.value(QStringLiteral("type")).toString();
        for (const auto& v : o.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject p = v.toObject();
            m.parts.append(
                {p.value(QStringLiteral("type")).toString(),
                 p.value(QStringLiteral("charset")).toString(),
                 QByteArray::fromBase64(p.value(QStringLiteral("body")).toString().toLatin1())});
        }
        m.tls = o.value(QStringLiteral("tls")).toBool();
        m.login = o.value(QStringLiteral("login")).toString();
        all << m;
    }
    return all;
}

QByteArray SmtpPeer::received() const {
    QFile f(QDir(out.path()).filePath(QStringLiteral("received")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

HttpPeer::HttpPeer() {
    server = std::make_unique<PeerServer>(QStringLiteral("http_peer.py"),
                                          QStringList{QStringLiteral("--root"), root.path()});
}

void HttpPeer::put(const QString& rel, const QByteArray& content) const {
    writeFile(root.filePath(rel), content);
}

// The path is appended directly after the port, so without its leading slash it would run into the
// port number.
QString HttpPeer::url(const QString& path) const {
    return QStringLiteral("http://%1%2").arg(server->address(), path);
}
