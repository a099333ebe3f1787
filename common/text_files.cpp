#include "text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace textfiles {

Failure errorFor(int sysErrno, const QString& path) {
    switch (sysErrno) {
        case ENOENT: {
            QFileInfo dir(QFileInfo(path).absolutePath());
            if (!path.isEmpty() && !dir.exists()) return {76, QStringLiteral("Path not found")};
            return {53, QStringLiteral("File not found")};
        }
        case ENOTDIR:
            return {76, QStringLiteral("Path not found")};
        case EACCES:
        case EPERM:
        case EROFS:
            return {70, QStringLiteral("Permission denied")};
        case ENOSPC:
        case EDQUOT:
            return {61, QStringLiteral("Disk full")};
        case EISDIR:
            return {75, QStringLiteral("Path/File access error")};
        case EMFILE:
        case ENFILE:
            return {67, QStringLiteral("Too many files")};
        case EIO:
            return {57, QStringLiteral("Device I/O error")};
        case ENAMETOOLONG:
        case EINVAL:
            return {52, QStringLiteral("Bad file name or number")};
        default:
            return {75, QStringLiteral("Path/File access error (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(sysErrno)))};
    }
}

namespace {
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The file a chain of symbolic links ends at (the path itself when it is none); a loop is left
// for open to report.
QString linkTarget(const QString& path) {
    QString p = QFileInfo(path).absoluteFilePath();
    // The limit ends a loop of links. A link to a missing file ends at that missing path, so the
    // save creates the file there and the link stays.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = encoded(p);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (n <= 0) break;
        link.truncate(n);
        const QString to = QFile::decodeName(link);
        // A relative link is relative to the directory holding the link.
        p = QDir::isAbsolutePath(to) ? to : p.left(p.lastIndexOf(QLatin1Char('/')) + 1) + to;
    }
    return p;
}

// Whether the user may write path directly. No write permission at all counts for every
// user: the superuser, whom the system lets write anything, still keeps a file its owner
// marked read-only.
bool writable(const QByteArray& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

// Matches what tempNameFor builds, reading from the end because NAME may hold anything: at least
// one character of NAME, the marker, eight lower-case hex digits, then ".tmp". Keep the two in
// step, or leftovers are no longer recognised.
bool isTempName(const char* name) {
    const size_t n = std::strlen(name), marker = std::strlen(ReplacingFile::tempMarker);
    if (name[0] != '.' || n < 1 + 1 + marker + 8 + 4) return false;
    const char* tail = name + n - (marker + 8 + 4);
    if (std::memcmp(tail, ReplacingFile::tempMarker, marker) != 0) return false;
    for (size_t i = marker; i < marker + 8; ++i)
        if (!std::isxdigit(uchar(tail[i])) || std::isupper(uchar(tail[i]))) return false;
    return std::strcmp(tail + marker + 8, ".tmp") == 0;
}

// Removes the suite's own temporary files in dir that a save killed on its way left behind.
void removeStaleTemps(const QByteArray& dir) {
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    // The age limit spares the temporary file of a save still running in another process. The
    // checks below also leave alone symbolic links and files of other users.
    const time_t before = ::time(nullptr) - ReplacingFile::staleTempSeconds;
    while (const dirent* e = ::readdir(d)) {
        if (!isTempName(e->d_name)) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < before)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}
}  // namespace

const char* const ReplacingFile::tempMarker = ".websuite-";
const char* const ReplacingFile::backupMarker = ".websuite-backup-";

namespace {
QByteArray randomHex() {
    return QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

// A name for a temporary file beside target: ".NAME" + the marker + 8 hex digits + ".tmp".
QByteArray tempNameFor(const QByteArray& dir, const QString& target) {
    return dir + "/." + QFile::encodeName(QFileInfo(target).fileName()) +
           ReplacingFile::tempMarker + randomHex() + ".tmp";
}

std::mutex backupFolderLock;
QString chosenBackupFolder;

const QByteArray recordEnd = QByteArrayLiteral(".record");
// Written after the backup is whole and on the disk: only then may the target be touched.
const QByteArray backupWhole = QByteArrayLiteral("whole");

// Where an in-place write stops itself (SIGSTOP), as a fraction of the new text, so that a test
// can kill a save at a chosen point of the real write; -1 (not set): nowhere.
double stopFraction() {
    static const double fraction = [] {
        bool ok = false;
        const double f = qEnvironmentVariable("WEBSUITE_STOP_IN_PLACE_AT").toDouble(&ok);
        return ok && f >= 0 && f <= 1 ? f : -1.0;
    }();
    return fraction;
}

int writeAll(int fd, QByteArrayView bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : EIO;
        done += w;
    }
    return 0;
}

// Copies the first size bytes of from over the start of to; 0 or the errno of the failure.
int copyOver(int from, int to, qint64 size, bool mayStop) {
    qint64 stopAt = mayStop && stopFraction() >= 0 ? qint64(stopFraction() * double(size)) : -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 at = 0;
    while (at < size) {
        if (stopAt >= 0 && at >= stopAt) {
            stopAt = -1;
            ::raise(SIGSTOP);
        }
        qint64 want = std::min<qint64>(buffer.size(), size - at);
        if (stopAt > at) want = std::min(want, stopAt - at);
        const ssize_t n = ::pread(from, buffer.data(), size_t(want), at);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return n < 0 ? errno : EIO;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buffer.constData() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return w < 0 ? errno : EIO;
            done += w;
        }
        at += n;
    }
    return 0;
}
}  // namespace

void setBackupFolder(const QString& dir) {
    std::lock_guard g(backupFolderLock);
    chosenBackupFolder = dir;
}

QString backupFolder() {
    {
        std::lock_guard g(backupFolderLock);
        if (!chosenBackupFolder.isEmpty()) return chosenBackupFolder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/backup");
}

// Links are resolved first, since a rename onto the link itself would replace the link and leave
// the file it points to unchanged.
ReplacingFile::ReplacingFile(const QString& target) : m_target(linkTarget(target)) {}

ReplacingFile::~ReplacingFile() { cancel(); }

Result<void> ReplacingFile::open() {
    const QByteArray target = encoded(m_target);
    struct stat st;
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (!exists && errno != ENOENT) return errorFor(errno, m_target);
    if (exists && S_ISDIR(st.st_mode)) return errorFor(EISDIR, m_target);
    if (exists && !writable(target, st)) return errorFor(EACCES, m_target);
    if (exists && !S_ISREG(st.st_mode)) {
        // A FIFO has no content to keep; without a reader it would block the open for good.
        m_way = Way::Direct;
        m_fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) return errorFor(errno, m_target);
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        return {};
    }
    const QString dir = QFileInfo(m_target).absolutePath();
    struct stat dst;
    const QByteArray dirName = encoded(dir);
    if (::stat(dirName.constData(), &dst) != 0) return errorFor(errno, m_target);
    const bool dirWritable = writable(dirName, dst);
    m_dirWritable = dirWritable;
    m_oldSize = exists ? qint64(st.st_size) : -1;
    m_way = exists && (st.st_nlink > 1 || !dirWritable) ? Way::InPlace : Way::Replace;
    if (!dirWritable && !exists) return errorFor(EACCES, m_target);
    if (auto opened = openTemp(dirWritable ? dir : QDir::tempPath()); !opened) return opened;
    if (exists && m_way == Way::Replace) {
        // The new file takes the old one's owner, group and permissions, or it is copied in
        // place where the owner cannot be given to it.
        struct stat mine;
        if (::fstat(m_fd, &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
            ::fchown(m_fd, st.st_uid, st.st_gid) != 0)
            m_way = Way::InPlace;
        else
            ::fchmod(m_fd, st.st_mode & 07777);
    }
    return {};
}

Result<void> ReplacingFile::openTemp(const QString& dir) {
    const QByteArray dirName = encoded(dir);
    removeStaleTemps(dirName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = tempNameFor(dirName, m_target);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temp = QFile::decodeName(name);
            return {};
        }
        if (errno != EEXIST) break;
    }
    return errorFor(errno, m_target);
}

Result<void> ReplacingFile::write(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errorFor(errno, m_target);
        }
        data += n;
        size -= n;
    }
    return {};
}

