/*
 * Decides whether the host key an SSH server offers may be used, by comparing it with the
 * known_hosts entries for that host and port. configure() reads the matching entries from both
 * files and registers a callback with libcurl; during the connection the callback records the
 * offered key, and check() turns it into the verdict that lets libcurl go on or stop. After a
 * refusal, description() words the recorded state, and askToTrust() can append an unknown key
 * through trust(). The entries are a snapshot, so a retry after trusting needs configure() again.
 * The suite file's path is shared by the whole process under one mutex.
 */
#include "ssh_host_keys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <mutex>

#include "net_common.h"
#include "net_questions.h"

namespace {

// Guards g_suiteFile and also keeps appends by trust() from overlapping within this process. It is
// not recursive: suiteFile() must not be called while it is held.
std::mutex g_lock;
QString g_suiteFile;

// The key's own type name, the first string of its blob.
QByteArray blobType(const QByteArray& blob) {
    // The blob starts with a four-byte big-endian length, then that many bytes of name: for
    // ssh-ed25519 the length is 11 and bytes 4 to 14 are returned. A blob too short for its length
    // gives an empty name.
    if (blob.size() < 4) return {};
    const quint32 n = qFromBigEndian<quint32>(blob.constData());
    // Comparing with the size less 4, which cannot go below zero here, avoids the wrap that adding
    // 4 to a huge length would cause.
    if (n > quint32(blob.size() - 4)) return {};
    return blob.mid(4, qsizetype(n));
}

QByteArray keyBytes(const curl_khkey* k) {
    if (!k || !k->key) return {};
    // libcurl passes raw bytes with a length, or base64 text with length 0. Both end up as the raw
    // blob, the form the parsed entries hold.
    if (k->len > 0) return QByteArray(k->key, qsizetype(k->len));
    return QByteArray::fromBase64(QByteArray(k->key));
}

}  // namespace

namespace knownhosts {

std::optional<Entry> parseLine(const QByteArray& line) {
    // simplified() turns tabs and runs of blanks into single spaces and drops a trailing carriage
    // return. Even a blank line splits into one empty field, so fields[0] exists.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields[0].isEmpty() || fields[0].startsWith('#')) return std::nullopt;
    Entry e;
    qsizetype at = 0;
    if (fields[0].startsWith('@')) {
        if (fields[0] == "@revoked")
            e.marker = Entry::Marker::Revoked;
        else if (fields[0] == "@cert-authority")
            e.marker = Entry::Marker::CertAuthority;
        else
            return std::nullopt;
        at = 1;
    }
    // Hosts, type and key are needed after the optional marker, so a marked line needs four
    // fields. Further fields, such as a trailing comment, are ignored.
    if (fields.size() < at + 3) return std::nullopt;
    e.hosts = fields[at];
    const auto decoded =
        QByteArray::fromBase64Encoding(fields[at + 2], QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    e.key = *decoded;
    // A blob that names another type than its line is not the key the line claims.
    if (blobType(e.key) != fields[at + 1]) return std::nullopt;
    return e;
}

QByteArray lookupName(const QString& host, int port) {
    // Lower case matters for hashed names, whose hash covers the exact bytes and cannot be
    // compared without regard to case.
    QString h = host.toLower();
    // Brackets already present are removed first, so "[::1]" on port 2222 becomes "[::1]:2222"
    // without doubled brackets.
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']'))) h = h.mid(1, h.size() - 2);
    if (port == 22) return h.toUtf8();
    return QStringLiteral("[%1]:%2").arg(h).arg(port).toUtf8();
}

// Only the last star is ever retried. "*.b" against "a.b.b" first matches ".b" in the middle, has
// name left over, goes back to the star and lets it take "a.b", after which the final ".b" fits.
bool wildcardMatch(const QByteArray& pattern, const QByteArray& name) {
    const QByteArray p = pattern.toLower(), n = name.toLower();
    qsizetype i = 0, j = 0, star = -1, resume = 0;
    while (j < n.size()) {
        if (i < p.size() && (p[i] == '?' || p[i] == n[j])) {
            ++i;
            ++j;
        } else if (i < p.size() && p[i] == '*') {
            star = i++;
            resume = j;
        } else if (star >= 0) {
            // The last star takes one more character and the rest is tried again.
            i = star + 1;
            j = ++resume;
        } else {
            return false;
        }
    }
    while (i < p.size() && p[i] == '*') ++i;
    // The name is used up here; anything but stars left in the pattern means no match, so "ab?"
    // does not match "ab".
    return i == p.size();
}

