/*
 * Compares a site's local folder with its server folder, plans the transfers and carries them out
 * over several connections. compareSite finds the state of the files, planSite turns the ticked
 * ones into tasks, SiteSync::run hands these to worker threads, and recordOutcomes enters what
 * succeeded in the site's record. Each worker owns one connection and takes the next task from a
 * shared queue; m_lock guards the queue, the outcomes and the progress figures, while m_dirLock
 * guards what is known of the server's folders. connect() may log on ahead of run(), but
 * setServerFolder must come before run() lets the workers go.
 */
#include "site_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <condition_variable>

#include "raw_text.h"

// One connection and its thread. The SiteRemote is created, used and destroyed inside run(), as it
// belongs to one thread; other threads reach it only through the remote pointer, for cancel() and
// progress().
class SiteSync::Worker : public QThread {
  public:
    explicit Worker(SiteSync& sync) : m_sync(sync) {}
    SiteRemote* remote = nullptr;  // guarded by the sync's lock

    void run() override {
        // Called outside the lock and by several workers at once, so the factory has to bear
        // concurrent calls.
        std::unique_ptr<SiteRemote> own = m_sync.m_factory();
        {
            std::lock_guard<std::mutex> l(m_sync.m_lock);
            remote = own.get();
            // cancel() raises its flag before it takes the lock. It therefore either finds the
            // pointer set just above, or came too early for that and is noticed here.
            if (m_sync.cancelled()) own->cancel();
        }
        // Logged on while the compare still lists, the connection is ready for the first task.
        if (!m_sync.cancelled()) own->connect();
        {
            std::unique_lock<std::mutex> l(m_sync.m_lock);
            // connect() may start workers long before there are tasks, so they wait here until
            // run() sets m_started. The condition also covers a start or cancel signalled before
            // this wait began.
            m_sync.m_go.wait(l, [this] { return m_sync.m_started || m_sync.cancelled(); });
        }
        for (;;) {
            SyncTask task;
            {
                std::lock_guard<std::mutex> l(m_sync.m_lock);
                // A task is picked and m_next advanced under one lock, so no two workers get the
                // same one. m_next also tells run() where the tasks that were never started begin.
                if (m_sync.cancelled() || m_sync.m_next >= m_sync.m_tasks.size()) break;
                task = m_sync.m_tasks.at(m_sync.m_next++);
            }
            // Runs without m_lock, or the connections would transfer one after the other.
            SyncOutcome o = m_sync.perform(*own, task);
            std::lock_guard<std::mutex> l(m_sync.m_lock);
            // The planned size is added even for a failed task; otherwise the progress would never
            // reach its total.
            m_sync.m_bytesFinished += task.size;
            m_sync.m_outcomes << o;
        }
        listAfterAll(*own);
        {
            std::lock_guard<std::mutex> l(m_sync.m_lock);
            // Cleared under the lock before the connection is destroyed, so that cancel() and
            // snapshot() cannot call into an object that is going away.
            remote = nullptr;
        }
        own.reset();  // logs off
        std::lock_guard<std::mutex> l(m_sync.m_lock);
        // The last worker ends run()'s event loop. The call is queued because the loop belongs to
        // another thread, and because a direct quit() before exec() has begun would be lost.
        if (--m_sync.m_active == 0 && m_sync.m_loop)
            QMetaObject::invokeMethod(m_sync.m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }

  private:
    // Once every connection has finished its transfers, the folders sent to are listed again
    // on all of them, for the times the server gave the new files.
    void listAfterAll(SiteRemote& own) {
        std::unique_lock<std::mutex> l(m_sync.m_lock);
        // The last worker to arrive fills the queue and wakes the rest. Listing earlier could miss
        // files that another connection is still sending to the same folder.
        if (++m_sync.m_idle == m_sync.m_workerCount) {
            const QSet<QByteArray> folders = foldersOf(m_sync.m_outcomes);
            m_sync.m_relistQueue = QList<QByteArray>(folders.begin(), folders.end());
            m_sync.m_allIdle.notify_all();
        } else {
            m_sync.m_allIdle.wait(
                l, [this] { return m_sync.m_idle == m_sync.m_workerCount || m_sync.cancelled(); });
        }
        while (!m_sync.cancelled() && !m_sync.m_relistQueue.isEmpty()) {
            const QByteArray folder = m_sync.m_relistQueue.takeLast();
            // The lock is given up during the listing, so that the other connections can take
            // further folders meanwhile.
            l.unlock();
            QList<RemoteEntry> entries;
            const bool ok = own.list(remoteJoin(m_sync.m_remoteFolder, folder), &entries).ok();
            l.lock();
            // A folder that cannot be listed is passed over: its files are already in place and
            // only their server times stay unknown.
            if (!ok) continue;
            for (const RemoteEntry& e : entries)
                if (!e.directory)
                    m_sync.m_listed.insert(folder.isEmpty() ? e.name : folder + '/' + e.name,
                                           FileSide{e.size, e.time});
        }
    }

    SiteSync& m_sync;
};

// The number of connections is forced into 1 to 4: 0 becomes 1 and 9 becomes 4.
SiteSync::SiteSync(RemoteFactory factory, QString localFolder, QByteArray remoteFolder,
                   int connections, QSet<QByteArray> remoteDirs)
    : m_factory(std::move(factory)),
      m_localFolder(std::move(localFolder)),
      m_remoteFolder(std::move(remoteFolder)),
      m_connections(std::clamp(connections, 1, int(PublishSite::MaxConnections))),
      m_remoteDirs(std::move(remoteDirs)) {}

// The threads must have ended before they are deleted, as destroying a running QThread aborts the
// program. The cancel comes first because workers may still be waiting for a run() that never
// came.
SiteSync::~SiteSync() {
    cancel();
    for (Worker* w : m_workers) {
        w->wait();
        delete w;
    }
}

void SiteSync::cancel() {
    // Set before the lock is taken: a worker about to wait on m_go or m_allIdle either sees the
    // flag in its condition or is already waiting when the notify comes.
    m_cancelled.store(true);
    std::lock_guard<std::mutex> l(m_lock);
    for (Worker* w : m_workers)
        if (w->remote) w->remote->cancel();
    m_allIdle.notify_all();
    m_go.notify_all();
    m_dirMade.notify_all();
}

// The caller holds m_lock. The count is set before the first thread starts, because listAfterAll
// compares the idle workers with it, and m_active goes up before each start so that a quick worker
// cannot bring it to zero too early.
void SiteSync::startWorkers(int n) {
    m_workerCount = n;
    for (int i = 0; i < n; ++i) {
        auto* w = new Worker(*this);
        m_workers << w;
        ++m_active;
        w->start();
    }
}

// Opens the full number of connections, since the number of tasks is not known yet. A second call
// does nothing while the workers exist.
void SiteSync::connect() {
    std::lock_guard<std::mutex> l(m_lock);
    if (m_workers.isEmpty()) startWorkers(m_connections);
}

// The workers read m_remoteFolder without a lock, so this has to be called while they still wait
// for run().
void SiteSync::setServerFolder(const QByteArray& root, const QSet<QByteArray>& dirs) {
    m_remoteFolder = root;
    std::lock_guard<std::mutex> l(m_dirLock);
    m_remoteDirs = dirs;
}

SyncProgress SiteSync::snapshot() {
    SyncProgress p;
    std::lock_guard<std::mutex> l(m_lock);
    p.filesTotal = int(m_tasks.size());
    p.filesDone = int(m_outcomes.size());
    for (const SyncTask& t : m_tasks) p.bytesTotal += t.size;
    p.bytesDone = m_bytesFinished;
    for (Worker* w : m_workers)
        if (w->remote) p.bytesDone += std::max<qint64>(0, w->remote->progress().done);
    // A finished task is counted in full while its connection may still report the same bytes, so
    // the sum is capped at the total.
    p.bytesDone = std::min(p.bytesDone, p.bytesTotal);
    const qint64 ms = m_clock.elapsed();
    // The time left assumes the average speed so far: 4 MB of 10 MB in 2000 ms gives 2000 * 6 / 4
    // = 3000 ms. During the first 300 ms there is too little to go by.
    if (p.bytesDone > 0 && ms > 300)
        p.msLeft = qint64(double(ms) * double(p.bytesTotal - p.bytesDone) / double(p.bytesDone));
    return p;
}

// Blocks its caller in a local event loop, so that thread goes on handling events while the
// workers run. Returns one outcome per task, including those a cancel kept from starting.
QList<SyncOutcome> SiteSync::run(const QList<SyncTask>& tasks,
                                 const std::function<void(const SyncProgress&)>& progress) {
    {
        std::lock_guard<std::mutex> l(m_lock);
        m_tasks = tasks;
        m_next = 0;
        m_outcomes.clear();
        m_bytesFinished = 0;
        m_idle = 0;
        m_listed.clear();
    }
    m_clock.start();
    // Workers started by connect() are left waiting here; cancel() or the destructor ends them.
    if (tasks.isEmpty()) return {};
    {
        std::lock_guard<std::mutex> l(m_lock);
        // Not connected ahead: as many connections as there are tasks, up to the limit.
        if (m_workers.isEmpty())
            startWorkers(int(std::min<qsizetype>(m_connections, tasks.size())));
        m_started = true;
        m_go.notify_all();
    }
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (progress) progress(snapshot());
    });
    tick.start();
    bool wait;
    {
        std::lock_guard<std::mutex> l(m_lock);
        // Decided under the lock the workers count down with. If all have ended, nobody is left to
        // quit the loop and it must not be entered; otherwise the last one is sure to find m_loop
        // set.
        wait = m_active > 0;
        if (wait) m_loop = &loop;
    }
    if (wait) loop.exec();
    {
        std::lock_guard<std::mutex> l(m_lock);
        m_loop = nullptr;
    }
    tick.stop();
    QList<Worker*> done;
    {
        std::lock_guard<std::mutex> l(m_lock);
        // Taken out of the shared list first, so that a cancel() from another thread no longer
        // meets workers that are being deleted.
        done.swap(m_workers);
    }
    for (Worker* w : done) {
        // The loop is ended from inside the last worker's run(), so that thread may still be on
        // its way out.
        w->wait();
        delete w;
    }
    if (progress) progress(snapshot());
    std::lock_guard<std::mutex> l(m_lock);
    QList<SyncOutcome> out = m_outcomes;
    // What never started is skipped, so the summary names every file.
    for (qsizetype i = m_next; i < m_tasks.size(); ++i)
        out << SyncOutcome{m_tasks.at(i),
                           SyncOutcome::Skipped,
                           QCoreApplication::translate("SiteSync", "The publish was cancelled."),
                           {}};
    return out;
}

