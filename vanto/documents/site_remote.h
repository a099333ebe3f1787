#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "component_error.h"
#include "transfer_progress.h"

class FTP;

// One entry of a remote folder: the name's bytes, whether it is a folder, its size and
// modification time (seconds since the epoch, UTC; -1 where the server did not say).
struct RemoteEntry {
    QByteArray name;
    bool directory = false;
    qint64 size = -1;
    qint64 time = -1;
};

// Done, or the error with its number and words.
struct RemoteResult {
    std::optional<ComponentError> error;
    QString note;  // done, but what the server was left with besides (an old copy kept)
    bool ok() const { return !error; }
    bool cancelled() const { return error && error->number == componenterror::Cancelled; }
    QString words() const { return error ? error->description : QString(); }
};

// What a publish needs of a server, on one connection. Paths are absolute, in the server's
// bytes. One object is used on one thread only.
class SiteRemote {
  public:
    virtual ~SiteRemote() = default;
    // Logs on now rather than at the first call.
    virtual RemoteResult connect() = 0;
    virtual RemoteResult list(const QByteArray& dir, QList<RemoteEntry>* entries) = 0;
    // Sends the file byte for byte under a scratch name beside path and renames it into place,
    // so the server's file is old or new whole whatever happens; where the server refuses to
    // rename over a file, the old one steps aside first and is put back on failure. A failure
    // says what became of the server's file.
    virtual RemoteResult upload(const QString& localFile, const QByteArray& path) = 0;
    // Byte for byte; the local file is replaced only by a complete download.
    virtual RemoteResult download(const QByteArray& path, const QString& localFile) = 0;
    virtual RemoteResult remove(const QByteArray& path) = 0;
    virtual RemoteResult makeDirectory(const QByteArray& path) = 0;
    // Ends the running call at once and every call after it; any thread may call it.
    virtual void cancel() = 0;
    // What the running transfer has moved.
    virtual TransferProgress progress() const = 0;
};

// The drive's log-on data, password in plain form.
struct SiteLogon {
    QString site, user, password;
    int stallMs = 30000;
};

// A SiteRemote over one FTP component (FTP, FTP with TLS or SFTP).
class FtpSiteRemote : public SiteRemote {
  public:
    explicit FtpSiteRemote(const SiteLogon& logon);
    ~FtpSiteRemote() override;
    RemoteResult connect() override { return logOnIfNeeded(); }
    RemoteResult list(const QByteArray& dir, QList<RemoteEntry>* entries) override;
    RemoteResult upload(const QString& localFile, const QByteArray& path) override;
    RemoteResult download(const QByteArray& path, const QString& localFile) override;
    RemoteResult remove(const QByteArray& path) override;
    RemoteResult makeDirectory(const QByteArray& path) override;
    void cancel() override;
    TransferProgress progress() const override;
    // The password the log-on used (the user may have typed it when none was stored).
    QString password() const;
    // The server's name for the folder the log-on starts in.
    QString startFolder();

  private:
    // Runs one call of the component, its error as the result.
    RemoteResult step(const std::function<void()>& call);
    RemoteResult logOnIfNeeded();
    bool cancelled();
    // How long ago cancel() came; -1 when it has not.
    qint64 sinceCancelMs();
    // Changes to dir unless the component is there already.
    RemoteResult enter(const QByteArray& dir);
    // The name to give the component for path; nothing (and the error) when its folder
    // cannot be entered.
    std::optional<QString> nameFor(const QByteArray& path, RemoteResult* error);

    // Steps that must run to their end once begun: a cancel meanwhile takes effect after them.
    class Finishing {
      public:
        explicit Finishing(FtpSiteRemote& r);
        ~Finishing();

      private:
        FtpSiteRemote& m_r;
    };
    static constexpr int FinishingStallMs = 1000;

    SiteLogon m_logon;
    std::unique_ptr<FTP> m_ftp;
    std::mutex m_cancelLock;  // guards the two below and the component's cancel
    bool m_cancel = false;
    QElapsedTimer m_cancelledAt;
    bool m_finishing = false;
    bool m_loggedOn = false;
    std::optional<QByteArray> m_cwd;  // the folder last entered
};

// The size and time of a long listing line (Unix or DOS form); now gives the year of a Unix
// date shown without one. Name and kind come from the listing parser.
struct ListedFields {
    qint64 size = -1;
    qint64 time = -1;
};
ListedFields listedFields(QByteArrayView line, qint64 nowSecs);

// rel ("a/b.html") under the server folder dir.
QByteArray remoteJoin(const QByteArray& dir, const QByteArray& rel);

// Every file and folder under dir, by path relative to it; folders whose name is left out are
// not entered. The first failing listing ends the walk with its error.
RemoteResult listRemoteTree(SiteRemote& remote, const QByteArray& dir,
                            const std::function<bool(QByteArrayView)>& leaveOut,
                            QList<std::pair<QByteArray, RemoteEntry>>* files,
                            QList<QByteArray>* folders = nullptr);
