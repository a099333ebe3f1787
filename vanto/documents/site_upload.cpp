/*
 * Plans and runs uploads of chosen local files and folders to a remote drive, and remembers the
 * folders last used per drive. SelectionUpload works in two steps: plan compares the local choice
 * with fresh server listings and fills the job, folder and miss lists, then run makes the folders
 * and sends the jobs, starting its summary from the plan's misses. Between the two the caller may
 * clear send on single jobs. While run works, count reads the shared counters for progress.
 * UploadFolders is independent of this and keeps its records in a small text file.
 */
#include "site_upload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "directory_cache.h"
#include "raw_text.h"
#include "remote_drive.h"
#include "text_files.h"

namespace {

// Builds the detail for a failed upload: the error text, then what became of the server's file.
// "Disk full." and "old file kept" give "Disk full; old file kept", the full stop dropped so the
// two read as one sentence.
QString because(const DriveResult& r) {
    QString words = r.error ? r.error->description.trimmed() : QString();
    if (r.serverCopy.isEmpty()) return words;
    if (words.endsWith(QLatin1Char('.'))) words.chop(1);
    return words + QStringLiteral("; ") + r.serverCopy;
}

}  // namespace

QString remotePathJoin(const QString& dir, const QString& name) {
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

// The drive is held by reference and must outlive this object; the working directory and the
// folder name are copies.
SelectionUpload::SelectionUpload(RemoteDrive& drive, const WorkingDir& dir,
                                 const QString& remoteDir)
    : m_drive(drive), m_dir(dir), m_remoteDir(remoteDir) {}

// Adds the names in dir to names, split into folders and files. A cancel seen here is kept in
// m_cancel, which makes stopped() true, so every later call returns the same error without asking
// the drive.
std::optional<ComponentError> SelectionUpload::listed(const QString& dir, Listed* names) {
    // Each drive call starts afresh: a cancel between them has to be looked for here.
    if (!m_cancel && m_cancelled && m_cancelled())
        m_cancel = ComponentError{
            componenterror::Cancelled,
            QCoreApplication::translate("SiteUpload", "The transfer was cancelled.")};
    if (m_cancel) return m_cancel;
    // Fresh: what the server holds now decides what gets asked about.
    const DriveValue<QList<DriveEntry>> l = m_drive.list(dir, true);
    if (l.cancelled()) m_cancel = l.error;
    if (!l.ok()) return l.error;
    // Whatever is not a directory counts as a file. The names are raw bytes, which is why callers
    // encode a local name before looking it up.
    for (const DriveEntry& e : l.value)
        (e.kind == DriveEntry::Directory ? names->folders : names->files).insert(e.name);
    return std::nullopt;
}

// Starts by dropping all earlier results, so it can be called again. Only a failed listing of the
// top folder or a cancel is returned as an error; trouble with a single path becomes a miss and
// the loop goes on. After a cancel the jobs found so far stay in the list.
std::optional<ComponentError> SelectionUpload::plan(const QStringList& chosen, bool textForFiles,
                                                    const std::function<bool()>& cancelled) {
    m_cancelled = cancelled;
    m_cancel.reset();
    m_jobs.clear();
    m_folders.clear();
    m_planFailed.clear();
    m_planSkipped.clear();
    m_targets.clear();
    Listed top;
    if (auto e = listed(m_remoteDir, &top)) return e;
    for (const QString& path : chosen) {
        if (stopped()) break;
        const QFileInfo info(path);
        const QString name = info.fileName();
        const QByteArray raw = rawtext::encode(name);
        // Two chosen from different folders would land on one name, the second over the first.
        if (m_targets.contains(remotePathJoin(m_remoteDir, name))) {
            m_planFailed.append({path, UploadMiss::SameName});
            continue;
        }
        m_targets.insert(remotePathJoin(m_remoteDir, name));
        // isDir follows links, so a chosen link to a folder is walked, while walk skips such links
        // further down.
        if (info.isDir()) {
            walk(info.absoluteFilePath(), m_remoteDir, name, name, top);
        } else if (!info.isFile()) {
            m_planFailed.append({path, UploadMiss::Gone});
        } else if (top.folders.contains(raw)) {
            m_planFailed.append({name, UploadMiss::FolderThere});
        } else {
            m_jobs.append({info.absoluteFilePath(), m_remoteDir, name, name, textForFiles,
                           info.size(), top.files.contains(raw)});
        }
    }
    return m_cancel;
}

// Plans one folder and, by recursion, those below it. parent is the listing of the server folder
// it goes into, which tells whether the folder is there, is new, or is blocked by a file of that
// name.
void SelectionUpload::walk(const QString& localDir, const QString& remoteParent,
                           const QString& name, const QString& shown, const Listed& parent) {
    const QByteArray raw = rawtext::encode(name);
    const QString target = remotePathJoin(remoteParent, name);
    if (parent.files.contains(raw)) {
        m_planFailed.append({shown + QLatin1Char('/'), UploadMiss::FileThere});
        return;
    }
    // Stays empty for a folder the server lacks: there is nothing to list, and nothing inside it
    // can clash or count as already on the server.
    Listed here;
    if (stopped()) return;
    if (parent.folders.contains(raw)) {
        if (auto e = listed(target, &here)) {
            // A cancel also comes back as an error, and must not be recorded as this folder's
            // failure.
            if (stopped()) return;
            m_planFailed.append(
                {shown + QLatin1Char('/'), UploadMiss::Failed, e->description.trimmed()});
            return;
        }
    } else {
        // Added before the recursion below, so a parent always precedes its subfolders, the order
        // in which run has to make them.
        m_folders.append({remoteParent, name, shown});
    }
    const QDir local(localDir);
    if (!local.isReadable()) {
        m_planFailed.append({shown + QLatin1Char('/'), UploadMiss::UnreadableFolder});
        return;
    }
    const QFileInfoList entries =
        local.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name | QDir::DirsLast);
    for (const QFileInfo& e : entries) {
        if (stopped()) return;
        const QString inner = shown + QLatin1Char('/') + e.fileName();
        const QByteArray innerRaw = rawtext::encode(e.fileName());
        if (e.isDir()) {
            // A link back up the tree would never end.
            if (e.isSymLink())
                m_planSkipped.append({inner + QLatin1Char('/'), UploadMiss::FolderLink});
            else
                walk(e.absoluteFilePath(), target, e.fileName(), inner, here);
        } else if (!e.isFile()) {
            m_planSkipped.append({inner, UploadMiss::NotRegular});
        } else if (here.folders.contains(innerRaw)) {
            m_planFailed.append({inner, UploadMiss::FolderThere});
        } else {
            m_jobs.append({e.absoluteFilePath(), target, e.fileName(), inner, false, e.size(),
                           here.files.contains(innerRaw)});
        }
    }
}

