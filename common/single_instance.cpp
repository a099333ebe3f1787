#include "single_instance.h"

#include <private_dir.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
// Paths go as the bytes of the file system, each ended by NUL (no path holds one).
QByteArray encodePaths(const QStringList& paths) {
    QByteArray out;
    for (const QString& p : paths) out += QFile::encodeName(p) + '\0';
    return out;
}

QStringList decodePaths(const QByteArray& bytes) {
    QStringList out;
    for (const QByteArray& p : bytes.split('\0'))
        if (!p.isEmpty()) out << QFile::decodeName(p);
    return out;
}
}  // namespace

SingleInstance::SingleInstance(const QString& program, const QString& lock)
    : m_program(program), m_lockName(lock) {}
SingleInstance::~SingleInstance() = default;

QString SingleInstance::directory() const { return privatedir::runtimeDirectory(m_program); }

SingleInstance::Claim SingleInstance::claim() {
    m_directory = directory();
    if (m_directory.isEmpty()) return Claim::Alone;
    m_lock = std::make_unique<QLockFile>(QDir(m_directory).filePath(m_lockName));
    // A lock left by a copy that died is taken over (QLockFile checks the holder's process).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return Claim::First;
    m_lock.reset();
    return Claim::Running;
}

SingleInstance::HandOff SingleInstance::handOff(const QStringList& files) const {
    // The running copy may still be starting: it listens once its window exists.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString dir = directory();
        if (dir.isEmpty()) return HandOff::Alone;
        QLocalSocket socket;
        socket.connectToServer(QDir(dir).filePath(m_lockName + QStringLiteral(".files")));
        if (socket.waitForConnected(1000)) {
            // No files: the connection alone wakes the running copy.
            if (!files.isEmpty()) {
                socket.write(encodePaths(files));
                if (!socket.waitForBytesWritten(3000)) return HandOff::Unreachable;
            }
            socket.disconnectFromServer();
            return socket.state() == QLocalSocket::UnconnectedState ||
                           socket.waitForDisconnected(3000)
                       ? HandOff::Given
                       : HandOff::Unreachable;
        }
        QThread::msleep(100);
    }
    return HandOff::Unreachable;
}

bool SingleInstance::listen(std::function<void(const QStringList&)> opened) {
    // The same directory as the lock, and still ours alone.
    if (!m_lock || !privatedir::isPrivate(m_directory)) return false;
    const QString name = QDir(m_directory).filePath(m_lockName + QStringLiteral(".files"));
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock, so a socket left there belongs to a copy that died.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        m_server.reset();
        return false;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, opened] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, received] { *received += socket->readAll(); });
            QObject::connect(socket, &QLocalSocket::disconnected, server,
                             [socket, received, opened] {
                                 *received += socket->readAll();
                                 socket->deleteLater();
                                 opened(decodePaths(*received));
                             });
        }
    });
    return true;
}
