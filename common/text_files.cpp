#include "text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

bool writeWhole(const QString& path, const QByteArray& content, bool appendCrLf,
                FileError* error) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, errorFor(errno ? errno : EACCES, path));
        return false;
    }
    bool ok = file.write(content) == content.size();
    if (ok && appendCrLf) ok = file.write(crlf) == crlf.size();
    if (!ok) {
        int e = errno ? errno : ENOSPC;
        file.cancelWriting();
        setError(error, errorFor(e, path));
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        setError(error, errorFor(errno ? errno : ENOSPC, path));
        return false;
    }
    return true;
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
