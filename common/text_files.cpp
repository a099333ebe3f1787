#include "text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace textfiles {

namespace {
void setError(FileError* error, FileError e) {
    if (error) *error = std::move(e);
}
}  // namespace

FileError errorFor(int sysErrno, const QString& path) {
    switch (sysErrno) {
        case ENOENT: {
            QFileInfo dir(QFileInfo(path).absolutePath());
            if (!path.isEmpty() && !dir.exists()) return {76, QStringLiteral("Path not found")};
            return {53, QStringLiteral("File not found")};
        }
        case ENOTDIR: return {76, QStringLiteral("Path not found")};
        case EACCES:
        case EPERM:
        case EROFS: return {70, QStringLiteral("Permission denied")};
        case ENOSPC:
        case EDQUOT: return {61, QStringLiteral("Disk full")};
        case EISDIR: return {75, QStringLiteral("Path/File access error")};
        case EMFILE:
        case ENFILE: return {67, QStringLiteral("Too many files")};
        case EIO: return {57, QStringLiteral("Device I/O error")};
        case ENAMETOOLONG:
        case EINVAL: return {52, QStringLiteral("Bad file name or number")};
        default:
            return {75, QStringLiteral("Path/File access error (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(sysErrno)))};
    }
}

ReplacingFile::ReplacingFile(const QString& target) : m_target(target) {
    // Write through a link to the file it names, as an editor is expected to.
    QFileInfo info(target);
    if (info.isSymLink()) {
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty()) m_target = resolved;
    }
}

ReplacingFile::~ReplacingFile() { cancel(); }

bool ReplacingFile::open(FileError* error) {
    const QFileInfo info(m_target);
    if (info.isDir()) {
        setError(error, errorFor(EISDIR, m_target));
        return false;
    }
    const QByteArray base = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                              info.fileName() + QStringLiteral(".tmp"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = base + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temp = QFile::decodeName(name);
            struct stat st;
            // A replaced file keeps its permissions.
            if (::stat(QFile::encodeName(m_target).constData(), &st) == 0)
                ::fchmod(m_fd, st.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) break;
    }
    setError(error, errorFor(errno, m_target));
    return false;
}

bool ReplacingFile::write(const char* data, qint64 size, FileError* error) {
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, errorFor(errno, m_target));
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool ReplacingFile::copyFrom(int fd, FileError* error) {
    // In the kernel where it can; by reading and writing where it cannot.
    for (;;) {
        const ssize_t n = ::copy_file_range(fd, nullptr, m_fd, nullptr, 1 << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            setError(error, errorFor(errno, m_target));
            return false;
        }
        break;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, errorFor(errno, m_target));
            return false;
        }
        if (!write(buffer.constData(), n, error)) return false;
    }
}

bool ReplacingFile::commit(FileError* error) {
    if (m_fd < 0) {
        setError(error, errorFor(EBADF, m_target));
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        setError(error, errorFor(errno, m_target));
        cancel();
        return false;
    }
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        setError(error, errorFor(errno, m_target));
        cancel();
        return false;
    }
    m_done = true;
    return true;
}

void ReplacingFile::cancel() {
    if (m_done) return;
    m_done = true;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty()) ::unlink(QFile::encodeName(m_temp).constData());
}

bool writeWhole(const QString& path, QByteArrayView content, bool appendCrLf,
                FileError* error) {
    ReplacingFile file(path);
    if (!file.open(error)) return false;
    if (!file.write(content, error)) return false;
    if (appendCrLf && !file.write(crlf, error)) return false;
    return file.commit(error);
}

bool writeLines(const QString& path, const QList<QByteArray>& lines, FileError* error) {
    QByteArray all;
    qsizetype size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    all.reserve(size);
    for (const auto& l : lines) {
        all += l;
        all += crlf;
    }
    return writeWhole(path, all, false, error);
}

bool append(const QString& path, const QByteArray& content, FileError* error) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, errorFor(errno ? errno : EACCES, path));
        return false;
    }
    if (file.write(content) != content.size() || !file.flush()) {
        setError(error, errorFor(errno ? errno : ENOSPC, path));
        return false;
    }
    return true;
}

std::optional<QByteArray> readWhole(const QString& path, FileError* error) {
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir()) {
        setError(error, errorFor(EISDIR, path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, errorFor(errno ? errno : ENOENT, path));
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, errorFor(errno ? errno : EIO, path));
        return std::nullopt;
    }
    return data;
}

QList<QByteArray> splitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    const char* d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == '\r' || d[i] == '\n') {
            lines.append(text.mid(start, i - start));
            if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

std::optional<QList<QByteArray>> readLines(const QString& path, FileError* error) {
    auto data = readWhole(path, error);
    if (!data) return std::nullopt;
    return splitLines(*data);
}

}  // namespace textfiles