Result<void> ReplacingFile::copyFrom(int fd) {
    // In the kernel where it can; by reading and writing where it cannot.
    for (;;) {
        const ssize_t n = ::copy_file_range(fd, nullptr, m_fd, nullptr, 1 << 30, 0);
        if (n == 0) return {};
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
            errno != EBADF)
            return errorFor(errno, m_target);
        break;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return errorFor(errno, m_target);
        }
        if (auto written = write(buffer.constData(), n); !written) return written;
    }
}

Result<void> ReplacingFile::copyInPlace() {
    const QByteArray target = encoded(m_target);
    const int out = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
    struct stat old, now;
    if (out < 0 || ::fstat(out, &old) != 0 || ::fstat(m_fd, &now) != 0) {
        Failure failure = errorFor(errno, m_target);
        if (out >= 0) ::close(out);
        return failure;
    }
    // The old text is copied aside first, so that a write cut short can be undone now or, when
    // the program dies, at its next start. A file the user may not read has no text to keep.
    int backup = -1;
    if (const int in = ::open(target.constData(), O_RDONLY | O_CLOEXEC); in >= 0) {
        const Result<int> taken = takeBackup(in, old.st_size);
        ::close(in);
        if (!taken) {
            ::close(out);
            return taken.failure();
        }
        backup = *taken;
    }
    // Room for a longer text first, so that a full disk leaves the old text as it was.
    if (now.st_size > old.st_size &&
        ::fallocate(out, FALLOC_FL_KEEP_SIZE, old.st_size, now.st_size - old.st_size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        Failure failure = errorFor(errno, m_target);
        ::close(out);
        if (backup >= 0) ::close(backup);
        dropBackup();
        return failure;
    }
    int failed = copyOver(m_fd, out, now.st_size, true);
    if (!failed && ::ftruncate(out, now.st_size) != 0) failed = errno;
    if (!failed && backup >= 0 && ::fdatasync(out) != 0) failed = errno;
    bool restored = false;
    if (failed && backup >= 0)
        restored = copyOver(backup, out, old.st_size, false) == 0 &&
                   ::ftruncate(out, old.st_size) == 0 && ::fdatasync(out) == 0;
    if (::close(out) != 0 && !failed) failed = errno;
    if (backup >= 0) {
        ::close(backup);
        if (!failed || restored) {
            dropBackup();
        } else {
            // Left for the next start, which offers to put it back.
            ::close(m_recordFd);
            m_recordFd = -1;
        }
    }
    if (failed) return errorFor(failed, m_target);
    return {};
}

// Copies the first size bytes of in to a new backup and records it; gives the open backup.
Result<int> ReplacingFile::takeBackup(int in, qint64 size) {
    const QString folder = QDir(backupFolder()).absolutePath();
    if (!QDir().mkpath(folder)) return errorFor(EACCES, folder);
    const QByteArray records = encoded(folder);
    QList<QByteArray> places;
    if (m_dirWritable) places << encoded(QFileInfo(m_target).absolutePath());
    // Also where the copy does not fit beside the file: the program's folder may have room.
    if (!places.contains(records)) places << records;
    int failed = 0;
    for (const QByteArray& place : places) {
        const int fd = takeBackupIn(place, records, in, size, &failed);
        if (fd >= 0) return fd;
    }
    return errorFor(failed, m_target);
}

int ReplacingFile::takeBackupIn(const QByteArray& place, const QByteArray& records, int in,
                                qint64 size, int* failed) {
    const QByteArray name = QFile::encodeName(QFileInfo(m_target).fileName());
    *failed = EEXIST;
    for (int attempt = 0; attempt < 100 && *failed == EEXIST; ++attempt) {
        const QByteArray own = name + backupMarker + randomHex();
        const QByteArray backup = place + '/' + own, record = records + '/' + own + recordEnd;
        const int rfd = ::open(record.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (rfd < 0) {
            *failed = errno;
            continue;
        }
        // Held until the write ends: a start of the program meanwhile leaves the record alone.
        ::flock(rfd, LOCK_EX);
        *failed = writeAll(rfd, encoded(m_target) + '\0' + backup + '\0');
        if (!*failed && ::fdatasync(rfd) != 0) *failed = errno;
        const int bfd =
            *failed ? -1 : ::open(backup.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (bfd < 0) {
            if (!*failed) *failed = errno;
            ::close(rfd);
            ::unlink(record.constData());
            continue;
        }
        m_backup = backup;
        m_record = record;
        m_recordFd = rfd;
        *failed = copyOver(in, bfd, size, false);
        if (!*failed && ::fdatasync(bfd) != 0) *failed = errno;
        if (!*failed) *failed = writeAll(rfd, backupWhole);
        if (!*failed && ::fdatasync(rfd) != 0) *failed = errno;
        if (!*failed) return bfd;
        ::close(bfd);
        dropBackup();
        break;
    }
    return -1;
}

void ReplacingFile::dropBackup() {
    if (!m_backup.isEmpty()) ::unlink(m_backup.constData());
    if (!m_record.isEmpty()) ::unlink(m_record.constData());
    if (m_recordFd >= 0) ::close(m_recordFd);
    m_recordFd = -1;
    m_backup.clear();
    m_record.clear();
}

Result<void> ReplacingFile::commit() {
    if (m_fd < 0 || m_done) return errorFor(EBADF, m_target);
    Result<void> done;
    if (m_way == Way::InPlace) done = copyInPlace();
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && done) done = errorFor(errno, m_target);
    const QByteArray kept = done && m_way == Way::Replace ? keepOldFile() : QByteArray();
    if (done && m_way == Way::Replace &&
        ::rename(encoded(m_temp).constData(), encoded(m_target).constData()) != 0)
        done = errorFor(errno, m_target);
    if (!kept.isEmpty()) {
        if (done)
            std::thread([kept] { ::unlink(kept.constData()); }).detach();
        else
            ::unlink(kept.constData());
    }
    if (!done || m_way != Way::Replace) {
        cancel();
        return done;
    }
    m_done = true;
    return {};
}

// The rename that takes a large file's last name frees its blocks, which costs about as much as
// writing it: a second name, dropped in the background, keeps that out of the save. The name
// is a temporary file's, so one left by a crash goes with the stale temporary files. Empty
// when not worth it or the file system has no hard links.
QByteArray ReplacingFile::keepOldFile() const {
    constexpr qint64 kWorthFrom = 8 << 20;
    // The limit is 8 MiB; a new target has size -1 and so never gets a second name.
    if (m_oldSize < kWorthFrom) return {};
    const QByteArray dir = encoded(QFileInfo(m_temp).absolutePath());
    const QByteArray target = encoded(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = tempNameFor(dir, m_target);
        if (::link(target.constData(), name.constData()) == 0) return name;
        if (errno != EEXIST) break;
    }
    return {};
}

void ReplacingFile::cancel() {
    // After a successful rename m_done is set, so the destructor does nothing more.
    if (m_done) return;
    m_done = true;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty()) ::unlink(encoded(m_temp).constData());
}

QList<InterruptedWrite> interruptedWrites() {
    QList<InterruptedWrite> found;
    const QByteArray folder = encoded(QDir(backupFolder()).absolutePath());
    DIR* d = ::opendir(folder.constData());
    if (!d) return found;
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name.contains(ReplacingFile::backupMarker) && name.endsWith(recordEnd)) names << name;
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names) {
        const QByteArray record = folder + '/' + name;
        const int fd = ::open(record.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);  // its write is still running
            continue;
        }
        QByteArray content(4 * PATH_MAX + 16, Qt::Uninitialized);
        const ssize_t n = ::read(fd, content.data(), size_t(content.size()));
        content.truncate(std::max<ssize_t>(n, 0));
        const QList<QByteArray> fields = content.split('\0');
        const bool named = fields.size() == 3 && !fields[0].isEmpty() &&
                           fields[1].contains(ReplacingFile::backupMarker);
        struct stat st;
        if (named && fields[2] == backupWhole && ::stat(fields[1].constData(), &st) == 0) {
            found.append({QFile::decodeName(fields[0]), QFile::decodeName(fields[1]),
                          QFile::decodeName(record)});
        } else {
            // Killed before the backup was whole: the target was not touched yet.
            if (named) ::unlink(fields[1].constData());
            ::unlink(record.constData());
        }
        ::close(fd);
    }
    return found;
}