bool hostsMatch(const QByteArray& hosts, const QByteArray& name) {
    if (hosts.startsWith("|1|")) {
        const QList<QByteArray> parts = hosts.split('|');
        // The leading bar yields an empty first part, so "|1|salt|hash" splits into four.
        if (parts.size() != 4) return false;
        const QByteArray salt = QByteArray::fromBase64(parts[2]);
        const QByteArray hash = QByteArray::fromBase64(parts[3]);
        return !salt.isEmpty() &&
               QMessageAuthenticationCode::hash(name, salt, QCryptographicHash::Sha1) == hash;
    }
    bool matched = false;
    for (const QByteArray& pattern : hosts.split(',')) {
        const bool negated = pattern.startsWith('!');
        if (!wildcardMatch(negated ? pattern.mid(1) : pattern, name)) continue;
        // The order in the list does not matter: with "*.lan,!old.lan" the name old.lan matches
        // the first pattern and is still excluded by the second. A list of negated patterns alone
        // matches nothing.
        if (negated) return false;
        matched = true;
    }
    return matched;
}

}  // namespace knownhosts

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
    // The 32-byte hash gives 44 base64 characters, the last one a padding sign, so 43 remain.
    QByteArray b64 = QCryptographicHash::hash(keyBlob, QCryptographicHash::Sha256).toBase64();
    while (b64.endsWith('=')) b64.chop(1);
    return QStringLiteral("SHA256:") + QString::fromLatin1(b64);
}

QString SshHostKeys::typeLabel(const QByteArray& name) {
    if (name == "ssh-ed25519") return QStringLiteral("ED25519");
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
    m_problem = Problem::None;
    m_key.clear();
    m_keyName.clear();
    m_knownKey.clear();
    m_revokedIn.clear();
    m_authorityIn.clear();
    // The library's own reading knows neither markers nor patterns: the entries are read and
    // the key decided on here. The library gets the host's known keys under its plain name,
    // from which it picks the key type to ask the server for.
    m_entries.clear();
    const QByteArray name = knownhosts::lookupName(m_host, m_port);
    // The suite's file is read first, so where both files hold a fitting entry, check() keeps the
    // one from there. A file that cannot be opened adds no entries.
    for (const QString& path : {suiteFile(), userFile()}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            std::optional<knownhosts::Entry> e = knownhosts::parseLine(line);
            if (e && knownhosts::hostsMatch(e->hosts, name)) m_entries.append({*e, path});
        }
    }
    // Replacing the object also deletes the temporary file of an earlier call.
    m_forLibrary = std::make_unique<QTemporaryFile>();
    if (m_forLibrary->open()) {
        for (const Known& k : m_entries)
            if (k.entry.marker == knownhosts::Entry::Marker::None)
                m_forLibrary->write(hostPattern().toUtf8() + ' ' + blobType(k.entry.key) + ' ' +
                                    k.entry.key.toBase64() + '\n');
        // libcurl opens the file by its name, so lines still in the buffer would be missed.
        m_forLibrary->flush();
    }
    // libcurl copies this string, so the temporary may go; the file itself must stay until the
    // transfer is over.
    curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS,
                     QFile::encodeName(m_forLibrary->fileName()).constData());
    curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &SshHostKeys::onKey);
    curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
}