// Totals cover only jobs still marked send. During a run the drive's own progress is added to the
// finished bytes: 300 finished and 50 under way give 350. The cap keeps the result from passing
// the total.
UploadCount SelectionUpload::count() const {
    UploadCount c;
    for (const UploadJob& j : m_jobs) {
        if (!j.send) continue;
        ++c.filesTotal;
        c.bytesTotal += j.size;
    }
    c.files = m_filesDone;
    c.bytes = m_bytesDone;
    if (m_running && m_drive.busy()) c.bytes += std::max<qint64>(0, m_drive.progress().done);
    c.bytes = std::min(c.bytes, c.bytesTotal);
    return c;
}

UploadSummary SelectionUpload::run(const std::function<bool()>& cancelled) {
    UploadSummary s;
    s.failed = m_planFailed;
    s.skipped = m_planSkipped;
    m_filesDone = 0;
    m_bytesDone = 0;
    m_running = true;
    auto stopped = [&] { return s.cancelled || (cancelled && cancelled()); };
    // Folders that could not be made, and why: what goes into them fails with it.
    QList<std::pair<QString, QString>> lost;  // server folder, and the detail
    QSet<QString> touched;
    for (const NewFolder& f : m_folders) {
        const QString path = remotePathJoin(f.parent, f.name);
        // The added slash limits the match to whole path parts: a lost "/pub/a" covers "/pub/a/b"
        // but not "/pub/ab". Skipping folders below a lost one also means that no entry in lost
        // lies inside another.
        auto inLost = [&](const QString& p) {
            for (const auto& [dir, why] : lost)
                if (p == dir || p.startsWith(dir + QLatin1Char('/'))) return true;
            return false;
        };
        if (inLost(path)) continue;
        if (stopped()) break;
        const DriveResult made = m_drive.makeDirectory(f.parent, f.name);
        // Noted before the result is checked, so the cached listing is dropped after a failed call
        // too.
        touched.insert(f.parent);
        if (made.cancelled()) {
            s.cancelled = true;
            break;
        }
        if (!made.ok())
            lost.append({path, f.shown + QStringLiteral(": ") + made.error->description.trimmed()});
    }
    for (UploadJob& j : m_jobs) {
        if (!j.send) {
            s.skipped.append({j.shown, UploadMiss::Kept});
            continue;
        }
        QString lostWhy;
        for (const auto& [dir, why] : lost)
            if (j.remoteDir == dir || j.remoteDir.startsWith(dir + QLatin1Char('/'))) lostWhy = why;
        if (!lostWhy.isEmpty()) {
            s.failed.append({j.shown, UploadMiss::FolderNotMade, lostWhy});
            // Files that fail without being sent still count as done, so the file count can reach
            // its total.
            ++m_filesDone;
            continue;
        }
        // The loop goes on after a cancel instead of breaking off, so that each remaining job gets
        // its line in the summary.
        if (stopped()) {
            s.cancelled = true;
            s.skipped.append({j.shown, UploadMiss::Cancelled});
            continue;
        }
        // Time may have passed since the plan, and the file may have been removed meanwhile.
        if (!QFileInfo(j.local).isFile()) {
            s.failed.append({j.shown, UploadMiss::Gone});
            ++m_filesDone;
            continue;
        }
        const DriveResult sent = m_drive.upload(j.remoteDir, j.name, j.local, j.text);
        touched.insert(j.remoteDir);
        ++m_filesDone;
        // Adds the size taken at plan time, even for a failed upload, to match the sizes
        // bytesTotal is summed from.
        m_bytesDone += j.size;
        // Success is tested first: a file that got through counts as sent even if a cancel was
        // asked for meanwhile. A failure once a cancel is asked for counts as cancelled.
        if (sent.ok()) {
            s.sent << j.shown;
        } else if (sent.cancelled() || stopped()) {
            s.cancelled = true;
            s.failed.append({j.shown, UploadMiss::Cancelled, sent.serverCopy});
        } else {
            s.failed.append({j.shown, UploadMiss::Failed, because(sent)});
        }
    }
    m_running = false;
    // The dialogs' cached listings of these folders no longer tell what is there.
    for (const QString& dir : touched) forgetCachedDirectory(m_dir, dir);
    return s;
}

