#pragma once

#include <QDialog>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "saving.h"

class ChildForm;
class QLabel;
class QLineEdit;
class QPushButton;
class Documents;
class RemoteBrowser;
class RemoteDriveTable;
class Session;
class Transfers;
class WorkingDir;

// The directories of one local directory: ".." (except at a root) and the subdirectories.
// A double-click or Enter goes into the selected one.
class LocalDirList : public QListWidget {
    Q_OBJECT
  public:
    explicit LocalDirList(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    // An empty path lists nothing (a drive letter without a root).
    void setPath(const QString& path);
    void enter(const QString& name);

  signals:
    void pathChanged(const QString& path);

  private:
    QString m_path;
};

// What the Save Document dialog works with: the drives it lists and the local ones, the
// working directory (listing cache), the transfers its browser uses, the documents and the
// saving that writes the active one.
struct SaveDialogParts {
    RemoteDriveTable& drives;
    const QStringList& localdrives;
    const WorkingDir& dir;
    Transfers& transfers;
    Documents& documents;
    Saving& saving;
};

// The parts as the session holds them.
SaveDialogParts saveDialogParts(Session& session);

// The "Save Document" dialog: saves the active document under a new name in a local directory
// or in a directory of a remote drive, and gives the document its new location.
class SaveDocumentDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SaveDocumentDialog(const SaveDialogParts& parts, QWidget* parent = nullptr);
    ~SaveDocumentDialog() override;

    RemoteBrowser* browser;
    QWidget* localPane;
    QWidget* remotePane;
    QPushButton* refresh;  // "Refresh": always from the server
    QLineEdit* remotefilename;
    LocalDirList* dirlist;
    QLineEdit* savefilename;
    QLabel* savein;  // "Save in " + directory + " as: "
    QPushButton* ok;
    QPushButton* cancel;

    // What the buttons run.
    void OK();
    void Cancel();

    // Called each time before the dialog is shown: the drive chosen earlier is made the FTP
    // component's site again, since other transfers may have moved it elsewhere meanwhile.
    void prepare();
    // The drive table changed since the dialog was built.
    bool outOfDate() const;

  protected:
    void reject() override;

  private:
    // The site, user and password a remote drive choice logged on with.
    struct Logon {
        int drive = -1;
        QString host, user, password;
    };

    bool remoteShown() const;
    void saveLocal(ChildForm* form);
    void saveRemote(ChildForm* form);
    void noteStatus(const QString& text);
    void driveChosen();
    void updateSaveIn();

    SaveDialogParts m_parts;
    std::optional<Logon> m_logon;
    bool m_logonNoted = false;
    bool m_busy = false;
};

// The File menu's way to the dialog: sets the saving's Save Document hook. The dialog is built
// on first use, only hidden afterwards, and built again once the drive table changed.
class SaveDialogCommand : public QObject, public SaveAsDialog {
    Q_OBJECT
  public:
    explicit SaveDialogCommand(Session& session);
    ~SaveDialogCommand() override;

    // The dialog as it would show now (built when needed).
    SaveDocumentDialog* dialog();
    // Shows the dialog modally for the active document under this title.
    void show(const QString& title) override;

  private:
    Session& m_session;
    QPointer<SaveDocumentDialog> m_dialog;
};

// Installs the dialog on the session once; later calls return the installed one.
SaveDialogCommand* installSaveDialog(Session& session);
