#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class WorkingDir;

// One remote directory as the dialogs show it: its path as the server names it, the
// directory list (".." first) and the file list, both in the order the server sent them.
// Names are the server's bytes; only the list boxes turn them into text.
struct DirectoryListing {
    QString path;
    QList<QByteArray> dirs;
    QList<QByteArray> files;

    // Empties both lists and puts ".." in the directory list.
    void start();
    // One DirList entry.
    void add(QByteArrayView line);
    // A NODIR.VANTO among the files hides itself and every subdirectory. True when it did.
    bool applyNoDirMarker();
};

// True for NODIR.VANTO in any case.
bool isNoDirMarker(QByteArrayView name);

// The path with every "/", "." and "\" removed.
QString CacheKey(const QString& path);
// letters + CacheKey(path) + ".cache"
QString cacheFileName(const QString& letters, const QString& path);
// The file in the cache directory of the working directory.
QString cacheFilePath(const WorkingDir& dir, const QString& letters, const QString& path);
// The same directory when compared without a trailing "/".
bool sameDirectory(const QString& a, const QString& b);

// The file's content: the path, "DIR" + each directory, each file, each line ended by CR LF.
QByteArray cacheContent(const DirectoryListing& listing);
// A listing can be cached when reading it back gives it again: no file name may begin with
// "DIR" (it would come back as a directory) and the path must be one line.
bool cacheable(const DirectoryListing& listing);
// Writes the cache file. A listing that cannot be cached, or a failed write, removes the old
// file instead, so it never shows an out-of-date listing.
bool writeCacheFile(const QString& file, const DirectoryListing& listing);
// The cached listing when the file exists and its first line names `wanted`; nothing else.
// CacheKey folds several paths into one file name, so the first line decides.
std::optional<DirectoryListing> readCacheFile(const QString& file, const QString& wanted);
// The same from the file's lines.
std::optional<DirectoryListing> parseCacheLines(const QList<QByteArray>& lines,
                                                const QString& wanted);

// Removes the cache files of the drives with these letters (their letters move to other
// drives when a drive before them is deleted).
void removeDriveCaches(const WorkingDir& dir, const QStringList& letters);