Result<void> restoreInterrupted(const InterruptedWrite& w) {
    const int in = ::open(encoded(w.backup).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (in < 0 || ::fstat(in, &st) != 0) {
        Failure failure = errorFor(errno, w.backup);
        if (in >= 0) ::close(in);
        return failure;
    }
    // In place, as the write it undoes: the target may still have other names or an owner
    // a new file could not get.
    const int out = ::open(encoded(w.target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    int failed = out < 0 ? errno : copyOver(in, out, st.st_size, false);
    if (!failed && ::ftruncate(out, st.st_size) != 0) failed = errno;
    if (!failed && ::fdatasync(out) != 0) failed = errno;
    if (out >= 0 && ::close(out) != 0 && !failed) failed = errno;
    ::close(in);
    if (failed) return errorFor(failed, w.target);
    discardInterrupted(w);
    return {};
}

void discardInterrupted(const InterruptedWrite& w) {
    ::unlink(encoded(w.backup).constData());
    ::unlink(encoded(w.record).constData());
}

Result<void> writeWhole(const QString& path, QByteArrayView content, bool appendCrLf) {
    ReplacingFile file(path);
    if (auto opened = file.open(); !opened) return opened;
    if (auto written = file.write(content); !written) return written;
    if (appendCrLf)
        if (auto written = file.write(crlf); !written) return written;
    return file.commit();
}

Result<void> writeLines(const QString& path, const QList<QByteArray>& lines) {
    QByteArray all;
    qsizetype size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    all.reserve(size);
    for (const auto& l : lines) {
        all += l;
        all += crlf;
    }
    return writeWhole(path, all, false);
}

Result<void> append(const QString& path, const QByteArray& content) {
    const QByteArray name = encoded(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errorFor(errno, path);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        Failure failure = errorFor(errno, path);
        ::close(fd);
        return failure;
    }
    const char* data = content.constData();
    qint64 left = content.size();
    int failed = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= n;
    }
    if (::close(fd) != 0 && !failed) failed = errno;
    if (failed) {
        // Half a record would run into the next one. The write's error is the one told, so a
        // failure to cut it back is not.
        [[maybe_unused]] const int cut = ::truncate(name.constData(), st.st_size);
        return errorFor(failed, path);
    }
    return {};
}

Result<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir()) return errorFor(EISDIR, path);
    if (!file.open(QIODevice::ReadOnly)) return errorFor(errno ? errno : ENOENT, path);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return errorFor(errno ? errno : EIO, path);
    return data;
}

