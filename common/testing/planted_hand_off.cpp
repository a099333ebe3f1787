/*
 * Holds the lock without waiting for it and gathers what all connections send in one buffer.
 */
#include "planted_hand_off.h"

#include <QLocalSocket>
#include <QObject>

PlantedHandOff::PlantedHandOff(const QString& lockPath) : lock(lockPath) {
    lock.tryLock(0);
    const QString socket = lockPath + ".files";
    // A socket file left by a killed run would make listen fail.
    QLocalServer::removeServer(socket);
    server.listen(socket);
    QObject::connect(&server, &QLocalServer::newConnection, &server, [this] {
        while (QLocalSocket* s = server.nextPendingConnection())
            QObject::connect(s, &QLocalSocket::readyRead, s,
                             [this, s] { received += s->readAll(); });
    });
}
