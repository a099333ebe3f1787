#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The ways an SFTP log on is tried, in order: the SSH agent (when SSH_AUTH_SOCK is set), the
// user's default key files, then the password. Each is one connection of its own, because
// the library would otherwise try the password before the agent.
namespace sftplogon {

struct Method {
    long authTypes = 0;  // CURLSSH_AUTH_*
    QString keyFile;     // for a key file
    QByteArray passphrase;
    // Names the method among the attempts of one log on.
    QString id() const { return QString::number(authTypes) + QLatin1Char(':') + keyFile; }
};

// Methods refused in the log on under way.
using Attempts = QSet<QString>;

// What the user answered for key files; kept in memory only.
struct Secrets {
    QMap<QString, QByteArray> passphrases;
    QSet<QString> skippedKeys;  // the user gave no passphrase
};

// ~/.ssh/id_ed25519, id_ecdsa and id_rsa, those that exist, in that order.
QStringList defaultKeyFiles();
// The private key file is protected by a passphrase (OpenSSH or PEM form).
bool keyNeedsPassphrase(const QString& path);
// Sets the log-on options of one method (the password only for the password method).
void apply(CURL* easy, const Method& m, const QByteArray& user, const QByteArray& password);

}  // namespace sftplogon