QList<QByteArray> splitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    // Each line is copied, so the list does not depend on text staying alive.
    forEachLine(text, [&](QByteArrayView l) { lines.append(l.toByteArray()); });
    return lines;
}

Result<QList<QByteArray>> readLines(const QString& path) {
    auto data = readWhole(path);
    if (!data) return data.failure();
    return splitLines(*data);
}

// The first line of the form key=value decides. Exactly "False" means off and any other value,
// even an empty one, means on. An unreadable file or a missing key gives the fallback.
bool readChoice(const QString& path, QByteArrayView key, bool fallback) {
    const auto lines = readLines(path);
    if (!lines) return fallback;
    for (const QByteArray& line : *lines)
        if (line.size() > key.size() && line.startsWith(key) && line[key.size()] == '=')
            return line.mid(key.size() + 1) != "False";
    return fallback;
}

bool writeChoice(const QString& path, QByteArrayView key, bool on) {
    QList<QByteArray> lines = readLines(path).value_or(QList<QByteArray>{});
    lines.removeIf([&](const QByteArray& l) {
        return l.size() > key.size() && l.startsWith(key) && l[key.size()] == '=';
    });
    lines.append(key.toByteArray() + (on ? "=True" : "=False"));
    return writeLines(path, lines).ok();
}

struct WriteBehind::State {
    static constexpr qsizetype kBlock = 1 << 20;
    static constexpr int kBlocks = 4;
    ReplacingFile& file;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<QByteArray> blocks;
    std::deque<QByteArray*> free, full;
    QByteArray* filling = nullptr;
    bool failed = false, done = false;
    Failure error;
    std::thread writer;