// libcurl's own match result is ignored; the verdict comes from check(). Accepting with
// CURLKHSTAT_FINE leaves the known-hosts file unwritten, and a rejection fails the connection.
int SshHostKeys::onKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch,
                       void* self) {
    auto* k = static_cast<SshHostKeys*>(self);
    k->m_key = keyBytes(found);
    k->m_keyName = blobType(k->m_key);
    k->check();
    return k->m_problem == Problem::None ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

void SshHostKeys::check() {
    using Marker = knownhosts::Entry::Marker;
    // Both point into m_entries, which must not change while they are in use.
    const Known* same = nullptr;
    const Known* sameType = nullptr;
    for (const Known& k : m_entries) {
        const knownhosts::Entry& e = k.entry;
        if (e.marker == Marker::CertAuthority) {
            if (m_authorityIn.isEmpty()) m_authorityIn = k.file;
            continue;
        }
        // A revoked key stays refused even where a plain line lists it too.
        if (e.marker == Marker::Revoked) {
            if (e.key == m_key && m_revokedIn.isEmpty()) m_revokedIn = k.file;
            continue;
        }
        if (e.key == m_key && !same) same = &k;
        // Only a different key of the same type counts as changed. If just an ssh-rsa key is known
        // and the server offers ssh-ed25519, the result is Unknown, which the user may accept.
        if (blobType(e.key) == m_keyName && !sameType) sameType = &k;
    }
    // The order is the rule: revocation beats an exact match, and an exact match beats another key
    // of the same type, so a host may have several valid keys listed.
    if (!m_revokedIn.isEmpty()) {
        m_problem = Problem::Revoked;
    } else if (same) {
        m_problem = Problem::None;
    } else if (sameType) {
        m_problem = Problem::Changed;
        m_knownKey = sameType->entry.key;
    } else {
        m_problem = Problem::Unknown;
    }
}

// Empty when there is no problem, which includes the time after trust() has succeeded.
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
    if (m_problem == Problem::Revoked) {
        return QStringLiteral(
                   "The host key of the server %1 has been revoked (it is marked @revoked in "
                   "%2), so the log-on was stopped before your password was sent.")
                   .arg(who, m_revokedIn) +
               crlf + crlf +
               QStringLiteral("The server offers a %1 key with the fingerprint %2.")
                   .arg(keyType(), fingerprint()) +
               crlf + crlf +
               QStringLiteral(
                   "A revoked key is never trusted. Ask the server's administrator for its new "
                   "key.");
    }
    if (m_problem == Problem::Unknown) {
        QString s = QStringLiteral(
                        "The server %1 is not known yet; the log-on was stopped before "
                        "your password was sent.")
                        .arg(who) +
                    crlf + crlf +
                    QStringLiteral("Its %1 key fingerprint is %2.").arg(keyType(), fingerprint());
        // Host certificates are never asked for, so a known authority cannot vouch for the key.
        if (!m_authorityIn.isEmpty())
            s += crlf + crlf +
                 QStringLiteral(
                     "%1 names a certificate authority for this server, but host "
                     "certificates are not supported: only the server's own key can be "
                     "trusted.")
                     .arg(m_authorityIn);
        return s;
    }
    return {};
}

// True only once the key is stored. On "No" or a failed write the problem stays set, so refused()
// still holds.
bool SshHostKeys::askToTrust() {
    if (!canTrust()) return false;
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
    // An offered key that could not be read comes out of check() as Unknown, so it can get this
    // far and has to be stopped before a useless line is written.
    if (m_key.isEmpty() || m_keyName.isEmpty()) {
        if (error) *error = QStringLiteral("The server offered no usable key.");
        return false;
    }
    // Fetched before the lock is taken, because suiteFile() locks the same mutex and would
    // deadlock below.
    const QString path = suiteFile();
    std::lock_guard<std::mutex> lock(g_lock);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Asked before open(), which creates the file. Only a new file gets owner-only permissions;
    // those of an existing one are left alone.
    const bool existed = f.exists();
    // Reading is needed to look at the last byte, while append mode puts the write at the end
    // wherever that seek left the position.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (!existed) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray line = hostPattern().toUtf8() + ' ' + m_keyName + ' ' + m_key.toBase64() + '\n';
    // A file edited by hand may end without a line break; the new entry gets its own line.
    if (f.size() > 0 && f.seek(f.size() - 1) && f.read(1) != "\n") line.prepend('\n');
    // flush() brings out write errors, such as a full disk, while they can still be reported.
    if (f.write(line) != line.size() || !f.flush()) {
        if (error) *error = f.errorString();
        return false;
    }
    // Cleared only after the line is written. m_entries does not get the new key, so without
    // another configure() the next check would find it unknown again.
    m_problem = Problem::None;
    return true;
}
