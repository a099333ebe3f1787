#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

#include "local_browser.h"

class ChildForm;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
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

// The "Open Document" dialog: a layout over the drive combo and the local, remote and URL
// panes, with what OK does for each. Built once and hidden by OK and Cancel, so its choices
// stay until the drive table changes.
class OpenDocumentDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OpenDocumentDialog(Session& session);
    ~OpenDocumentDialog() override;

    Session& session() const { return m_session; }
    // The parts: drive combo, remote lists and status; the local folder and its files.
    RemoteBrowser* browser() const { return m_browser; }
    LocalBrowser* local() const { return m_local; }

    QGroupBox* localPane() const { return m_localPane; }    // "2. Pick File" for a local drive
    QGroupBox* remotePane() const { return m_remotePane; }  // "2. Pick File" for a remote drive
    QGroupBox* urlPane() const { return m_urlPane; }        // "2. Enter URL"
    QPushButton* refresh() const { return m_refresh; }      // "<< Refresh"
    QComboBox* url() const { return m_url; }
    QRadioButton* ascii() const { return m_ascii; }
    QRadioButton* binary() const { return m_binary; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QCheckBox* openall() const { return m_openall; }

    void OKClick();
    void CancelClick();
    // The double-click on the path field: make it the drive's default directory.
    void SetDefaultDirectory();

    // The local directory the lists show; setting it refreshes both lists.
    QString localDirectory() const;
    void setLocalDirectory(const QString& path);
    // The chosen drive entry up to and including its first ":" (E:).
    QString chosenDrive() const;
    // An operation of this dialog is running (it must not be discarded now).
    bool busy() const;

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend ChildForm* OpenRemoteText(const QString& file, const QString& path,
                                     OpenDocumentDialog& dialog);
    // Counts a running operation for busy().
    struct Busy {
        OpenDocumentDialog& f;
        explicit Busy(OpenDocumentDialog& form) : f(form) { ++f.m_busy; }
        ~Busy() { --f.m_busy; }
    };
    void okLocal();
    void okRemote();
    void okUrl();
    void openAll(const QString& name);
    void downloadBinary(const QString& name);
    void readUrlFile();
    // The status shows that the dialog may act on OK.
    bool idle() const;

    Session& m_session;
    RemoteBrowser* m_browser;
    LocalBrowser* m_local;
    QGroupBox* m_localPane;
    QGroupBox* m_remotePane;
    QGroupBox* m_urlPane;
    QPushButton* m_refresh;
    QComboBox* m_url;
    QRadioButton* m_ascii;
    QRadioButton* m_binary;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QCheckBox* m_openall;
    int m_busy = 0;
};

// Downloads file from path on the remote drive chosen in dialog (its log-on) and opens it as
// text in a new document window; the window, or nullptr when nothing was downloaded.
ChildForm* OpenRemoteText(const QString& file, const QString& path, OpenDocumentDialog& dialog);
