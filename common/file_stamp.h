#pragma once

#include <QDateTime>
#include <QString>

// What a document's file looked like when it was last read or written here, so that a save
// can tell whether someone else has changed it since.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;

    // The file as it is now.
    static FileStamp of(const QString& path);

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified;
    }
};

// The question asked before a save writes over a file that changed: it names the file, the
// directory it lives in and its time then and now.
QString changedFileQuestion(const QString& path, const FileStamp& then, const FileStamp& now);
// The same for a file that lives elsewhere (a directory on a server): place as it is shown.
QString changedFileQuestion(const QString& name, const QString& place, const FileStamp& then,
                            const FileStamp& now);
