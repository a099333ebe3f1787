#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "site_publish.h"
#include "site_sync.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class Session;

// "Site": one site's name, local folder, drive and server folder, the names left out and the
// connections it may use at once.
class SiteDialog : public QDialog {
    Q_OBJECT
  public:
    SiteDialog(const PublishSite& site, const RemoteDriveTable& drives, QWidget* parent = nullptr);
    // The site as the boxes hold it.
    PublishSite site() const;

    QLineEdit* name;
    QLineEdit* localFolder;
    QComboBox* drive;  // the mapped drives
    QLineEdit* remoteFolder;
    QPlainTextEdit* leaveOut;  // one pattern a line
    QSpinBox* connections;
    QPushButton* okButton;

  protected:
    void accept() override;

  private:
    PublishSite m_site;
    const RemoteDriveTable& m_drives;
};

// What to do with a file changed on both sides.
class ConflictDialog : public QDialog {
    Q_OBJECT
  public:
    ConflictDialog(const QString& path, QWidget* parent = nullptr);
    ConflictChoice choice = ConflictChoice::Skip;
    QCheckBox* forAll;  // "Do the same for every conflict"
    QPushButton* keepHere;
    QPushButton* keepThere;
    QPushButton* skip;
};

// "Publish Site": the sites (add, edit, remove), the compare of the one selected and the
// commands that send, fetch or mirror the files ticked.
class PublishSiteWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PublishSiteWindow(Session& session, QWidget* parent = nullptr);
    ~PublishSiteWindow() override;

    enum Column { Include, Path, State, SizeHere, TimeHere, SizeThere, TimeThere, Columns };

    QListWidget* sitelist;
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* removeButton;
    QPushButton* compareButton;
    QLabel* counts;
    QLabel* note;  // how the states were judged
    QCheckBox* hideSame;
    QTableWidget* table;
    QPushButton* uploadButton;
    QPushButton* downloadButton;
    QPushButton* mirrorButton;
    QLabel* progressText;
    QProgressBar* bar;
    QPushButton* cancelButton;
    QPushButton* closeButton;

    void addSite();
    void editSite();
    void removeSite();
    void compare();
    void act(SiteAction action);
    void cancel();
    // The last run's summary (also shown in a message at its end).
    QString summary() const { return m_summary; }
    const QList<SiteFile>& files() const { return m_files; }

  protected:
    void reject() override;

  private:
    int selected() const;
    void showSites();
    void showFiles();
    void setBusy(bool on);
    bool saveSites();
    std::optional<SiteLogon> logonFor(const PublishSite& site);
    void showProgress(const SyncProgress& p);
    QString summaryOf(const QList<SyncOutcome>& outcomes) const;
    void startConnections(const PublishSite& site);
    void dropConnections();

    Session& m_session;
    PublishSites m_sites;
    QList<SiteFile> m_files;
    SiteComparison m_comparison;
    int m_comparedSite = -1;
    std::optional<SiteLogon> m_logon;
    std::unique_ptr<FtpSiteRemote> m_lister;  // kept from the compare for the run after it
    SiteSync* m_sync = nullptr;               // while a run goes
    // The connections of the next run, started at the compare.
    struct QuietQuestions;
    std::unique_ptr<QuietQuestions> m_quiet;
    std::unique_ptr<SiteSync> m_pending;
    bool m_busy = false;
    bool m_cancelled = false;
    QString m_summary;
};

// Shows the files a mirror will delete on the server; true when the user confirms.
bool confirmMirror(const QStringList& doomed, QWidget* parent);

// Opens the window modally (through the prompts seam).
int showPublishSites(Session& session);
