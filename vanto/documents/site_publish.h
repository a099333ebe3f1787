#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class WorkingDir;
struct RemoteDriveTable;

// One site the user publishes: a local folder mirrored into a folder of a mapped drive. The
// drive is named by its site address and user name, so it stays the same drive when drives
// before it are deleted; its stored password is used.
struct PublishSite {
    QString name;
    QString localFolder;
    QString driveSite;
    QString driveUser;
    QString remoteFolder;
    QStringList leaveOut = defaultLeaveOut();
    int connections = 4;

    static constexpr int MaxConnections = 4;
    // Version control folders, editors' and systems' leftovers, and the suite's own scratch
    // and temporary names (an upload's part file, an old page moved aside, a save's temporary).
    static QStringList defaultLeaveOut();
};

// publish.zvn of the working directory: one block per site, "[site]" and then "key=value"
// lines (one "leave-out=" line per pattern). Unknown keys are skipped, so a later version's
// file still reads.
struct PublishSites {
    QList<PublishSite> sites;

    static QString filePath(const WorkingDir& dir);
    // False (and no sites) when the file cannot be read; a missing file is no sites.
    bool read(const WorkingDir& dir);
    bool write(const WorkingDir& dir, QString* error = nullptr) const;
    void parse(const QList<QByteArray>& lines);
    QList<QByteArray> lines() const;
};

// A name matches a pattern with "*" and "?" (case-sensitive: the servers' names are).
bool leftOut(QByteArrayView name, const QStringList& patterns);

// What is known of one file on one side: size and modification time in seconds since the
// epoch (UTC), -1 where unknown.
struct FileSide {
    qint64 size = -1;
    qint64 time = -1;
    bool known() const { return size >= 0; }
    friend bool operator==(const FileSide&, const FileSide&) = default;
};

// For every file published or downloaded, both sides as they were right after. Paths are
// relative, "/"-separated, in the bytes of the names.
class SiteState {
  public:
    struct Entry {
        FileSide local, remote;
    };
    QHash<QByteArray, Entry> entries;

    // The site's file under "publish" in the working directory.
    static QString filePath(const WorkingDir& dir, const QString& siteName);
    bool read(const QString& path);
    bool write(const QString& path, QString* error = nullptr) const;
};

// One file of a site as a compare found it.
struct SiteFile {
    enum State { NewHere, NewThere, ChangedHere, ChangedThere, ChangedBoth, Same };
    QByteArray path;
    State state = Same;
    FileSide local, remote;
    // Without a record the state was judged by size and time alone.
    bool guessed = false;
    // Ticked for the next Upload, Download or Mirror.
    bool include = false;
};

// "new here", ...: the words the table shows.
QString stateWords(SiteFile::State state);
// Ticked by default: every state with one thing to do; never a conflict.
bool includedByDefault(SiteFile::State state);

// The listings' times may keep only minutes, so two times this close are one time.
constexpr qint64 TimeToleranceSeconds = 60;

// The state of one file from both sides and the record. Without a record: sizes equal and the
// server's time not older than the local one (within the tolerance) is the same file, the
// local file newer is changed here, otherwise changed there.
SiteFile::State judge(const FileSide& local, const FileSide& remote,
                      const std::optional<SiteState::Entry>& record, bool* guessed = nullptr);

// The files under a local folder, by relative path, the leave-out patterns applied to every
// name on the way (a folder left out hides all below it). Names are the file system's bytes.
QHash<QByteArray, FileSide> listLocalTree(const QString& folder, const QStringList& leaveOut,
                                          QString* error = nullptr);

// Every file of both trees with its state, sorted by path.
QList<SiteFile> compareTrees(const QHash<QByteArray, FileSide>& local,
                             const QHash<QByteArray, FileSide>& remote, const SiteState& state);

// The local path of a relative path (bytes) under folder.
QByteArray localPathBytes(const QString& folder, const QByteArray& rel);
