#include "sftp_logon.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace sftplogon {

QStringList defaultKeyFiles() {
    QStringList files;
    const QDir ssh(QDir::homePath() + QStringLiteral("/.ssh"));
    for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
        const QString path = ssh.filePath(QLatin1String(name));
        if (QFile::exists(path)) files << path;
    }
    return files;
}

bool keyNeedsPassphrase(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = f.read(1 << 20);
    const QByteArray begin = "-----BEGIN OPENSSH PRIVATE KEY-----";
    const qsizetype at = text.indexOf(begin);
    if (at < 0)  // PEM: an encryption header or an encrypted PKCS#8 block
        return text.contains("ENCRYPTED");
    const qsizetype from = at + begin.size();
    const qsizetype to = text.indexOf("-----END", from);
    QByteArray body = text.mid(from, to < 0 ? -1 : to - from);
    body.replace('\n', "").replace('\r', "");
    const QByteArray blob = QByteArray::fromBase64(body);
    // "openssh-key-v1\0", then the cipher name as a length-prefixed string.
    const QByteArray magic("openssh-key-v1\0", 15);
    if (!blob.startsWith(magic) || blob.size() < magic.size() + 4) return false;
    const quint32 n = qFromBigEndian<quint32>(blob.constData() + magic.size());
    return blob.mid(magic.size() + 4, qsizetype(n)) != "none";
}

void apply(CURL* easy, const Method& m, const QByteArray& user, const QByteArray& password) {
    curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, m.authTypes);
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    const bool byPassword = (m.authTypes & CURLSSH_AUTH_PASSWORD) != 0;
    curl_easy_setopt(easy, CURLOPT_PASSWORD, byPassword ? password.constData() : "");
    if (!m.keyFile.isEmpty()) {
        const QByteArray key = QFile::encodeName(m.keyFile);
        const QByteArray pub = key + ".pub";
        curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, key.constData());
        // Without a public key file the library derives it from the private one.
        curl_easy_setopt(easy, CURLOPT_SSH_PUBLIC_KEYFILE,
                         QFile::exists(QFile::decodeName(pub)) ? pub.constData() : "");
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, m.passphrase.constData());
    } else {
        curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, nullptr);
        curl_easy_setopt(easy, CURLOPT_SSH_PUBLIC_KEYFILE, nullptr);
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, nullptr);
    }
}

}  // namespace sftplogon
