#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class RemoteBrowser;
class Session;

class SelectionUpload;

// The "Upload Binary File" dialog: copies local files, or whole folders, into a directory of a
// remote drive. Built anew, with a fresh drive list, each time it is opened; OK and Cancel
// discard it. It remembers the last local and server folder of each drive.
class UploadFileDialog : public QDialog {
    Q_OBJECT
  public:
    explicit UploadFileDialog(Session& session);
    ~UploadFileDialog() override;

    Session& session() const { return m_session; }
    RemoteBrowser* browser;  // drive, address, nocache, remotepath, ftpdirlist, ftplist, status

    QPushButton* choose;         // "Click here to choose file": one or several
    QPushButton* addFolder;      // adds a whole folder to what is chosen
    QLabel* filename;            // the chosen file's full path, or every path chosen
    QLabel* filetit;             // hidden: its name without the directory
    QRadioButton* asciiOption;   // "ASCII (Text Files)"
    QRadioButton* binaryOption;  // "Binary (Graphics Files. Word Processor Files, Etc...)"
    QLabel* sftpNote;            // shown for an SFTP drive, which has no text mode
    QPushButton* okButton;
    QPushButton* cancelButton;

    void chooseFile();
    void chooseFolder();
    // What is chosen: files and folders, full paths.
    const QStringList& chosen() const { return m_chosen; }
    void OKClick();
    void CancelClick();
    // The FTP transfer mode the file type options ask for.
    int transferMode() const;

  protected:
    void reject() override;

  private:
    void showChosen();
    // The folder the file dialogs start in.
    QString startFolder() const;
    // The chosen drive's site and user; empty when none.
    std::pair<QString, QString> driveKey() const;
    void restoreRemoteFolder();
    void rememberFolders();
    // Sends every chosen file and folder, asks about names on the server and shows a summary.
    void uploadChosen();
    void showProgress();

    Session& m_session;
    QStringList m_chosen;
    SelectionUpload* m_running = nullptr;  // while uploadChosen runs
};

// Uploads the local file as remote name into remote directory on the current remote drive.
void UploadFile(UploadFileDialog& dialog, const QString& localPath, const QString& remoteName,
                const QString& remoteDirectory);

// Opens a new upload dialog modally and discards it again.
int showUploadDialog(Session& session);
