#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class WorkingDir;
struct RemoteDriveTable;

// "Remote Drive Mappings": adds, deletes and edits the remote drives; "Close" writes
// sites.zvn.
class MappingsDialog : public QDialog {
    Q_OBJECT
  public:
    MappingsDialog(RemoteDriveTable& drives, const QStringList& localdrives, const WorkingDir& dir,
                   QWidget* parent = nullptr);

    QListWidget* sitelist;
    QLineEdit* description;
    QLineEdit* username;
    QLineEdit* password;  // the plain password, shown as "*"
    QLineEdit* defdir;
    // How the selected drive is reached (FTP, FTP over TLS, FTP over implicit TLS, SFTP) and
    // its port, empty for the protocol's own; saved into the site with "Save".
    QComboBox* protocol;
    QLineEdit* port;
    // "Text transfers": "ASCII" (the server converts line ends) or "exact bytes"; SFTP always
    // sends the bytes as they are.
    QComboBox* textTransfers;
    QPushButton* addButton;     // "Add New"
    QPushButton* deleteButton;  // "Delete"
    QPushButton* saveButton;    // "Save", the default button
    QPushButton* closeButton;   // "Close", the cancel button

    void addNew();
    void deleteSite();
    void save();
    // Writes sites.zvn and closes; also what Escape and the window's close do.
    void closeDialog();

  signals:
    // A drive was added or deleted: drive lists built before are out of date.
    void driveTableChanged();

  protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

  private:
    void showSite(int row);
    void enableBoxes(bool on);
    void clearBoxes();
    void followProtocol();

    RemoteDriveTable& m_drives;
    const QStringList& m_localdrives;
    const WorkingDir& m_dir;
    bool m_closing = false;
};

// Opens the dialog modally (through the prompts seam); onChanged runs each time a drive is
// added or deleted. Returns the dialog's result.
int showMappings(QWidget* parent, RemoteDriveTable& drives, const QStringList& localdrives,
                 const WorkingDir& dir, std::function<void()> onChanged = {});
