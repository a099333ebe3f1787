#pragma once
// What another user leaves where a later run looks for the running one: a lock that seems held
// (by this process) and a socket that keeps whatever it is sent.

#include <QByteArray>
#include <QLocalServer>
#include <QLockFile>
#include <QString>

struct PlantedHandOff {
    QLockFile lock;
    QLocalServer server;
    QByteArray received;

    // lockPath is the lock's file; the socket listens beside it as lockPath + ".files".
    explicit PlantedHandOff(const QString& lockPath);
    bool live() const { return lock.isLocked() && server.isListening(); }
};
