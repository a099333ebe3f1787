#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "component_error.h"
#include "sftp_logon.h"
#include "transfer_progress.h"

class NetWorker;
struct FtpSession;

// What the server said of a file: whether it is there, its size (-1 unknown) and modification
// time (invalid where the server cannot say).
struct RemoteFileStatus {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
};

// The FTP component: properties set by the caller, an Action that performs one whole operation
// before it returns (events fire while it runs) and throws ComponentError when it fails. It keeps
// one control connection from log on to log off.
class FTP : public QObject {
    Q_OBJECT
  public:
    enum Actions {
        Idle = 0,
        Logon = 2,
        Logoff = 3,
        Download = 4,
        Upload = 5,
        DeleteFile = 6,
        RenameFile = 7,
        ListDirectoryLong = 9,
        MakeDirectory = 10,
        RemoveDirectory = 11,
        // Asks RemoteFile's size and modification time (SIZE and MDTM, the SFTP attributes)
        // into FileStatusResult.
        FileStatus = 12,
    };
    enum Modes { Text = 1, Binary = 2 };

    explicit FTP(QObject* parent = nullptr);
    ~FTP() override;

    // "host" or "host:port", optionally behind "ftpes://" (FTP with AUTH TLS), "ftps://"
    // (implicit TLS) or "sftp://"; throws ComponentError for an address that cannot be one.
    QString RemoteHost() const { return m_remoteHost; }
    void setRemoteHost(const QString& host);
    QString User() const { return m_user; }
    void setUser(const QString& user) { m_user = user; }
    QString Password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }

    // While logged on, setting it changes the server directory (throws 20142 when refused) and
    // reading it gives the server's name for it; while logged off it is kept for the next
    // download or upload, which logs on again by itself.
    QString RemotePath() const { return m_remotePath; }
    void setRemotePath(const QString& path);

    QString LocalFile() const { return m_localFile; }
    void setLocalFile(const QString& path) { m_localFile = path; }
    QString RemoteFile() const { return m_remoteFile; }
    void setRemoteFile(const QString& name) { m_remoteFile = name; }
    // The new name of a rename.
    QString AltFile() const { return m_altFile; }
    void setAltFile(const QString& name) { m_altFile = name; }
    // 1 text (ASCII), 2 binary.
    int TransferMode() const { return m_transferMode; }
    void setTransferMode(int mode) { m_transferMode = mode; }

    // What the last FileStatus action found.
    RemoteFileStatus FileStatusResult() const { return m_fileStatus; }

    // The running action, 0 when idle.
    int Action() const { return m_action; }
    // Performs an action (see Actions). A log off requested while another action runs ends it.
    void setAction(int action);

    // A connection or transfer that makes no progress for this long ends with an error.
    int StallTimeout() const { return m_stallMs; }
    void setStallTimeout(int ms) { m_stallMs = ms; }
    // Longest listing line accepted.
    static constexpr int MaxListingLine = 1 << 20;

    bool busy() const;

    // A log off keeps the connection for this long, and a log on with the same site and
    // credentials meanwhile uses it; 0 closes it at once.
    int QuietCloseTime() const { return m_quietCloseMs; }
    void setQuietCloseTime(int ms) { m_quietCloseMs = ms; }
    static constexpr int DefaultQuietCloseMs = 60000;

    // Each line of a DirListLines block, in order, without a copy.
    template <typename F>
    static void forEachListed(QByteArrayView lines, F&& line) {
        for (qsizetype from = 0, nl; (nl = lines.indexOf('\n', from)) >= 0; from = nl + 1)
            line(lines.sliced(from, nl - from));
    }

    // True ends the running action at once (it throws the cancel error) and every exchange with
    // the server after it, until set false; a log off still closes the session.
    bool Cancelled() const;
    void setCancelled(bool on);
    // What the running action has moved, for a progress display.
    TransferProgress Progress() const;

  signals:
    // A transfer failed after it had started.
    void Error(int code, const QString& description);
    void StartTransfer();
    void EndTransfer();
    // One line of a long directory listing.
    void DirList(const QByteArray& entry);
    // The same lines as DirList, those of one arrival together, each ended by LF.
    void DirListLines(const QByteArray& lines);

  private:
    void run(int action, const QString& argument);

    QString m_remoteHost, m_user, m_password, m_remotePath;
    QString m_localFile, m_remoteFile, m_altFile;
    int m_transferMode = Text;
    RemoteFileStatus m_fileStatus;
    int m_action = Idle;
    int m_stallMs = 300000;
    int m_quietCloseMs = DefaultQuietCloseMs;
    QTimer m_quiet;
    bool m_loggedOn = false;                // as the worker last reported
    sftplogon::Secrets m_secrets;           // key passphrases the user typed, in memory only
    std::unique_ptr<FtpSession> m_session;  // used on the worker thread only
    std::unique_ptr<NetWorker> m_worker;
};