namespace {

// Links are followed, and what is not a regular file counts as unknown, just like a missing one.
FileSide statLocal(const QByteArray& path) {
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec)};
}

// The path as the toolkit's file classes take it, when they give back the same bytes.
std::optional<QString> toolkitPath(const QByteArray& bytes) {
    // A lone byte E9, for instance, is no valid UTF-8: decoded as such it becomes a replacement
    // character, which encodes to other bytes, so the path is refused.
    const QString p = QFile::decodeName(bytes);
    if (QFile::encodeName(p) != bytes) return std::nullopt;
    return p;
}

bool copyBytes(const QByteArray& from, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        // A short write, as on a full disk, counts as failure and ends the loop.
        ok = n > 0 && ::write(out, buf, size_t(n)) == n;
    }
    ::close(in);
    // Some file systems report a failed write only on closing, so this result counts too.
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

}  // namespace

// Makes the folders above path from the top down, skipping those in m_remoteDirs. The set is
// shared by all connections, so a folder one of them has made is not asked for again by the
// others.
RemoteResult SiteSync::makeParents(SiteRemote& remote, const QByteArray& path) {
    std::unique_lock<std::mutex> l(m_dirLock);
    // One connection makes a folder while those that need it wait; the others go on.
    auto make = [&](const QByteArray& part, const QByteArray& full) -> RemoteResult {
        m_dirMade.wait(l, [&] { return !m_making.contains(part) || cancelled(); });
        if (m_remoteDirs.contains(part)) return {};
        m_making.insert(part);
        // The server is asked without the lock; the entry in m_making keeps other connections off
        // this folder until the answer is in.
        l.unlock();
        RemoteResult r = remote.makeDirectory(full);
        l.lock();
        m_making.remove(part);
        m_dirMade.notify_all();
        if (r.cancelled()) return r;
        // A folder another program made meanwhile is as good; the upload tells otherwise.
        m_remoteDirs.insert(part);
        return {};
    };
    if (!m_remoteDirs.contains(QByteArray())) {
        // A first publish makes the server folder itself, and what is missing above it.
        m_dirMade.wait(l, [&] { return !m_making.contains(QByteArray()) || cancelled(); });
        if (!m_remoteDirs.contains(QByteArray())) {
            m_making.insert(QByteArray());
            l.unlock();
            RemoteResult r;
            for (qsizetype at = 0; at >= 0 && !r.cancelled();) {
                // "/srv/www/site" is tried as "/srv", "/srv/www" and then in full. An error other
                // than a cancel does not stop the loop, since the upper levels usually exist and
                // refuse to be made again.
                at = m_remoteFolder.indexOf('/', at + 1);
                const QByteArray part = at < 0 ? m_remoteFolder : m_remoteFolder.left(at);
                if (!part.isEmpty() && part != "/") r = remote.makeDirectory(part);
            }
            l.lock();
            m_making.remove(QByteArray());
            m_dirMade.notify_all();
            if (r.cancelled()) return r;
            m_remoteDirs.insert(QByteArray());
        }
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {};
    const QByteArray dir = path.left(slash);
    for (qsizetype at = 0; at >= 0;) {
        // For "a/b/c.html" dir is "a/b": the first round makes "a", the second finds no further
        // slash and makes "a/b".
        at = dir.indexOf('/', at + 1);
        const QByteArray part = at < 0 ? dir : dir.left(at);
        if (RemoteResult r = make(part, remoteJoin(m_remoteFolder, part)); !r.ok()) return r;
    }
    return {};
}

SyncOutcome SiteSync::perform(SiteRemote& remote, const SyncTask& task) {
    SyncOutcome o{task, SyncOutcome::Done, {}, {}};
    const QByteArray local = localPathBytes(m_localFolder, task.path);
    const QByteArray remotePath = remoteJoin(m_remoteFolder, task.path);
    // A cancel makes the file skipped, any other error makes it failed. With the note "old copy
    // kept" a cancelled file's reason reads "The publish was cancelled. Old copy kept."
    auto failed = [&](const RemoteResult& r) {
        o.result = r.cancelled() ? SyncOutcome::Skipped : SyncOutcome::Failed;
        o.reason = r.cancelled()
                       ? QCoreApplication::translate("SiteSync", "The publish was cancelled.")
                       : r.words();
        // What a cancelled file's clean-up had to leave on the server is said all the same.
        if (r.cancelled() && !r.note.isEmpty())
            o.reason +=
                QLatin1Char(' ') + r.note.first(1).toUpper() + r.note.sliced(1) + QLatin1Char('.');
        return o;
    };
    switch (task.kind) {
        case SyncTask::Remove: {
            RemoteResult r = remote.remove(remotePath);
            return r.ok() ? o : failed(r);
        }
        case SyncTask::Upload: {
            // Size and time are taken before the transfer. If the file is edited while it is sent,
            // the record holds the earlier values and the edit can still be noticed by a later
            // compare.
            const FileSide before = statLocal(local);
            if (!before.known()) {
                o.result = SyncOutcome::Failed;
                o.reason = QCoreApplication::translate("SiteSync", "The local file is gone.");
                return o;
            }
            {
                // Its rename would move the server's folder aside.
                std::lock_guard<std::mutex> l(m_dirLock);
                if (m_remoteDirs.contains(task.path)) {
                    o.result = SyncOutcome::Failed;
                    o.reason = QCoreApplication::translate("SiteSync",
                                                           "The server has a folder of this name.");
                    return o;
                }
            }
            if (RemoteResult r = makeParents(remote, task.path); !r.ok()) return failed(r);
            std::optional<QString> from = toolkitPath(local);
            // Has to outlive the upload, as it removes its folder and the copy in it when it goes
            // out of scope.
            QTemporaryDir copy;
            if (!from) {
                // A name the toolkit cannot open goes through a copy under a plain name.
                const QString plain = copy.filePath(QStringLiteral("upload"));
                if (!copy.isValid() || !copyBytes(local, QFile::encodeName(plain))) {
                    o.result = SyncOutcome::Failed;
                    o.reason = QCoreApplication::translate("SiteSync",
                                                           "The local file could not be read.");
                    return o;
                }
                from = plain;
            }
            RemoteResult r = remote.upload(*from, remotePath);
            if (!r.ok()) return failed(r);
            o.reason = r.note;
            o.local = before;
            return o;
        }
        case SyncTask::Download: {
            const qsizetype slash = local.lastIndexOf('/');
            QDir().mkpath(QFile::decodeName(local.left(slash)));
            ::mkdir(local.left(slash).constData(), 0755);  // where the name is not the toolkit's
            std::optional<QString> to = toolkitPath(local);
            QTemporaryDir copy;
            const QString target = to ? *to : copy.filePath(QStringLiteral("download"));
            RemoteResult r = remote.download(remotePath, target);
            if (!r.ok()) return failed(r);
            // A rename fails when the temporary folder is on another file system; the bytes are
            // then copied instead.
            if (!to && ::rename(QFile::encodeName(target).constData(), local.constData()) != 0 &&
                !copyBytes(QFile::encodeName(target), local)) {
                o.result = SyncOutcome::Failed;
                o.reason = QCoreApplication::translate(
                    "SiteSync", "The downloaded file could not be put in its place.");
                return o;
            }
            // Read after the file is in place, so the record gets the size and time that the
            // download left on disk.
            o.local = statLocal(local);
            return o;
        }
    }
    return o;
}

// Only finished tasks touch the record; a failed or skipped file keeps its old entry, or none, and
// so can come up again in the next compare.
void recordOutcomes(SiteState& state, const QList<SyncOutcome>& outcomes,
                    const QHash<QByteArray, FileSide>& remoteNow) {
    for (const SyncOutcome& o : outcomes) {
        if (o.result != SyncOutcome::Done) continue;
        switch (o.task.kind) {
            case SyncTask::Remove:
                state.entries.remove(o.task.path);
                break;
            case SyncTask::Upload:
                // The server's side comes from the listing made after the transfers. Where that
                // lacks the file, the size sent is used and the time is left unknown.
                state.entries[o.task.path] = {
                    o.local, remoteNow.value(o.task.path, FileSide{o.local.size, -1})};
                break;
            case SyncTask::Download:
                // The server's side is the one the compare saw, since a download does not change
                // the server's file.
                state.entries[o.task.path] = {o.local, o.task.remote};
                break;
        }
    }
}

// Uploads of "a.html", "img/x.png" and "img/y.png" give two folders: the empty path, which is the
// server folder itself, and "img".
QSet<QByteArray> foldersOf(const QList<SyncOutcome>& outcomes) {
    QSet<QByteArray> out;
    for (const SyncOutcome& o : outcomes) {
        if (o.result != SyncOutcome::Done || o.task.kind != SyncTask::Upload) continue;
        const qsizetype slash = o.task.path.lastIndexOf('/');
        out.insert(slash < 0 ? QByteArray() : o.task.path.left(slash));
    }
    return out;
}

QByteArray remoteRootOf(const PublishSite& site, FtpSiteRemote& lister) {
    QByteArray folder = rawtext::encode(site.remoteFolder);
    // An absolute folder needs no log-on here. A relative one is put under the folder the log-on
    // starts in: "www" with "/home/web" gives "/home/web/www", and an empty one gives "/home/web".
    if (folder.startsWith('/')) return remoteJoin(folder, {});
    const QByteArray start = rawtext::encode(lister.startFolder());
    return remoteJoin(start.isEmpty() ? QByteArray("/") : start, folder);
}

SiteComparison compareSite(const PublishSite& site, FtpSiteRemote& lister, const SiteState& state,
                           const std::function<void()>& loggedOn) {
    SiteComparison c;
    QString localError;
    const QHash<QByteArray, FileSide> local =
        listLocalTree(site.localFolder, site.leaveOut, &localError);
    // An unreadable local folder must not pass for an empty one, or a Mirror could plan to remove
    // the server's files.
    if (!localError.isEmpty()) {
        c.error = localError;
        return c;
    }
    c.remoteRoot = remoteRootOf(site, lister);
    // A failed log-on is not reported here; the listing below tries again and returns the error.
    if (loggedOn && lister.connect().ok()) loggedOn();
    QList<std::pair<QByteArray, RemoteEntry>> files;
    QList<QByteArray> folders;
    RemoteResult r = listRemoteTree(
        lister, c.remoteRoot, [&](QByteArrayView n) { return leftOut(n, site.leaveOut); }, &files,
        &folders);
    if (!r.ok()) {
        if (r.error->number != componenterror::DirectoryRefused || !files.isEmpty()) {
            c.error = QCoreApplication::translate("SiteSync",
                                                  "The server folder %1 could not be listed: %2")
                          .arg(rawtext::display(rawtext::decode(c.remoteRoot)), r.words());
            return c;
        }
        c.remoteMissing = true;
    }
    QHash<QByteArray, FileSide> remote;
    for (const auto& [path, e] : files) remote.insert(path, FileSide{e.size, e.time});
    // The empty path stands for the server folder itself. Without it in the set, makeParents
    // creates that folder before the first upload.
    if (!c.remoteMissing) c.remoteDirs.insert(QByteArray());
    for (const QByteArray& f : folders) c.remoteDirs.insert(f);
    c.files = compareTrees(local, remote, state);
    for (const SiteFile& f : c.files)
        if (f.guessed) c.guessed = true;
    return c;
}

// Goes through the ticked files in their order and adds at most one task for each. Files the
// action has no use for are dropped silently; only unresolved conflicts are listed as skipped.
SitePlan planSite(const QList<SiteFile>& files, SiteAction action,
                  const std::function<ConflictChoice(const SiteFile&)>& resolve) {
    SitePlan plan;
    auto upload = [&](const SiteFile& f) {
        plan.tasks << SyncTask{SyncTask::Upload, f.path, f.local.size, f.remote};
    };
    auto download = [&](const SiteFile& f) {
        // An unknown size of -1 counts as 0, so that it does not lower the total of bytes.
        plan.tasks << SyncTask{SyncTask::Download, f.path, std::max<qint64>(0, f.remote.size),
                               f.remote};
    };
    // True for a Mirror too, which sends like an Upload and also removes what exists only on the
    // server.
    const bool sending = action != SiteAction::Download;
    for (const SiteFile& f : files) {
        if (!f.include) continue;
        switch (f.state) {
            case SiteFile::NewHere:
            case SiteFile::ChangedHere:
                if (sending) upload(f);
                break;
            case SiteFile::NewThere:
                if (action == SiteAction::Download) download(f);
                if (action == SiteAction::Mirror)
                    plan.tasks << SyncTask{SyncTask::Remove, f.path, 0, f.remote};
                break;
            case SiteFile::ChangedThere:
                // When sending, a file changed only on the server is left alone, even by a Mirror.
                if (!sending) download(f);
                break;
            case SiteFile::ChangedBoth: {
                // The choice decides the direction whatever the action is: KeepThere downloads
                // even during an Upload. Without a resolver every ticked conflict is skipped.
                const ConflictChoice c = resolve ? resolve(f) : ConflictChoice::Skip;
                if (c == ConflictChoice::KeepHere)
                    upload(f);
                else if (c == ConflictChoice::KeepThere)
                    download(f);
                else
                    plan.skipped << SyncOutcome{
                        SyncTask{sending ? SyncTask::Upload : SyncTask::Download, f.path, 0,
                                 f.remote},
                        SyncOutcome::Skipped,
                        QCoreApplication::translate("SiteSync", "Changed on both sides; skipped."),
                        {}};
                break;
            }
            case SiteFile::Same:
                break;
        }
    }
    return plan;
}
