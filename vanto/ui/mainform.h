#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "global_variables.h"
#include "overlay_interpreter.h"
#include "remote_drive_table.h"
#include "working_dir.h"

class ChildForm;
class Documents;
class MainOverlayHost;
class Saving;
class TextTools;
class Transfers;
class QAction;
class QMdiArea;
class QMenu;

// The main window: the document area, the menus and the tables shared by the whole program.
class mainform : public QMainWindow {
    Q_OBJECT
public:
    explicit mainform(const WorkingDir& dir, QWidget* parent = nullptr);
    ~mainform() override;

    // Everything from the "Loading..." window to the remote drive table; shows prompts.
    void startUp();

    const WorkingDir& workingDir() const { return m_dir; }
    Documents& documents() { return *m_documents; }
    Saving& saving() { return *m_saving; }
    TextTools& textTools() { return *m_textTools; }
    // The network components and the transfer operations built on them.
    Transfers& transfers() { return *m_transfers; }
    // The global variables of the run and what an expansion reaches outside its text.
    GlobalVariables& variables() { return m_variables; }
    MainOverlayHost& overlayHost() { return *m_overlayHost; }
    OverlayContext overlayContext();
    QMdiArea* area() const { return m_area; }
    // A menu command by its object name (e.g. "menuNew").
    QAction* command(const QString& name) const;
    QMenu* popupMenu() const { return m_popup; }
    QMenu* overlaysMenu() const { return m_overlaysMenu; }

    // Settings and tables held for the whole run.
    QString emailAddress;
    QString smtpRelay;
    // The relay log-in: user name (empty: none) and password in stored form.
    QString mailUser;
    QString mailPassword;
    QByteArray lastSearch;
    QStringList localdrives;
    RemoteDriveTable drives;
    QStringList groupmatch;
    QStringList overlayeventlist;

    // Builds the popup overlay menu (the overlay manager provides it).
    std::function<void()> buildPopupMenu;

    // The product's help pages, quoted in the welcome message.
    static QString helpAddress();

signals:
    // A drive was added or deleted: dialogs that list drives build their list again.
    void driveTableChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void fillLocalDrives();
    void readEmailSettings();
    void showAbout();
    void rebuildDocumentMenu();
    void showRevisionManager();
    void setEmailAddress();
    void setMailRelay();
    void setMailLogIn();
    void editHotlist();
    void emailDocument();

    WorkingDir m_dir;
    QMdiArea* m_area;
    Documents* m_documents;
    Saving* m_saving;
    TextTools* m_textTools;
    Transfers* m_transfers;
    GlobalVariables m_variables;
    std::unique_ptr<MainOverlayHost> m_overlayHost;
    QMenu* m_popup = nullptr;
    QMenu* m_overlaysMenu = nullptr;
    QMenu* m_documentMenu = nullptr;
};
