#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "component_error.h"
#include "working_dir.h"

class RemoteDrive;

// One local file and where it goes.
struct UploadJob {
    QString local;
    QString remoteDir;
    QString name;   // its name there
    QString shown;  // how the summary names it: its path from the chosen folder
    bool text = false;
    qint64 size = 0;
    bool onServer = false;  // a file of that name is there already
    bool send = true;       // false: the user kept the server's file
};

// A file that was not sent, and why; detail holds the server's words where it said why.
struct UploadMiss {
    enum Why {
        Gone,              // the local file no longer exists
        FolderThere,       // a folder of that name is on the server
        FileThere,         // a file is where the folder would go
        UnreadableFolder,  // the local folder cannot be read
        FolderLink,        // a link to a folder is not followed
        NotRegular,        // not a regular file
        SameName,          // another chosen file or folder goes to the same name
        Kept,              // the user kept the server's file
        Cancelled,         // detail: what became of the server's file, if it was begun
        FolderNotMade,     // detail: the folder (as shown) and the server's words
        Failed,            // detail: the server's words and what became of its file
    };
    QString shown;
    Why why = Failed;
    QString detail = {};
};

// What a run did.
struct UploadSummary {
    QStringList sent;
    QList<UploadMiss> skipped;
    QList<UploadMiss> failed;
    bool cancelled = false;
};

// Progress of a run: files and bytes done of all.
struct UploadCount {
    int files = 0, filesTotal = 0;
    qint64 bytes = 0, bytesTotal = 0;
};

// Sends chosen local files and whole folders into a folder of a remote drive: folders
// recursively, making the server's folders as needed, each file through the drive's scratch
// name and rename. Chosen files go in the given mode, the files inside folders as exact
// bytes. One failing file does not stop the others.
class SelectionUpload {
  public:
    SelectionUpload(RemoteDrive& drive, const WorkingDir& dir, const QString& remoteDir);

    // Walks the chosen paths and the server's folders they go to; the error of the server's
    // folder when it cannot be listed, or the cancel's when cancelled says so meanwhile.
    std::optional<ComponentError> plan(const QStringList& chosen, bool textForFiles,
                                       const std::function<bool()>& cancelled = {});
    // The files to send; the caller clears `send` of those the user keeps.
    QList<UploadJob>& jobs() { return m_jobs; }

    // Sends what the plan holds; stops at a cancel (cancelled is also asked between files).
    UploadSummary run(const std::function<bool()>& cancelled);
    // While run() works (events are processed during its calls).
    UploadCount count() const;

  private:
    struct Listed {
        QSet<QByteArray> files, folders;
    };
    std::optional<ComponentError> listed(const QString& dir, Listed* names);
    bool stopped() const { return m_cancel.has_value(); }
    void walk(const QString& localDir, const QString& remoteParent, const QString& name,
              const QString& shown, const Listed& parent);

    struct NewFolder {
        QString parent, name, shown;
    };

    RemoteDrive& m_drive;
    WorkingDir m_dir;
    QString m_remoteDir;
    QList<UploadJob> m_jobs;
    QList<NewFolder> m_folders;  // parents first
    QList<UploadMiss> m_planFailed, m_planSkipped;
    QSet<QString> m_targets;
    std::function<bool()> m_cancelled;
    std::optional<ComponentError> m_cancel;  // the plan's walk was cancelled  // the server paths
                                             // the chosen files and folders go to
    int m_filesDone = 0;
    qint64 m_bytesDone = 0;
    bool m_running = false;
};

// rel under the server folder dir ("/" has no second slash).
QString remotePathJoin(const QString& dir, const QString& name);

// The last local and server folder Upload Binary File used, per drive, kept in the working
// file uploads.zvn (four lines a drive: site, user, local folder, server folder; the latest
// first).
class UploadFolders {
  public:
    explicit UploadFolders(const WorkingDir& dir);
    struct Entry {
        QString site, user, local, remote;
    };
    std::optional<Entry> find(const QString& site, const QString& user) const;
    // The local folder of the latest upload to any drive; empty when none.
    QString lastLocal() const;
    // Keeps these as the drive's latest; false when the file cannot be written.
    bool remember(const Entry& e);

  private:
    QString m_file;
    QList<Entry> m_entries;
};
