/*
 * Snapshots a file's existence, size and time, and words the overwrite question from two
 * snapshots; the path overload splits the path and hands over to the name-and-place one.
 */
#include "file_stamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

FileStamp FileStamp::of(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    FileStamp stamp;
    stamp.exists = info.exists();
    // A missing file keeps the default size and time, so two stamps of missing files compare
    // equal.
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

namespace {
QString whenText(const FileStamp& stamp) {
    if (!stamp.exists) return QCoreApplication::translate("FileStamp", "no such file");
    return stamp.modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
}  // namespace

QString changedFileQuestion(const QString& path, const FileStamp& then, const FileStamp& now) {
    const QFileInfo info(path);
    return changedFileQuestion(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), then,
                               now);
}

QString changedFileQuestion(const QString& name, const QString& place, const FileStamp& then,
                            const FileStamp& now) {
    return QCoreApplication::translate(
               "FileStamp",
               "The file %1 in %2 has been changed by someone else since it was opened here."
               "\r\n\r\nThen: %3\r\nNow: %4\r\n\r\nOverwrite it with this document?")
        .arg(name, place, whenText(then), whenText(now));
}
