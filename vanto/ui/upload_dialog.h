#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class RemoteBrowser;
class Session;

// The "Upload Binary File" dialog: copies any local file into a directory of a remote drive.
// Built anew, with a fresh drive list, each time it is opened; OK and Cancel discard it.
class uploadform : public QDialog {
    Q_OBJECT
  public:
    explicit uploadform(Session& session);
    ~uploadform() override;

    Session& session() const { return m_session; }
    RemoteBrowser* browser;  // drive, address, nocache, remotepath, ftpdirlist, ftplist, status

    QPushButton* choose;         // "Click here to choose file"
    QLabel* filename;            // the chosen file's full path
    QLabel* filetit;             // hidden: its name without the directory
    QRadioButton* asciiOption;   // "ASCII (Text Files)"
    QRadioButton* binaryOption;  // "Binary (Graphics Files. Word Processor Files, Etc...)"
    QLabel* sftpNote;            // shown for an SFTP drive, which has no text mode
    QPushButton* okButton;
    QPushButton* cancelButton;

    void chooseFile();
    void OKClick();
    void CancelClick();
    // The FTP transfer mode the file type options ask for.
    int transferMode() const;

  protected:
    void reject() override;

  private:
    Session& m_session;
};

// Uploads the local file as remote name into remote directory on the current remote drive.
void UploadFile(uploadform& dialog, const QString& localPath, const QString& remoteName,
                const QString& remoteDirectory);

// Opens a new upload dialog modally and discards it again.
int showUploadDialog(Session& session);
