#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class ChildForm;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class RemoteBrowser;
class Session;

// Opens a local file with the program the desktop associates with it: "" when the request
// was made, otherwise why it failed.
using AssociatedOpener = std::function<QString(const QString& path, const QString& workingDir)>;
// Replaces the desktop request (tests); an empty function goes back to the desktop.
void setAssociatedOpener(AssociatedOpener opener);
QString openWithAssociatedProgram(const QString& path, const QString& workingDir);

// The address the HTTP component is given for what the user typed: as typed when it starts
// with a scheme ("http://", "https://", any case), else with "http://" in front.
QString urlToRetrieve(const QString& typed);
// What status panel 3 shows of a URL: up to 20 characters, then "...".
QString shortUrl(const QString& typed);
// Every LF that does not follow a CR becomes CR LF.
QByteArray crlfLines(const QByteArray& text);
// The name a downloaded file gets in the temporary directory: the last element of the
// server's name, so it never reaches outside. Empty when that element is "", "." or "..".
QString tempFileName(const QString& remoteName);

// The "Open Document" dialog: a drive combo over local, remote and URL panes. Built once and
// hidden by OK and Cancel, so its choices stay until the drive table changes.
class openform : public QDialog {
    Q_OBJECT
  public:
    explicit openform(Session& session);
    ~openform() override;

    Session& session() const { return m_session; }
    RemoteBrowser* browser;  // drive, address, nocache, remotepath, ftpdirlist, ftplist, status

    QGroupBox* localPane;   // "2. Pick File" for a local drive
    QListWidget* dirlist;   // directories of the local directory, ".." first
    QLabel* dirpath;        // the local directory
    QListWidget* filelist;  // its files that match the pattern
    QComboBox* patternlist;
    QSlider* slider;        // shares the height between dirlist and filelist
    QGroupBox* remotePane;  // "2. Pick File" for a remote drive
    QPushButton* refresh;   // "<< Refresh"
    QGroupBox* urlPane;     // "2. Enter URL"
    QComboBox* url;
    QRadioButton* ascii;
    QRadioButton* binary;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QCheckBox* openall;
    QMenu* filemenu;  // "Rename File", "Delete File"
    QAction* renameAction;
    QAction* deleteAction;
    QMenu* dirmenu;  // "Make Directory", "Remove Directory"
    QAction* makeDirAction;
    QAction* removeDirAction;

    void OKClick();
    void CancelClick();
    // The file actions of the remote file list, on its selected file.
    void DeleteFile();
    void RenameFile();
    // The directory actions of the remote directory list (the latter on its selected entry).
    void MakeDirectory();
    void RemoveDirectory();
    // The double-click on the path field: make it the drive's default directory.
    void SetDefaultDirectory();

    // The local directory the lists show; setting it refreshes both lists.
    QString localDirectory() const { return m_localDir; }
    void setLocalDirectory(const QString& path);
    // The chosen drive entry up to and including its first ":" (E:).
    QString chosenDrive() const;
    // The FTP log-on data of the remote drive last chosen here (the save dialog and the
    // overlays change the shared component meanwhile); false when none was chosen.
    bool applyLogon() const;
    // An operation of this dialog is running (it must not be discarded now).
    bool busy() const;

    // The heights in twips for a slider position: directory list, file list.
    static std::pair<int, int> paneHeights(int position);

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend ChildForm* OpenRemoteText(const QString& file, const QString& path, openform& dialog);
    // Counts a running operation for busy().
    struct Busy {
        openform& f;
        explicit Busy(openform& form) : f(form) { ++f.m_busy; }
        ~Busy() { --f.m_busy; }
    };
    void okLocal();
    void okRemote();
    void okUrl();
    void openAll(const QString& name);
    void downloadBinary(const QString& name);
    void refreshLocalFiles();
    // Into a directory of the local directory list, or out of it by "..".
    void enterLocalDirectory(const QString& name);
    void applySlider(int position);
    void afterSelectDrive();
    void readUrlFile();
    void runPendingAction(int action, const QString& name, const QString& altName = {});

    Session& m_session;
    QString m_localDir;
    struct Logon {
        QString host, user, password;
    };
    std::optional<Logon> m_logon;
    int m_busy = 0;
};

// Downloads file from path on the remote drive chosen in dialog (its log-on) and opens it as
// text in a new document window; the window, or nullptr when nothing was downloaded.
ChildForm* OpenRemoteText(const QString& file, const QString& path, openform& dialog);
