/*
 * Works out which files of a web site differ between a local folder and the server, and stores
 * what that needs. Site definitions live in one text file; each site also has a state file with
 * both sides' size and time per path. A local walk gives a table keyed by relative path,
 * compareTrees joins it with the server's table and the loaded records, and judge gives each path
 * its state. Paths stay raw bytes, so the keys of the three tables must match byte for byte.
 */
#include "site_publish.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>

#include "raw_text.h"
#include "replacing_upload.h"
#include "text_files.h"
#include "working_dir.h"

QStringList PublishSite::defaultLeaveOut() {
    return {QStringLiteral(".git"),
            QStringLiteral(".svn"),
            QStringLiteral("*~"),
            QStringLiteral("*.bak"),
            QStringLiteral("*.tmp"),
            QStringLiteral(".DS_Store"),
            QStringLiteral("Thumbs.db"),
            QLatin1Char('*') + replacing::ScratchSuffix,
            QLatin1Char('*') + replacing::AsideSuffix,
            QStringLiteral(".*.websuite-*.tmp")};
}

QString PublishSites::filePath(const WorkingDir& dir) {
    return dir.path(QStringLiteral("publish.zvn"));
}

namespace {

// The file holds one field per line, so a line break inside a value would start a new line there:
// "a\n[site]" is written as "a[site]".
QByteArray oneLine(const QString& field) {
    QByteArray b = rawtext::encode(field);
    b.replace('\r', QByteArray());
    b.replace('\n', QByteArray());
    return b;
}

}  // namespace

// Lines before the first "[site]", lines without "=" and unknown keys are skipped. The pointer s
// is taken again after each append, because growing the list may move its elements.
void PublishSites::parse(const QList<QByteArray>& lines) {
    sites.clear();
    PublishSite* s = nullptr;
    bool patternsSeen = false;
    for (const QByteArray& line : lines) {
        if (line == "[site]") {
            sites.append(PublishSite{});
            s = &sites.last();
            patternsSeen = false;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!s || eq < 0) continue;
        const QByteArray key = line.left(eq);
        const QString value = rawtext::decode(QByteArrayView(line).sliced(eq + 1));
        if (key == "name")
            s->name = value;
        else if (key == "local")
            s->localFolder = value;
        else if (key == "drive")
            s->driveSite = value;
        else if (key == "user")
            s->driveUser = value;
        else if (key == "remote")
            s->remoteFolder = value;
        else if (key == "connections")
            s->connections = std::clamp(value.toInt(), 1, int(PublishSite::MaxConnections));
        else if (key == "leave-out") {
            // The file's patterns replace the defaults, even when they are none at all.
            if (!patternsSeen) s->leaveOut.clear();
            // Only a site's first "leave-out" line clears the list; the later ones add to it.
            patternsSeen = true;
            if (!value.isEmpty()) s->leaveOut << value;
        }
    }
}

QList<QByteArray> PublishSites::lines() const {
    QList<QByteArray> out;
    for (const PublishSite& s : sites) {
        out << "[site]"
            << "name=" + oneLine(s.name) << "local=" + oneLine(s.localFolder)
            << "drive=" + oneLine(s.driveSite) << "user=" + oneLine(s.driveUser)
            << "remote=" + oneLine(s.remoteFolder)
            << "connections=" + QByteArray::number(s.connections);
        // An empty list needs this bare line: without it, parse would leave the default patterns
        // in place.
        if (s.leaveOut.isEmpty()) out << "leave-out=";
        for (const QString& p : s.leaveOut) out << "leave-out=" + oneLine(p);
    }
    return out;
}

bool PublishSites::read(const WorkingDir& dir) {
    sites.clear();
    const QString path = filePath(dir);
    // No file yet is a success with no sites; false is kept for a file that exists but cannot be
    // read.
    if (!QFile::exists(path)) return true;
    const auto lines = textfiles::readLines(path);
    if (!lines) return false;
    parse(*lines);
    return true;
}

bool PublishSites::write(const WorkingDir& dir, QString* error) const {
    const Result<void> written = textfiles::writeLines(filePath(dir), lines());
    if (!written && error) *error = written.failure().description;
    return written.ok();
}

