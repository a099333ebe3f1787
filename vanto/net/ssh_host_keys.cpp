/*
 * Decides whether an SSH server's host key is accepted, and lets the user store an unknown one.
 * configure merges the two known-hosts files into a temporary one and hooks onKey into the libcurl
 * handle. While connecting, libcurl does the comparing; onKey records the offered key and turns
 * the verdict into m_problem. After a refusal, description puts that state into words, and
 * askToTrust hands an approved key to trust, which appends it to the suite's file. A retry has to
 * go through configure again, since that is where the files are read.
 */
#include "ssh_host_keys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <mutex>

#include "net_common.h"
#include "net_questions.h"

namespace {

// Guards g_suiteFile and the append in trust. It is not recursive, so code that holds it must not
// call suiteFile.
std::mutex g_lock;
QString g_suiteFile;

// The key's own type name, the first string of its blob.
QByteArray blobType(const QByteArray& blob) {
    if (blob.size() < 4) return {};
    const quint32 n = qFromBigEndian<quint32>(blob.constData());
    // The blob starts with a big-endian length: 00 00 00 0B, then the 11 bytes of "ssh-ed25519".
    // Subtracting from the size, known to be at least 4 here, avoids the overflow that n + 4 could
    // have.
    if (n > quint32(blob.size() - 4)) return {};
    return blob.mid(4, qsizetype(n));
}

QByteArray keyBytes(const curl_khkey* k) {
    if (!k || !k->key) return {};
    // libcurl passes either raw bytes with their length or, with a length of 0, null-terminated
    // base64 text. Both come out as the raw blob, which the fingerprint is hashed from.
    if (k->len > 0) return QByteArray(k->key, qsizetype(k->len));
    return QByteArray::fromBase64(QByteArray(k->key));
}

}  // namespace

SshHostKeys::SshHostKeys(const QString& host, int port) : m_host(host), m_port(port) {}
SshHostKeys::~SshHostKeys() = default;

QString SshHostKeys::suiteFile() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_suiteFile.isEmpty()) return g_suiteFile;
    return netcommon::userConfigDir() + QStringLiteral("/known_hosts");
}

void SshHostKeys::setSuiteFile(const QString& path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_suiteFile = path;
}

QString SshHostKeys::userFile() { return QDir::homePath() + QStringLiteral("/.ssh/known_hosts"); }

QString SshHostKeys::fingerprintOf(const QByteArray& keyBlob) {
    if (keyBlob.isEmpty()) return {};
    // The 32 hash bytes make 44 base64 characters, the last of them a '=' that is cut, which
    // leaves 43.
    QByteArray b64 = QCryptographicHash::hash(keyBlob, QCryptographicHash::Sha256).toBase64();
    while (b64.endsWith('=')) b64.chop(1);
    return QStringLiteral("SHA256:") + QString::fromLatin1(b64);
}

QString SshHostKeys::typeLabel(const QByteArray& name) {
    if (name == "ssh-ed25519") return QStringLiteral("ED25519");
    // An ECDSA name also carries its curve, as in "ecdsa-sha2-nistp256", so the prefix decides.
    if (name.startsWith("ecdsa-")) return QStringLiteral("ECDSA");
    if (name == "ssh-rsa") return QStringLiteral("RSA");
    if (name == "ssh-dss") return QStringLiteral("DSA");
    return QString::fromLatin1(name).toUpper();
}

QString SshHostKeys::hostPattern() const {
    if (m_port == 22) return m_host;
    return QStringLiteral("[%1]:%2").arg(m_host).arg(m_port);
}

void SshHostKeys::configure(CURL* easy) {
    // What onKey recorded in an earlier attempt must not count for the next one.
    m_problem = Problem::None;
    m_key.clear();
    m_keyName.clear();
    m_knownKey.clear();
    // The library reads one file; the suite's entries go first, then the user's (without the
    // marker lines it cannot read, which would end its reading there).
    m_merged = std::make_unique<QTemporaryFile>();
    // The file is held in a member because libcurl opens it by name while connecting, after this
    // method has returned. Destroying the QTemporaryFile deletes it.
    if (m_merged->open()) {
        for (const QString& path : {suiteFile(), userFile()}) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : f.readAll().split('\n')) {
                const QByteArray t = line.trimmed();
                if (t.isEmpty() || t.startsWith('#') || t.startsWith('@')) continue;
                m_merged->write(t + '\n');
            }
        }
        m_merged->flush();
    }
    curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS,
                     QFile::encodeName(m_merged->fileName()).constData());
    curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &SshHostKeys::onKey);
    curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
}

