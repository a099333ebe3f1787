#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "directory_cache.h"
#include "drive_list.h"
#include "remote_drive.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class RemoteDrive;
class RemoteNameList;
class QStatusBar;
class QWidget;
class Transfers;
class WorkingDir;
struct ComponentError;
struct RemoteDriveTable;

// What the open, save and upload dialogs share for choosing a drive and walking the
// directories of a remote drive. It creates the shared controls (the dialog lays them out)
// and runs the shared routines on them; the dialog hands over its own OK and refresh buttons
// and panes, any of which may be missing. Everything it asks of a server goes through the
// chosen drive's RemoteDrive.
class RemoteBrowser : public QObject {
    Q_OBJECT
  public:
    // The controls are created as children of `parent`. The references must outlive this.
    RemoteBrowser(DialogKind kind, RemoteDriveTable& drives, const QStringList& localdrives,
                  const WorkingDir& dir, Transfers& transfers, QWidget* parent);
    ~RemoteBrowser() override;

    DialogKind kind() const { return m_kind; }
    // The remote lists in the small fixed-pitch font of the open and upload dialogs.
    void useFixedPitchLists();

    // Shared controls. Choosing an entry of `drive` runs SelectDrive and a double-click in
    // `ftpdirlist` runs EnterDirectory.
    QComboBox* drive;
    QStringList address;    // the hidden list beside `drive`
    QCheckBox* nocache;     // "Never use directory cache"
    QLineEdit* remotepath;  // editable in the open dialog, a read-only label elsewhere
    RemoteNameList* ftpdirlist;
    RemoteNameList* ftplist;
    QStatusBar* statusbar;  // its first panel is `status`
    QLabel* status;

    // The dialog's controls that the routines enable, disable, show and hide.
    QAbstractButton* okButton = nullptr;
    QAbstractButton* refreshButton = nullptr;
    QWidget* localPane = nullptr;
    QWidget* remotePane = nullptr;
    QWidget* urlPane = nullptr;

    // A change to the server that the next directory read from the server makes before it
    // lists (a read from the cache makes none).
    struct PendingAction {
        enum Kind { None, DeleteFile, RenameFile, MakeDirectory, RemoveDirectory };
        Kind kind = None;
        QString name;     // the file or directory it works on
        QString newName;  // a rename's new name
        bool operator==(const PendingAction&) const = default;
    };
    const PendingAction& pendingAction() const { return m_pending; }
    void setPendingAction(const PendingAction& action) { m_pending = action; }

    // The drive of the last remote choice (null before one, or when it got nowhere) and the
    // log-on it uses.
    RemoteDrive* remoteDrive() const { return m_drive; }
    std::optional<RemoteDrive::Site> logon() const;

    // Fills `drive` and `address` from the local drives and the drive table.
    void BuildDriveList();
    // The drive table changed since BuildDriveList: the dialog should be built again.
    bool driveListOutOfDate() const;

    // Runs when an entry of `drive` is chosen.
    void SelectDrive();

    enum class ReadResult { FromCache, FromServer, LogonFailed, ListingFailed, Busy };
    // Fills the lists for path on the current remote drive; "" is the log-on directory.
    ReadResult ReadRemoteDirectory(const QString& path);
    // Runs on a double-click in the directory list, on its selected entry.
    void EnterDirectory();
    // The open dialog's "<< Refresh" (and its file actions): asks whether to take the cache
    // when the path field was changed.
    void RefreshDirectory();
    // The save dialog's "Refresh": always from the server.
    void RefreshFromServer();

    // The file actions of the remote file list (on its selected file) and the directory
    // actions of the directory list (the latter on its selected entry): each asks, sets the
    // pending action and refreshes.
    void DeleteFile();
    void RenameFile();
    void MakeDirectory();
    void RemoveDirectory();
    // Pops the file actions up on a right-button release over the file list, the directory
    // actions over the directory list (the open dialog).
    void offerFileActions();
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* directoryMenu() const { return m_dirMenu; }

    QString path() const;
    void setPath(const QString& path);
    QString statusText() const;
    void setStatus(const QString& text);

    // The chosen entry, its kind, its letters (before the first ":") and its table index.
    QString chosenEntry() const;
    EntryKind chosenKind() const;
    QString chosenLetters() const;
    int chosenDriveIndex() const;
    // A directory read from the server is running.
    bool reading() const { return m_reading; }

    // The message shown when a log-on, listing or site file write fails.
    static QString M1(int number, const QString& description);

    // The listing the lists show (as last read).
    const DirectoryListing& listing() const { return m_listing; }

  signals:
    void statusChanged(const QString& text);
    // A local drive was chosen: the dialog's local lists go to this root (empty for a letter
    // without one).
    void localDriveChosen(const QString& root);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setOk(bool on);
    void setRefresh(bool on);
    void showPane(QWidget* pane);
    void fillLists();
    QString cacheFile(const QString& path) const;
    ReadResult readFromServer(QString path);
    // Makes the pending change in dir; false when the server refused the directory.
    bool runPendingAction(const QString& dir);
    void refreshWith(const PendingAction& action);

    DialogKind m_kind;
    RemoteDriveTable& m_drives;
    const QStringList& m_localdrives;
    const WorkingDir& m_dir;
    Transfers& m_transfers;
    DirectoryListing m_listing;
    PendingAction m_pending;
    RemoteDrive* m_drive = nullptr;
    QString m_serverPath;  // where the last read from the server listed
    QMenu* m_fileMenu = nullptr;
    QMenu* m_dirMenu = nullptr;
    QAction* m_removeDirAction = nullptr;
    bool m_reading = false;
    bool m_selecting = false;
    int m_builtGeneration = -1;
};
