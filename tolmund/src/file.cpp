/*
 * Wraps one QFile opened without buffering and turns each failed call into a Failure made from
 * errno and the path last given to Open. A null m_file means closed: Read and Write then fail with
 * EBADF, while Close succeeds and Abort does nothing.
 */
#include "file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

CFile::CFile() = default;

CFile::~CFile() { Abort(); }

bool CFile::IsOpen() const { return m_file && m_file->isOpen(); }

Failure CFile::failure(int sysErrno) const { return textfiles::errorFor(sysErrno, m_strFilePath); }

Result<void> CFile::Open(const QString& path, unsigned flags) {
    // A file still open from an earlier call is closed here, and its errors are dropped.
    Abort();
    m_strFilePath = path;
    if (path.isEmpty()) return failure(ENOENT);
    if (QFileInfo(path).isDir()) return failure(EISDIR);
    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    if (flags & modeRead) mode |= QIODevice::ReadOnly;
    if (flags & modeWrite) mode |= QIODevice::WriteOnly;
    if (flags & modeCreate) mode |= QIODevice::Truncate;
    auto file = std::make_unique<QFile>(path);
    // Cleared so that a stale errno is not reported; the fallback code serves when QFile fails
    // without setting it.
    errno = 0;
    if (!file->open(mode)) return failure(errno ? errno : ENOENT);
    m_file = std::move(file);
    return {};
}

Result<qint64> CFile::Read(char* buffer, qint64 count) {
    if (!m_file) return failure(EBADF);
    errno = 0;
    qint64 n = m_file->read(buffer, count);
    if (n < 0) return failure(errno ? errno : EIO);
    return n;
}

Result<void> CFile::Write(const char* buffer, qint64 count) {
    if (!m_file) return failure(EBADF);
    errno = 0;
    if (m_file->write(buffer, count) != count) return failure(errno ? errno : ENOSPC);
    return {};
}

Result<void> CFile::Close() {
    if (!m_file) return {};
    // Moved out first, so the object counts as closed even when a failure is returned.
    std::unique_ptr<QFile> file = std::move(m_file);
    errno = 0;
    // Read before close(), which can reset the error of an earlier write.
    bool ok = file->error() == QFileDevice::NoError;
    file->close();
    if (!ok || file->error() != QFileDevice::NoError) return failure(errno ? errno : EIO);
    return {};
}

void CFile::Abort() {
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}