    explicit State(ReplacingFile& f) : file(f), blocks(kBlocks) {
        for (QByteArray& b : blocks) {
            b.reserve(kBlock);
            free.push_back(&b);
        }
        filling = free.front();
        free.pop_front();
        try {
            writer = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // No thread: blocks are written as they fill, by the caller.
        }
    }
    // Writes b unless an earlier write failed, keeping the first failure. Called unlocked.
    void put(const QByteArray& b) {
        {
            std::lock_guard g(lock);
            if (failed) return;
        }
        Result<void> written = file.write(b.constData(), b.size());
        if (written) return;
        std::lock_guard g(lock);
        if (!failed) failed = true, error = written.failure();
    }
    void run() {
        std::unique_lock g(lock);
        for (;;) {
            changed.wait(g, [&] { return done || !full.empty(); });
            if (full.empty()) return;
            QByteArray* b = full.front();
            full.pop_front();
            g.unlock();
            put(*b);
            g.lock();
            b->resize(0);
            free.push_back(b);
            changed.notify_all();
        }
    }
    // Hands the filled block over and takes an empty one.
    bool pass() {
        if (!writer.joinable()) {
            put(*filling);
            filling->resize(0);
            std::lock_guard g(lock);
            return !failed;
        }
        std::unique_lock g(lock);
        full.push_back(filling);
        changed.notify_all();
        changed.wait(g, [&] { return !free.empty(); });
        filling = free.front();
        free.pop_front();
        return !failed;
    }
    void stop() {
        if (!writer.joinable()) return;
        {
            std::lock_guard g(lock);
            done = true;
            changed.notify_all();
        }
        writer.join();
    }
};

WriteBehind::WriteBehind(ReplacingFile& file) : m(std::make_unique<State>(file)) {}

WriteBehind::~WriteBehind() { abandon(); }

void WriteBehind::abandon() {
    {
        std::lock_guard g(m->lock);
        m->failed = true;  // the rest is not wanted
    }
    m->stop();
}

bool WriteBehind::write(const char* data, qint64 size) {
    while (size > 0) {
        {
            std::lock_guard g(m->lock);
            if (m->failed) return false;
        }
        const qint64 room = State::kBlock - m->filling->size();
        const qint64 n = std::min(room, size);
        m->filling->append(data, n);
        data += n, size -= n;
        if (m->filling->size() == State::kBlock && !m->pass()) return false;
    }
    std::lock_guard g(m->lock);
    return !m->failed;
}

bool WriteBehind::finish() {
    if (!m->filling->isEmpty()) m->pass();
    m->stop();
    return !m->failed;
}

Failure WriteBehind::error() const {
    std::lock_guard g(m->lock);
    return m->error;
}

}  // namespace textfiles