int SshHostKeys::onKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                       void* self) {
    auto* k = static_cast<SshHostKeys*>(self);
    // Recorded before the verdict is looked at, so that description and trust have the key after a
    // refusal.
    k->m_key = keyBytes(found);
    k->m_keyName = blobType(k->m_key);
    if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
    if (match == CURLKHMATCH_MISMATCH) {
        k->m_problem = Problem::Changed;
        k->m_knownKey = keyBytes(known);
    } else {
        // Any verdict other than a match or a mismatch lands here, such as a host without an
        // entry.
        k->m_problem = Problem::Unknown;
    }
    return CURLKHSTAT_REJECT;
}

QString SshHostKeys::description() const {
    const QString crlf = QStringLiteral("\r\n");
    const QString who = QStringLiteral("%1 (port %2)").arg(m_host).arg(m_port);
    if (m_problem == Problem::Changed) {
        QString s = QStringLiteral(
                        "The host key of the server %1 has changed. Someone may be "
                        "intercepting the connection, so the log-on was stopped "
                        "before your password was sent.")
                        .arg(who) +
                    crlf + crlf +
                    QStringLiteral("The server now offers a %1 key with the fingerprint %2.")
                        .arg(keyType(), fingerprint());
        if (!m_knownKey.isEmpty())
            s += crlf +
                 QStringLiteral("The known key has the fingerprint %1.").arg(knownFingerprint());
        s += crlf + crlf +
             QStringLiteral(
                 "If the server's key was changed on purpose, remove the old entry "
                 "for %1 from %2 or %3.")
                 .arg(hostPattern(), userFile(), suiteFile());
        return s;
    }
    if (m_problem == Problem::Unknown)
        return QStringLiteral(
                   "The server %1 is not known yet; the log-on was stopped before "
                   "your password was sent.")
                   .arg(who) +
               crlf + crlf +
               QStringLiteral("Its %1 key fingerprint is %2.").arg(keyType(), fingerprint());
    return {};
}

bool SshHostKeys::askToTrust() {
    if (!canTrust()) return false;
    // The text has to be built before trust runs: success sets m_problem to None, and description
    // would then be empty.
    const QString question =
        description() +
        QStringLiteral("\r\n\r\nDo you want to trust this host key for %1?").arg(hostPattern());
    if (!netquestions::askYesNo(question, QStringLiteral("Server Host Key"))) return false;
    QString error;
    if (trust(&error)) return true;
    netquestions::tell(QStringLiteral("The host key could not be stored as trusted.") +
                       QStringLiteral("\r\n\r\n") + error);
    return false;
}

bool SshHostKeys::trust(QString* error) {
    if (m_key.isEmpty() || m_keyName.isEmpty()) {
        if (error) *error = QStringLiteral("The server offered no usable key.");
        return false;
    }
    // Fetched before the lock is taken, because suiteFile locks the same mutex and would deadlock
    // below.
    const QString path = suiteFile();
    std::lock_guard<std::mutex> lock(g_lock);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening creates the file, so its existence is tested first. A new file gets owner-only
    // permissions; an existing one keeps its own.
    const bool existed = f.exists();
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (!existed) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray line = hostPattern().toUtf8() + ' ' + m_keyName + ' ' + m_key.toBase64() + '\n';
    // A file edited by hand may end without a line break; the new entry gets its own line.
    if (f.size() > 0 && f.seek(f.size() - 1) && f.read(1) != "\n") line.prepend('\n');
    if (f.write(line) != line.size() || !f.flush()) {
        if (error) *error = f.errorString();
        return false;
    }
    // Makes refused and canTrust false from here on. The stopped transfer still has to be run
    // again.
    m_problem = Problem::None;
    return true;
}
