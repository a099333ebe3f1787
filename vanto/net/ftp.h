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
#include "site_address.h"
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

// Where and as whom the FTP component logs on: the site parsed once, the user name and
// password as the bytes the server gets.
struct FtpLogon {
    SiteAddress site;
    QByteArray user, password;
    FtpLogon() = default;
    // Throws ComponentError for a site that cannot be one.
    FtpLogon(const QString& host, const QString& user, const QString& password);
};

// The FTP component: typed calls that each perform one whole operation before they return
// (events fire while it runs) and throw ComponentError when it fails. It keeps one control
// connection from log on to log off.
class FTP : public QObject {
    Q_OBJECT
  public:
    enum Modes { Text = 1, Binary = 2 };
    // How the lines of a listing are written: the Unix long form (LIST, the SFTP attributes)
    // or the machine form ("type=file;size=12;modify=20240105123000; name", MLSD).
    enum class ListingForm { Long, Machine };

    explicit FTP(QObject* parent = nullptr);
    ~FTP() override;

    // Logs on (or takes up the connection a log off kept for the same site and credentials).
    // The site is "host" or "host:port", optionally behind "ftpes://" (FTP with AUTH TLS),
    // "ftps://" (implicit TLS) or "sftp://".
    void logon(const FtpLogon& logon);
    // Ends the running call and logs off; the connection is kept for QuietCloseTime.
    void logoff();
    // Changes the server directory (20142 when refused) and returns the server's name for it.
    // Logged off, the path is kept for the next call, which logs on again by itself.
    QString changeDirectory(const QString& path);
    // The server's name for the current directory.
    QString currentDirectory() const { return m_remotePath; }
    // Lists the current directory into DirList/DirListLines, in the machine form where
    // machine is asked and the server offers it (FEAT), else in the long form; returns which.
    ListingForm list(bool machine = false);
    // Whether list(true) gives the machine form (asked once per connection).
    bool offersMachineListing();
    // remoteFile (in the current directory, or a path) into localFile, replaced only when
    // complete.
    void download(const QString& remoteFile, const QString& localFile, Modes mode);
    void upload(const QString& localFile, const QString& remoteFile, Modes mode);
    void rename(const QString& from, const QString& to);
    void deleteFile(const QString& name);
    void makeDirectory(const QString& name);
    void removeDirectory(const QString& name);
    // The file's size and modification time (SIZE and MDTM, the SFTP attributes); a missing
    // file gives exists false.
    RemoteFileStatus fileStatus(const QString& name);
    // The file the last transfer moved, as the server names it.
    QString transferFile() const { return m_transferFile; }

    // The password the user typed when the server asked for one; empty when none was asked.
    QString typedPassword() const { return m_typedPassword; }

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

    // True ends the running call at once (it throws the cancel error) and every exchange with
    // the server after it, until set false; a log off still closes the session.
    bool Cancelled() const;
    void setCancelled(bool on);
    // What the running call has moved, for a progress display.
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
    struct Call;
    // Runs one operation on the worker, asking the user between tries where the server wants
    // an answer; throws its error.
    void run(Call& call);

    FtpLogon m_logon;        // as the last log on was given
    QString m_remotePath;    // the server's current directory, or where to go on the next log on
    QString m_transferFile;  // the file of the last transfer
    QString m_typedPassword;
    int m_stallMs = 300000;
    int m_quietCloseMs = DefaultQuietCloseMs;
    QTimer m_quiet;
    bool m_loggedOn = false;                // as the worker last reported
    sftplogon::Secrets m_secrets;           // key passphrases the user typed, in memory only
    std::unique_ptr<FtpSession> m_session;  // used on the worker thread only
    std::unique_ptr<NetWorker> m_worker;
};