namespace {

// "*" any run of bytes, "?" one byte; a failed star match retries one byte further on.
bool wildcardMatch(QByteArrayView p, QByteArrayView n) {
    // star is the place of the latest "*" and resume the first byte it does not yet cover. With
    // "*.bak" and "a.b.bak", ".b" matches at byte 1 and then fails on "a", so the star grows until
    // ".bak" fits at byte 3.
    qsizetype pi = 0, ni = 0, star = -1, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (star >= 0) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

// The pattern has to fit the whole name, compared as bytes. The walk passes single names, not
// paths, so ".git" leaves out a folder of that name at any depth.
bool leftOut(QByteArrayView name, const QStringList& patterns) {
    for (const QString& p : patterns)
        if (!p.isEmpty() && wildcardMatch(rawtext::encode(p), name)) return true;
    return false;
}

QString SiteState::filePath(const WorkingDir& dir, const QString& siteName) {
    // A site's name may hold anything; the digest keeps one file per name.
    const QByteArray digest =
        QCryptographicHash::hash(siteName.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(dir.path(QStringLiteral("publish")))
        .filePath(QString::fromLatin1(digest) + QStringLiteral(".state"));
}

// One line per file: local size, local time, remote size, remote time, then the path (last,
// since it may hold blanks).
bool SiteState::read(const QString& path) {
    entries.clear();
    if (!QFile::exists(path)) return true;
    const auto lines = textfiles::readLines(path);
    if (!lines) return false;
    for (const QByteArray& line : *lines) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 5) continue;
        // The path starts after four fields and four blanks and is cut from the line itself, as it
        // may hold blanks: in "12 100 12 160 a b.txt" that is 2+3+2+3+4 = 14.
        const qsizetype pathAt = f[0].size() + f[1].size() + f[2].size() + f[3].size() + 4;
        Entry e;
        bool ok[4];
        e.local = {f[0].toLongLong(&ok[0]), f[1].toLongLong(&ok[1])};
        e.remote = {f[2].toLongLong(&ok[2]), f[3].toLongLong(&ok[3])};
        // A line with an unreadable number is dropped alone; its file is then judged as one
        // without a record.
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3]) continue;
        entries.insert(line.mid(pathAt), e);
    }
    return true;
}

