#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "component_error.h"
#include "ftp.h"
#include "replacing_upload.h"
#include "transfer_progress.h"

// One name in a remote directory, as the server sent it.
struct DriveEntry {
    enum Kind { File, Directory };
    QByteArray name;  // the server's bytes
    Kind kind = File;
    qint64 size = -1;    // -1 where the listing does not say
    QDateTime modified;  // invalid where the listing does not say
};
// A listing of a million entries grows its list by moving bytes, not entries one by one.
Q_DECLARE_TYPEINFO(DriveEntry, Q_RELOCATABLE_TYPE);

// How a drive call ended: done, or the error (number and words) and what became of the
// server's file.
struct DriveResult {
    std::optional<ComponentError> error;
    QString serverCopy;      // empty when done
    QStringList leftBehind;  // names the failure left on the server
    bool ok() const { return !error; }
    bool cancelled() const { return error && error->number == componenterror::Cancelled; }
};

template <typename T>
struct DriveValue : DriveResult {
    T value{};
};

// One mapped remote drive: its log-on (kept open while calls follow one another, closed after
// a quiet minute), the questions the component asks (trust, password: once for the run, as
// the drive lives that long), its listings, cancelling and the stall limit. Each call runs to
// its end before it returns; events are processed meanwhile, so cancel() works from a window.
class RemoteDrive : public QObject {
    Q_OBJECT
  public:
    struct Site {
        QString host;  // as the FTP component takes it
        QString user;
        QString password;  // plain; empty: the component asks when the server wants one
        bool exactText = false;
    };

    explicit RemoteDrive(const Site& site, QObject* parent = nullptr);
    ~RemoteDrive() override;

    const Site& site() const { return m_site; }
    // The directory of the last call, as the server names it.
    QString directory() const { return m_ftp.currentDirectory(); }
    // New log-on data end the kept connection and forget the listings.
    void setSite(const Site& site);

    // Logs on, or finds the kept log-on; directory() is then the log-on directory.
    DriveResult logOn();
    // The directory's entries; a listing read before is given again unless fresh.
    DriveValue<QList<DriveEntry>> list(const QString& dir, bool fresh = false);
    // The directory's listing lines as they come, always from the server; nothing is kept, so a
    // directory of millions of entries costs its caller only what it keeps of them.
    DriveResult listLines(const QString& dir, const std::function<void(QByteArrayView)>& line);
    // What the server says of the file; a missing file is done with exists false.
    DriveValue<RemoteFileStatus> stat(const QString& dir, const QString& name);
    // The file into localFile; text in the drive's text mode, else exact bytes. A text
    // download whose every line end came as CR CR LF is repaired and says so in the value.
    DriveValue<bool> download(const QString& dir, const QString& name, const QString& localFile,
                              bool text);
    // localFile as name, through the scratch name: the server's file is old or new, whole.
    DriveResult upload(const QString& dir, const QString& name, const QString& localFile,
                       bool text);
    DriveResult rename(const QString& dir, const QString& from, const QString& to);
    DriveResult remove(const QString& dir, const QString& name);
    DriveResult makeDirectory(const QString& dir, const QString& name);
    DriveResult removeDirectory(const QString& dir, const QString& name);

    // Ends the running call soon (its clean-up included); no effect when none runs.
    void cancel();
    bool busy() const { return m_running > 0; }
    TransferProgress progress() const { return m_ftp.Progress(); }
    // A phase in which nothing moves for this long ends with an error.
    void setStallLimit(int ms) { m_ftp.setStallTimeout(ms); }
    int stallLimit() const { return m_ftp.StallTimeout(); }
    // How long the log-on stays open after the last call.
    void setQuietCloseTime(int ms) { m_ftp.setQuietCloseTime(ms); }
    // Closes the kept log-on now.
    void close();

    // Where a server that converts badly sent every line end of a text download as CR CR LF,
    // the file gets CR LF back; true when it did.
    static bool repairDoubledLineEnds(const QString& file);

    // The listing kept for dir, if any.
    std::optional<QList<DriveEntry>> cachedListing(const QString& dir) const;

  signals:
    // A call began (what it does, "Saving index.html") and ended.
    void callStarted(const QString& what);
    void callEnded();
    // A transfer failed after it had started, in the component's words (the call's result
    // carries them too).
    void transferFailed(int code, const QString& description);
    // The bytes of a file began and ended moving (name as the server has it).
    void transferStarted(const QString& name);
    void transferEnded();

  private:
    class Call;
    // Takes the site's log-on data; a site that cannot be one fails every call.
    void adopt(const Site& site);
    // Logs on (or reuses the kept log-on) and changes to dir.
    void enter(const QString& dir);
    DriveResult simple(const QString& what, const QString& dir,
                       const std::function<void()>& action);
    replacing::Steps steps();
    void noteGone(const QString& dir, const QString& name);
    static QByteArray rawName(const QString& name);
    static QString key(const QString& dir);

    Site m_site;
    std::optional<FtpLogon> m_logon;
    ComponentError m_siteError;
    FTP m_ftp;
    int m_running = 0;
    bool m_cancelled = false;
    QElapsedTimer m_cancelledAt;
    QHash<QString, QList<DriveEntry>> m_listings;
};

// Fills size and time from a Unix long listing line ("-rw-r--r-- 1 u g 1234 Mar  5 12:34 x");
// the name and kind come from the listing parser. A time without a year is within the six
// months before today.
void readListingFields(QByteArrayView line, DriveEntry* entry,
                       const QDate& today = QDate::currentDate());
