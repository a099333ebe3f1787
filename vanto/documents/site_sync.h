#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QSet>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "site_publish.h"
#include "site_remote.h"

// One file to send, fetch or delete.
struct SyncTask {
    enum Kind { Upload, Download, Remove };
    Kind kind = Upload;
    QByteArray path;  // relative to both folders
    qint64 size = 0;  // the bytes it moves
    FileSide remote;  // as the compare listed it (for a download's record)
};

struct SyncOutcome {
    SyncTask task;
    enum Result { Done, Failed, Skipped } result = Done;
    QString reason;
    FileSide local;  // the local file right after (a done upload or download)
};

struct SyncProgress {
    int filesDone = 0, filesTotal = 0;
    qint64 bytesDone = 0, bytesTotal = 0;
    qint64 msLeft = -1;  // -1 while too little has moved to tell
};

// Runs a publish's transfers on up to `connections` connections at once, each on a thread of
// its own with its own SiteRemote. One failing file does not stop the others; a cancel ends
// every connection's running call at once.
class SiteSync {
  public:
    // Makes one connection; called on the thread that uses it.
    using RemoteFactory = std::function<std::unique_ptr<SiteRemote>()>;

    // remoteDirs: the folders (relative) the server is known to have; uploads make the others.
    SiteSync(RemoteFactory factory, QString localFolder, QByteArray remoteFolder, int connections,
             QSet<QByteArray> remoteDirs = {});
    ~SiteSync();

    // Returns once every task ended or the run was cancelled; a sync runs once. The caller's events
    // are processed meanwhile; progress is called on the caller's thread a few times a second.
    QList<SyncOutcome> run(const QList<SyncTask>& tasks,
                           const std::function<void(const SyncProgress&)>& progress = {});
    // Starts every connection and its log-on now, for a run that follows: once a log-on on
    // the caller's thread has answered the questions (trust, password), since these threads
    // may not ask.
    void connect();
    // The server folder and the folders it has, when the compare comes after connect.
    void setServerFolder(const QByteArray& root, const QSet<QByteArray>& dirs);
    // From the caller's thread (a Cancel button while run processes events).
    void cancel();
    // The files of the folders the last run sent to, as the server listed them right after
    // (on every connection at once); empty after a cancel.
    const QHash<QByteArray, FileSide>& listedAfter() const { return m_listed; }
    bool cancelled() const { return m_cancelled.load(); }

  private:
    class Worker;
    SyncOutcome perform(SiteRemote& remote, const SyncTask& task);
    RemoteResult makeParents(SiteRemote& remote, const QByteArray& path);
    SyncProgress snapshot();
    void startWorkers(int n);  // with the lock held

    RemoteFactory m_factory;
    QString m_localFolder;
    QByteArray m_remoteFolder;
    int m_connections;
    std::atomic<bool> m_cancelled{false};

    std::mutex m_lock;  // guards everything below
    QList<SyncTask> m_tasks;
    qsizetype m_next = 0;
    QList<SyncOutcome> m_outcomes;
    qint64 m_bytesFinished = 0;
    QList<Worker*> m_workers;
    int m_workerCount = 0;
    int m_active = 0;        // connection threads that have not ended
    bool m_started = false;  // the tasks are there to take
    std::condition_variable m_go;
    QEventLoop* m_loop = nullptr;  // the run's, while it waits
    int m_idle = 0;                // connections done with their transfers
    std::condition_variable m_allIdle;
    QList<QByteArray> m_relistQueue;
    QHash<QByteArray, FileSide> m_listed;

    std::mutex m_dirLock;  // guards the folders known and those being made
    std::condition_variable m_dirMade;
    QSet<QByteArray> m_remoteDirs, m_making;
    QElapsedTimer m_clock;
};

// The state record after a run: what was sent or fetched is recorded with both sides, what
// was removed is forgotten. remoteNow: the server's files as listed after the run (sizes and
// times of the uploaded ones); an upload missing from it keeps the size sent and no time.
void recordOutcomes(SiteState& state, const QList<SyncOutcome>& outcomes,
                    const QHash<QByteArray, FileSide>& remoteNow);

// The folders (relative) of the uploads among the outcomes, to list again for their times.
QSet<QByteArray> foldersOf(const QList<SyncOutcome>& outcomes);

// A compare of a site: every file with its state, the server folder in full and the folders
// it holds.
struct SiteComparison {
    QList<SiteFile> files;
    QByteArray remoteRoot;
    QSet<QByteArray> remoteDirs;
    // The server folder is not there yet (a first publish makes it).
    bool remoteMissing = false;
    // Some state was judged by size and time alone, without a record.
    bool guessed = false;
    QString error;  // empty when the compare ran
    bool ok() const { return error.isEmpty(); }
};

// The server folder of the site in full: a relative one is taken from where the log-on starts.
QByteArray remoteRootOf(const PublishSite& site, FtpSiteRemote& lister);
// Walks both trees (nothing is downloaded) and judges every file against the record.
// loggedOn runs once the lister has logged on, before the listings.
SiteComparison compareSite(const PublishSite& site, FtpSiteRemote& lister, const SiteState& state,
                           const std::function<void()>& loggedOn = {});

// The tasks for the rows ticked: Upload sends new-here and changed-here files, Download fetches
// new-there and changed-there ones, Mirror uploads as Upload does and removes the files only
// on the server. Conflicts go by `resolve` (called once per ticked conflict, in path order):
// Upload keeps this side's, Download the server's, anything else skips it.
enum class SiteAction { Upload, Download, Mirror };
enum class ConflictChoice { KeepHere, KeepThere, Skip };
struct SitePlan {
    QList<SyncTask> tasks;
    QList<SyncOutcome> skipped;  // conflicts the user chose to skip
};
SitePlan planSite(const QList<SiteFile>& files, SiteAction action,
                  const std::function<ConflictChoice(const SiteFile&)>& resolve);
