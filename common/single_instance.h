#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy: the lock that says a copy runs, and the socket by which a later start
// hands that copy its files. Both live in a directory of the user's own (privatedir), which
// is checked before each use; without one there is neither lock nor hand-off and every start
// runs on its own.
class SingleInstance {
  public:
    enum class Claim {
        First,    // no other copy runs; this one holds the lock until destroyed
        Running,  // another copy runs: hand it the files
        Alone,    // no private directory: run without hand-off
    };
    enum class HandOff { Given, Unreachable, Alone };

    // program names the directory made when there is no runtime directory; lock is the lock
    // file's name in it, and the socket's name is lock + ".files".
    SingleInstance(const QString& program, const QString& lock);
    ~SingleInstance();
    Claim claim();
    // Gives the files to the running copy (none: it is only woken, to show itself).
    HandOff handOff(const QStringList& files) const;
    // Calls opened with the files each later start hands over; false when this copy cannot
    // take them (it does not hold the lock, or its directory is no longer private).
    bool listen(std::function<void(const QStringList&)> opened);

    // The directory of both, checked now; empty when there is none.
    QString directory() const;

  private:
    QString m_program;
    QString m_lockName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QString m_directory;
};
