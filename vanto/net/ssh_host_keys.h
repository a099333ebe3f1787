#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <optional>

// known_hosts lines as OpenSSH reads them.
namespace knownhosts {

struct Entry {
    enum class Marker { None, Revoked, CertAuthority };
    Marker marker = Marker::None;
    QByteArray hosts;  // the comma-separated patterns, or one hashed name "|1|salt|hash"
    QByteArray key;    // the key's blob
};

// Nothing for a blank line, a comment, an unknown marker or a line without a readable key.
std::optional<Entry> parseLine(const QByteArray& line);
// The name a host is looked up by: "host" on port 22, else "[host]:port"; in lower case.
QByteArray lookupName(const QString& host, int port);
// One pattern against a name: "*" is any run of characters, "?" any one; letter case ignored.
bool wildcardMatch(const QByteArray& pattern, const QByteArray& name);
// A host field against a lookup name: a hashed name, or a pattern list in which a matching
// "!pattern" excludes the name whatever else matches.
bool hostsMatch(const QByteArray& hosts, const QByteArray& name);

}  // namespace knownhosts

// Checks an SSH server's host key against ~/.ssh/known_hosts and the suite's own known-hosts
// file (both in OpenSSH's format). An unknown, changed or revoked key stops the connection
// before the log-on, so no password reaches the server; an unknown one may then be trusted,
// which appends it to the suite's file. Used by one thread at a time; must outlive the
// transfers of the handles it configured.
class SshHostKeys {
  public:
    enum class Problem { None, Unknown, Changed, Revoked };

    SshHostKeys(const QString& host, int port);
    ~SshHostKeys();
    SshHostKeys(const SshHostKeys&) = delete;
    SshHostKeys& operator=(const SshHostKeys&) = delete;

    // Sets the known hosts and the key check on easy; clears an earlier refusal.
    void configure(CURL* easy);

    bool refused() const { return m_problem != Problem::None; }
    Problem problem() const { return m_problem; }
    // The offered key as OpenSSH names it: "ED25519", "ECDSA", "RSA", "DSA".
    QString keyType() const { return typeLabel(m_keyName); }
    // "SHA256:" and the unpadded base64 of the key's SHA-256, as OpenSSH shows it.
    QString fingerprint() const { return fingerprintOf(m_key); }
    QString knownFingerprint() const { return fingerprintOf(m_knownKey); }
    QString description() const;
    bool canTrust() const { return m_problem == Problem::Unknown; }
    // Asks (net_questions.h) whether to trust the unknown key and appends it on "Yes".
    bool askToTrust();
    // Appends the offered key to the suite's file.
    bool trust(QString* error = nullptr);

    // The suite's known-hosts file, beside the password key (netcommon::userConfigDir())
    // unless set (tests).
    static QString suiteFile();
    static void setSuiteFile(const QString& path);
    // The user's own file, ~/.ssh/known_hosts.
    static QString userFile();
    // The OpenSSH form of a key's fingerprint.
    static QString fingerprintOf(const QByteArray& keyBlob);

  private:
    static int onKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                     void* self);
    static QString typeLabel(const QByteArray& name);
    // Decides on the offered key from the entries read by configure().
    void check();
    // "host" on port 22, else "[host]:port", as known_hosts writes it.
    QString hostPattern() const;

    QString m_host;
    int m_port;
    std::unique_ptr<QTemporaryFile> m_forLibrary;
    struct Known {
        knownhosts::Entry entry;
        QString file;
    };
    QList<Known> m_entries;  // those for this host and port
    Problem m_problem = Problem::None;
    QByteArray m_key, m_keyName, m_knownKey;
    QString m_revokedIn, m_authorityIn;
};
