/*
 * Encrypts and decrypts drive passwords with one symmetric key kept in a file. ProtectPassword
 * gets that key, creating the file on first use, and returns nonce, tag and ciphertext as base64.
 * RevealPassword tests for that shape through decodeStored, hands back anything else unchanged,
 * and opens the box with an existing key without ever creating one. The key is cached with the
 * path it came from, and g_lock guards both the cache and the path override.
 */
#include "password_store.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>
#include <optional>

#include "net_common.h"
#include "raw_text.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

std::mutex g_lock;
QString g_keyPath;                // empty: the default
std::optional<QByteArray> g_key;  // the key of g_keyLoadedFrom, once read
QString g_keyLoadedFrom;

void initSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        // sodium_init gives 1 when the library is already initialised, so only a negative result
        // is a failure.
        if (sodium_init() < 0) qFatal("libsodium could not be initialised");
    });
}

// Beside the trusted certificates and known hosts of the network layer.
QString defaultKeyPath() { return netcommon::userConfigDir() + QStringLiteral("/password.key"); }

QString currentKeyPath() { return g_keyPath.isEmpty() ? defaultKeyPath() : g_keyPath; }

std::optional<QByteArray> readKey(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Nobody but the owner may read the key; an older file with looser bits is tightened.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The "User" bits repeat the current user's own access, so they are masked out; any other bit,
    // such as group read or owner execute, triggers the tightening.
    if ((f.permissions() & ~(owner | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        f.setPermissions(owner);
    // One byte more than a key is requested, so an overlong file shows up as 33 bytes instead of
    // passing as a valid 32-byte key.
    const QByteArray key = f.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;  // not a key of ours
    return key;
}

// A new key, written so that no other process ever sees a partial file and an existing key
// is never replaced.
std::optional<QByteArray> createKey(const QString& path) {
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    const QString dirPath = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dirPath)) return std::nullopt;
#ifdef Q_OS_UNIX
    // The temporary name is in the key's own directory because link() cannot cross file systems;
    // mkstemp overwrites the X characters in place.
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = mkstemp(tmpl.data());  // mode 0600
    if (fd < 0) return std::nullopt;
    fchmod(fd, S_IRUSR | S_IWUSR);
    bool ok = ::write(fd, key.constData(), size_t(key.size())) == key.size();
    // The bytes are flushed before link() gives them their final name; a short write or a failed
    // flush leaves ok false and no key file.
    ok = fsync(fd) == 0 && ok;
    ::close(fd);
    // Unlike rename(), link() fails when the target exists, which is what keeps an existing key in
    // place.
    if (ok && ::link(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmpl.constData());
        return errno == EEXIST ? readKey(path) : std::nullopt;  // another copy made one first
    }
    ::unlink(tmpl.constData());
    if (!ok) return std::nullopt;
    return key;
#else
    if (QFile::exists(path)) return readKey(path);
    QFile f(path);
    // NewOnly makes the open fail if the file appeared after the check above; that file's key is
    // then used.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return readKey(path);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(key) != key.size()) {
        f.remove();
        return std::nullopt;
    }
    return key;
#endif
}

// Callers hold g_lock. With create false, a missing file simply gives no key.
std::optional<QByteArray> key(bool create) {
    const QString path = currentKeyPath();
    if (g_key && g_keyLoadedFrom == path) return g_key;
    auto k = readKey(path);
    // A file that exists but cannot be read, or has the wrong size, is left alone and gives no
    // key: a new key could not open the passwords stored under the old one.
    if (!k && create && !QFileInfo::exists(path)) k = createKey(path);
    if (k) {
        g_key = k;
        g_keyLoadedFrom = path;
    }
    return k;
}

std::optional<QByteArray> decodeStored(const QString& stored) {
    if (stored.isEmpty()) return std::nullopt;
    const QByteArray text = stored.toLatin1();
    // toLatin1 replaces characters it cannot represent, so text that does not survive the round
    // trip cannot be our base64.
    if (QString::fromLatin1(text) != stored) return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    const QByteArray raw = *r;
    // At least 24 nonce bytes and 16 tag bytes are required, which also keeps the size
    // subtractions in RevealPassword from going negative.
    if (raw.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    if (raw.toBase64() != text) return std::nullopt;  // only the form we write
    return raw;
}

}  // namespace

QString ProtectPassword(const QString& plain) {
    if (plain.isEmpty()) return QString();
    initSodium();
    std::lock_guard<std::mutex> guard(g_lock);
    const auto k = key(true);
    if (!k) return QString();
    const QByteArray message = rawtext::encode(plain);
    // Layout is nonce, tag, ciphertext: a 5-byte password gives 24 + 16 + 5 = 45 bytes, or 60
    // base64 characters.
    QByteArray out(
        qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A nonce must not repeat under one key, so each call draws a new one; the same password
    // therefore gives a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          quint64(message.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k->constData()));
    return QString::fromLatin1(out.toBase64());
}

QString RevealPassword(const QString& stored) {
    const auto raw = decodeStored(stored);
    if (!raw) return stored;
    initSodium();
    std::lock_guard<std::mutex> guard(g_lock);
    const auto k = key(false);
    if (!k) return QString();
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw->constData());
    const qsizetype boxSize = raw->size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(boxSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // The tag is checked during opening, so a wrong key or altered data ends here with an empty
    // result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, quint64(boxSize), nonce,
                                   reinterpret_cast<const unsigned char*>(k->constData())) != 0)
        return QString();
    QString result = rawtext::decode(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return result;
}

namespace passwordstore {

QString keyPath() {
    std::lock_guard<std::mutex> guard(g_lock);
    return currentKeyPath();
}

void setKeyPath(const QString& path) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_keyPath = path;
    // Dropping the cache makes the next use read the file again, even if the same path is set.
    g_key.reset();
    g_keyLoadedFrom.clear();
}

bool looksProtected(const QString& stored) { return decodeStored(stored).has_value(); }

}  // namespace passwordstore
