#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

class WorkingDir;

// Names in one block of bytes with where each ends: a directory of a million entries costs
// little more than its names, where a byte array per name costs several times that. Copies
// share the data until one of them changes.
class NameList {
  public:
    NameList() = default;
    NameList(std::initializer_list<QByteArrayView> names);
    QList<QByteArray> toList() const;

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    QByteArrayView at(qsizetype i) const {
        const qsizetype from = i == 0 ? 0 : m_ends.at(i - 1);
        return QByteArrayView(m_bytes.constData() + from, m_ends.at(i) - from);
    }
    void append(QByteArrayView name) {
        m_bytes.append(name);
        m_ends.append(m_bytes.size());
    }
    void clear() {
        m_bytes.clear();
        m_ends.clear();
    }
    // The index of the first name equal to `name`, or -1.
    qsizetype indexOf(QByteArrayView name) const;
    // Drops the names the predicate holds for; true when it dropped any.
    bool removeIf(const std::function<bool(QByteArrayView)>& drop);

    friend bool operator==(const NameList& a, const NameList& b) {
        return a.m_ends == b.m_ends && a.m_bytes == b.m_bytes;
    }

  private:
    QByteArray m_bytes;
    QList<qsizetype> m_ends;
};

// One remote directory as the dialogs show it: its path as the server names it, the
// directory list (".." first) and the file list, both in the order the server sent them.
// Names are the server's bytes; only the list boxes turn them into text.
struct DirectoryListing {
    QString path;
    NameList dirs;
    NameList files;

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
std::optional<DirectoryListing> parseCacheContent(QByteArrayView content, const QString& wanted);

// Removes every cached listing of the directory path, whichever drive read it: a change made
// there (an upload, a rename, a delete) would not show in it.
void forgetCachedDirectory(const WorkingDir& dir, const QString& path);

// Removes the cache files of the drives with these letters (their letters move to other
// drives when a drive before them is deleted).
void removeDriveCaches(const WorkingDir& dir, const QStringList& letters);
