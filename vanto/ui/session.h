#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "global_variables.h"
#include "mail_account.h"
#include "overlay_interpreter.h"
#include "overlay_menus.h"
#include "remote_drive_table.h"
#include "working_dir.h"

class Documents;
class MainOverlayHost;
class QMdiArea;
class QMenu;
class QWidget;
class Saving;
class ProgressWindow;
class TextTools;
class Transfers;

// What the windows and dialogs of one run share, handed to each of them instead of the main
// window: the working directory, the services behind the documents, the tables held for the
// run and the window the dialogs belong to.
class Session : public QObject {
    Q_OBJECT
  public:
    // The documents live in area; window is the main window.
    Session(const WorkingDir& dir, QMdiArea* area, QWidget* window);
    ~Session() override;

    const WorkingDir& workingDir() const { return m_dir; }
    // The parent of the dialogs; disabled and retitled while a transfer runs.
    QWidget* window() const { return m_window; }
    Documents& documents() { return *m_documents; }
    Saving& saving() { return *m_saving; }
    TextTools& textTools() { return *m_textTools; }
    // The network components and the transfer operations built on them.
    Transfers& transfers() { return *m_transfers; }
    // The window every transfer and preview shows while it takes a while.
    ProgressWindow& progressWindow() { return *m_progress; }
    // The global variables of the run and what an expansion reaches outside its text.
    GlobalVariables& variables() { return m_variables; }
    MainOverlayHost& overlayHost() { return *m_overlayHost; }
    OverlayContext overlayContext();
    // The sender's address, relay and relay log-in.
    MailAccount& mailAccount() { return m_mailAccount; }
    const MailAccount& mailAccount() const { return m_mailAccount; }
    // The popup overlay menu and the recent overlays; a chosen entry is applied to the active
    // document.
    OverlayMenus& overlayMenus() { return *m_overlayMenus; }

    // The local drive letters, "A" first.
    const QStringList& localDrives() const { return m_localDrives; }
    void setLocalDrives(const QStringList& letters) { m_localDrives = letters; }
    // The remote drives of the run, as sites.zvn holds them.
    RemoteDriveTable& driveTable() { return m_drives; }
    const RemoteDriveTable& driveTable() const { return m_drives; }
    QList<QByteArray> groupmatch;  // overlay ids as their files hold them
    QList<QByteArray> overlayeventlist;

  signals:
    // A drive was added or deleted: dialogs that list drives build their list again.
    void driveTableChanged();

  private:
    class Overlays;
    // First, so that they outlive the parts that were handed them.
    QStringList m_localDrives;
    RemoteDriveTable m_drives;
    WorkingDir m_dir;
    QWidget* m_window;
    Documents* m_documents;
    Saving* m_saving;
    std::unique_ptr<TextTools> m_textTools;
    Transfers* m_transfers;
    // Without a parent: the main window is disabled while a save runs, the window is not.
    std::unique_ptr<ProgressWindow> m_progress;
    GlobalVariables m_variables;
    MailAccount m_mailAccount;
    OverlayMenus* m_overlayMenus;
    std::unique_ptr<MainOverlayHost> m_overlayHost;
    std::unique_ptr<Overlays> m_overlays;
};