// Reads records of four lines each. An incomplete last one is ignored, so six lines give one
// entry; a file that cannot be read leaves the list empty.
UploadFolders::UploadFolders(const WorkingDir& dir)
    : m_file(dir.path(QStringLiteral("uploads.zvn"))) {
    const auto lines = textfiles::readLines(m_file);
    if (!lines) return;
    for (qsizetype i = 0; i + 3 < lines->size(); i += 4)
        m_entries.append({rawtext::decode((*lines)[i]), rawtext::decode((*lines)[i + 1]),
                          rawtext::decode((*lines)[i + 2]), rawtext::decode((*lines)[i + 3])});
}

std::optional<UploadFolders::Entry> UploadFolders::find(const QString& site,
                                                        const QString& user) const {
    for (const Entry& e : m_entries)
        if (e.site == site && e.user == user) return e;
    return std::nullopt;
}

QString UploadFolders::lastLocal() const {
    return m_entries.isEmpty() ? QString() : m_entries.first().local;
}

// Moves the drive's record to the front, which lastLocal relies on, and rewrites the whole file.
// If writing fails, the list in memory has changed all the same.
bool UploadFolders::remember(const Entry& e) {
    m_entries.removeIf([&](const Entry& o) { return o.site == e.site && o.user == e.user; });
    m_entries.prepend(e);
    QList<QByteArray> lines;
    for (const Entry& k : m_entries) {
        // A line end inside a name would shift every record after it.
        for (const QString& f : {k.site, k.user, k.local, k.remote}) {
            QByteArray b = rawtext::encode(f);
            // Only the stored copy is altered; the entry in memory keeps its line ends until the
            // file is read again.
            b.replace('\r', ' ').replace('\n', ' ');
            lines << b;
        }
    }
    return textfiles::writeLines(m_file, lines).ok();
}