bool SiteState::write(const QString& path, QString* error) const {
    QList<QByteArray> out;
    QList<QByteArray> keys = entries.keys();
    // A hash has no fixed order; sorting makes equal entries give an equal file.
    std::sort(keys.begin(), keys.end());
    for (const QByteArray& k : keys) {
        const Entry& e = entries[k];
        out << QByteArray::number(e.local.size) + ' ' + QByteArray::number(e.local.time) + ' ' +
                   QByteArray::number(e.remote.size) + ' ' + QByteArray::number(e.remote.time) +
                   ' ' + k;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Result<void> written = textfiles::writeLines(path, out);
    if (!written && error) *error = written.failure().description;
    return written.ok();
}

QString stateWords(SiteFile::State state) {
    switch (state) {
        case SiteFile::NewHere:
            return QStringLiteral("new here");
        case SiteFile::NewThere:
            return QStringLiteral("new there");
        case SiteFile::ChangedHere:
            return QStringLiteral("changed here");
        case SiteFile::ChangedThere:
            return QStringLiteral("changed there");
        case SiteFile::ChangedBoth:
            return QStringLiteral("changed on both sides");
        case SiteFile::Same:
            break;
    }
    return QStringLiteral("same");
}

// A file changed on both sides is not preselected, since copying it either way would overwrite one
// of the changes.
bool includedByDefault(SiteFile::State state) {
    return state != SiteFile::ChangedBoth && state != SiteFile::Same;
}

namespace {
// A negative time stands for an unknown one and equals nothing, not even another unknown time.
bool sameTime(qint64 a, qint64 b) {
    return a >= 0 && b >= 0 && std::abs(a - b) < TimeToleranceSeconds;
}
// A listing shows a file older than half a year by its day alone: the same file then comes
// back at midnight of the day it had a time on.
bool sameListedTime(qint64 a, qint64 b) {
    if (sameTime(a, b)) return true;
    constexpr qint64 day = 86400;
    // Days are counted from the epoch: a recorded 914000 and a listed 864000 both fall in day 10,
    // and 864000 is its midnight, so they count as the same.
    return a >= 0 && b >= 0 && a / day == b / day && (a % day == 0 || b % day == 0);
}
}  // namespace

// Absence is decided first, then the record of the last transfer, and only without one are the two
// sides compared with each other. guessed is set true just in that last case.
SiteFile::State judge(const FileSide& local, const FileSide& remote,
                      const std::optional<SiteState::Entry>& record, bool* guessed) {
    if (guessed) *guessed = false;
    if (!remote.known()) return SiteFile::NewHere;
    if (!local.known()) return SiteFile::NewThere;
    if (record) {
        // The listing's time is compared as the listing gave it after the last transfer.
        const bool here = local.size != record->local.size || local.time != record->local.time;
        // A record without the server's time (it was not listed after the upload) has the
        // size alone to go by.
        const bool there = remote.size != record->remote.size ||
                           (remote.time >= 0 && record->remote.time >= 0 &&
                            !sameListedTime(remote.time, record->remote.time));
        if (here && there) return SiteFile::ChangedBoth;
        if (here) return SiteFile::ChangedHere;
        if (there) return SiteFile::ChangedThere;
        return SiteFile::Same;
    }
    if (guessed) *guessed = true;
    // A copy on the server may carry the time of its upload, so with equal sizes a later remote
    // time still counts as the same file.
    const bool remoteNotOlder =
        remote.time >= 0 && local.time >= 0 && remote.time + TimeToleranceSeconds > local.time;
    if (local.size == remote.size && (remoteNotOlder || sameTime(local.time, remote.time)))
        return SiteFile::Same;
    if (local.time >= 0 && remote.time >= 0 && local.time >= remote.time + TimeToleranceSeconds)
        return SiteFile::ChangedHere;
    // What is left includes different sizes with a time missing on either side, so this answer can
    // rest on size alone.
    return SiteFile::ChangedThere;
}

QByteArray localPathBytes(const QString& folder, const QByteArray& rel) {
    // Extra slashes at the end go, but a lone "/" stays: "/srv/www//" with "a/b.html" gives
    // "/srv/www/a/b.html". rel is appended as its raw bytes, without passing through QString.
    QByteArray root = QFile::encodeName(folder);
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    return root + '/' + rel;
}

namespace {

// Walks with the system's calls: a name that is not valid in the locale's encoding still comes
// back as its bytes.
void walk(const QByteArray& dir, const QByteArray& prefix, const QStringList& leaveOut,
          QHash<QByteArray, FileSide>& out, int depth) {
    // Folders nested deeper than this, like those that cannot be opened, add nothing and report no
    // error.
    if (depth > 64) return;
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    // Subfolders are collected and entered only after closedir, so one directory handle is open at
    // a time however deep the tree is.
    QList<QByteArray> subdirs;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        // Names with line breaks are skipped; the state file keeps one path per line and could not
        // hold them.
        if (name == "." || name == ".." || name.contains('\n') || name.contains('\r')) continue;
        if (leftOut(name, leaveOut)) continue;
        struct stat st;
        // The first look does not follow links, so that they can be told apart; for a link, the
        // second replaces st with the target's size and time.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            // A link to a file is published as the file; one to a folder could loop.
            if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        if (S_ISDIR(st.st_mode))
            subdirs << name;
        else if (S_ISREG(st.st_mode))
            out.insert(prefix + name, FileSide{qint64(st.st_size), qint64(st.st_mtim.tv_sec)});
    }
    ::closedir(d);
    for (const QByteArray& s : subdirs)
        walk(dir + '/' + s, prefix + s + '/', leaveOut, out, depth + 1);
}

}  // namespace

QHash<QByteArray, FileSide> listLocalTree(const QString& folder, const QStringList& leaveOut,
                                          QString* error) {
    QHash<QByteArray, FileSide> out;
    QByteArray root = QFile::encodeName(folder);
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    struct stat st;
    // This stat follows links, so the root itself may be a link to a folder, unlike the folders
    // below it.
    if (folder.isEmpty() || ::stat(root.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error)
            *error =
                QCoreApplication::translate("SitePublish", "The local folder %1 does not exist.")
                    .arg(folder);
        // The empty table looks like that of an empty folder; only error tells them apart, and it
        // is not cleared on success.
        return out;
    }
    walk(root, QByteArray(), leaveOut, out, 0);
    return out;
}

QList<SiteFile> compareTrees(const QHash<QByteArray, FileSide>& local,
                             const QHash<QByteArray, FileSide>& remote, const SiteState& state) {
    // Each path of either side appears once. A path found only in the records gets no row.
    QList<QByteArray> paths = local.keys();
    for (auto it = remote.begin(); it != remote.end(); ++it)
        if (!local.contains(it.key())) paths << it.key();
    std::sort(paths.begin(), paths.end());
    QList<SiteFile> rows;
    rows.reserve(paths.size());
    for (const QByteArray& p : paths) {
        SiteFile f;
        f.path = p;
        // value() gives a default FileSide for a path this side lacks, which judge tests with
        // known().
        f.local = local.value(p);
        f.remote = remote.value(p);
        std::optional<SiteState::Entry> record;
        if (auto it = state.entries.find(p); it != state.entries.end()) record = *it;
        f.state = judge(f.local, f.remote, record, &f.guessed);
        f.include = includedByDefault(f.state);
        rows << f;
    }
    return rows;
}
