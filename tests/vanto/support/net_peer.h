#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One of the scripted servers of tests/peers, started on 127.0.0.1 at a free port for as long
// as the object lives.
class PeerServer {
  public:
    // script is the file name in tests/peers ("ftp_peer.py"); args follow it.
    PeerServer(const QString& script, const QStringList& args);
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // "127.0.0.1:<port>"
    QString address() const;
    // What the server wrote on stderr so far, for failure messages.
    QString errors();

    static QString peersDir();

  private:
    QProcess m_process;
    int m_port = 0;
};

// A port on 127.0.0.1 on which nothing listens.
int unusedPort();

#include <QTemporaryDir>
#include <memory>

// An FTP peer over a temporary root. The user "user" with password "secret" logs on in /pub;
// /pub/secret exists but its CWD is refused.
struct FtpPeer {
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;

    explicit FtpPeer(const QStringList& extra = {});
    // The file at the virtual path (relative to the root).
    QString path(const QString& rel) const { return root.filePath(rel); }
    void put(const QString& rel, const QByteArray& content) const;
    QByteArray get(const QString& rel) const;
    // Control connections accepted so far.
    int connections() const;
};

// An SMTP peer that records what it receives in a temporary directory.
struct SmtpPeer {
    QTemporaryDir out;
    std::unique_ptr<PeerServer> server;

    explicit SmtpPeer(const QStringList& extra = {});
    // Connections accepted so far.
    int connections() const;
    struct Message {
        QByteArray from;
        QList<QByteArray> rcpt;
        QByteArray data;
        // As a mail reader decodes them (encoded words, quoted-printable).
        QString subject, to;
        QByteArray body;
        QString type;  // the message's content type, "multipart/alternative" for a page
        struct Part {
            QString type, charset;
            QByteArray body;
        };
        QList<Part> parts;
        bool tls = false;
        QString login;  // the user name the server accepted, empty without a log-in
    };
    QList<Message> messages() const;
    // Every byte the server received as commands and data (after TLS decryption).
    QByteArray received() const;
};

// An HTTP peer serving a temporary root.
struct HttpPeer {
    QTemporaryDir root;
    std::unique_ptr<PeerServer> server;

    HttpPeer();
    void put(const QString& rel, const QByteArray& content) const;
    QString url(const QString& path) const;  // path starts with "/"
};
