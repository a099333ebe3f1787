#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "net_peer.h"

// Real TLS and SSH servers for the tests, on 127.0.0.1 at free ports, in temporary
// directories, stopped when the objects go.

// Runs a tool with an argument list; false (and the tool's output in *output) on failure.
bool runTool(const QString& program, const QStringList& args, QString* output = nullptr,
             const QStringList& env = {});

// A certificate authority of the test's own and the certificates it issues, made with openssl.
class TestCertificates {
  public:
    TestCertificates();
    bool ok() const { return m_ok; }
    QString authorityFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }

    struct Pair {
        QString cert, key;
        QString both;  // certificate and key in one PEM file
    };
    // A certificate for commonName with these subject alternative names ("DNS:localhost",
    // "IP:127.0.0.1"), issued by the authority, or self-signed. start and end are
    // "YYYYMMDDHHMMSSZ"; empty: valid from now for 30 days.
    Pair issue(const QString& name, const QString& commonName, const QStringList& altNames,
               bool selfSigned = false, const QString& start = {}, const QString& end = {});

  private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    int m_serial = 1;
};

// Waits until something accepts connections on 127.0.0.1:port.
bool waitForPort(int port, int ms = 15000);
// Starts program on a free port with the arguments prepare gives for it (having written the
// port into a configuration, say); the port, or 0. The free port can be taken by another test's
// server before this one binds it: that one ends at once then, and another port is tried.
int startOnFreePort(QProcess& process, const QString& program,
                    const std::function<QStringList(int port)>& prepare);

// vsftpd with TLS forced for log-on and data (session reuse required, its default), serving a
// temporary directory to anonymous users with write access (so it runs as any user).
class Vsftpd {
  public:
    Vsftpd(const TestCertificates::Pair& cert, bool implicitTls);
    ~Vsftpd();
    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString path(const QString& rel) const { return m_root.filePath(rel); }
    void put(const QString& rel, const QByteArray& content) const;
    QByteArray get(const QString& rel) const;
    QString errors();

  private:
    QTemporaryDir m_dir, m_root;
    QProcess m_process;
    int m_port = 0;
};

// OpenSSH's sshd with its own configuration, host key and authorized key, for the user the
// tests run as; key log-on only.
class Sshd {
  public:
    // extraHostKey: an ECDSA host key as well, which a client that asks for no type gets first.
    explicit Sshd(bool extraHostKey = false);
    ~Sshd();
    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString address() const { return QStringLiteral("sftp://127.0.0.1:%1").arg(m_port); }
    // The private key that may log on (no passphrase) and the same key with passphrase
    // "open sesame".
    QString userKey() const { return m_dir.filePath(QStringLiteral("user_key")); }
    QString protectedKey() const { return m_dir.filePath(QStringLiteral("protected_key")); }
    // The server's host key line for a known-hosts file, for host pattern pattern.
    QString knownHostsLine() const;
    // A directory the tests may use on the server (an absolute path there and here).
    QString root() const { return m_root.path(); }
    static QString userName();
    QString errors();

  private:
    QTemporaryDir m_dir, m_root;
    QProcess m_process;
    int m_port = 0;
};

// sshd with the user's key in a home of the test's own (HOME points there while it lives,
// without an agent) and its host key in the suite's known-hosts file: the component logs on
// by key without a question.
class SshdWithHome {
  public:
    explicit SshdWithHome(const QString& home);
    ~SshdWithHome();
    SshdWithHome(const SshdWithHome&) = delete;
    SshdWithHome& operator=(const SshdWithHome&) = delete;
    Sshd server;

  private:
    QByteArray m_oldHome, m_oldSock;
};

// An ssh-agent of the test's own holding one key; SSH_AUTH_SOCK names it while it lives.
class SshAgent {
  public:
    explicit SshAgent(const QString& key);
    ~SshAgent();
    bool started() const { return m_ok; }

  private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_oldSock;
    bool m_ok = false;
};

// Makes an OpenSSH host key (ed25519) at path.
bool makeSshKey(const QString& path, const QString& passphrase = {});

// The scripted SFTP server: password log-on, recording every password offered.
struct SftpPeer {
    QTemporaryDir root, work;
    std::unique_ptr<PeerServer> server;

    explicit SftpPeer(const QStringList& extra = {}, const QString& hostKey = {});
    QString address() const { return QStringLiteral("sftp://127.0.0.1:%1").arg(server->port()); }
    QString hostKeyFile() const { return m_hostKey; }
    void put(const QString& rel, const QByteArray& content) const;
    QByteArray get(const QString& rel) const;
    // The lines the server recorded ("connection", "password <user> <password>", "stopped").
    QStringList record() const;

  private:
    QString m_hostKey;
};

// pyftpdlib's TLS handler, explicit or implicit, recording every command line it received.
struct FtpsPeer {
    QTemporaryDir root, work;
    std::unique_ptr<PeerServer> server;

    FtpsPeer(const TestCertificates::Pair& cert, const QStringList& extra = {});
    QStringList record() const;
    // A command of the log-on reached the server.
    bool sawLogon() const;
};
