#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "global_variables.h"
#include "main_actions.h"
#include "overlay_interpreter.h"
#include "remote_drive_table.h"
#include "session.h"
#include "window_memory.h"
#include "working_dir.h"

class ChildForm;
class DocumentDialogs;
class Documents;
class MainOverlayHost;
class Saving;
class TextTools;
class Transfers;
class QAction;
class QMdiArea;
class QMenu;

// The main window: the document area and the menus. What the run shares lives in its Session.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(const WorkingDir& dir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Everything from the "Loading..." window to the remote drive table; shows prompts.
    // False when the user asked to exit meanwhile and the program has closed.
    bool startUp();

    Session& session() { return *m_session; }
    const MainActions& actions() const { return m_actions; }
    const WorkingDir& workingDir() const { return m_session->workingDir(); }
    Documents& documents() { return m_session->documents(); }
    Saving& saving() { return m_session->saving(); }
    TextTools& textTools() { return m_session->textTools(); }
    Transfers& transfers() { return m_session->transfers(); }
    GlobalVariables& variables() { return m_session->variables(); }
    MainOverlayHost& overlayHost() { return m_session->overlayHost(); }
    OverlayContext overlayContext() { return m_session->overlayContext(); }
    QMdiArea* area() const { return m_area; }
    QMenu* popupMenu() const { return m_popup; }
    QMenu* overlaysMenu() const { return m_overlaysMenu; }

    // The product's help pages, quoted in the welcome message.
    static QString helpAddress();

    // The file of the program's own choices (ticks, the window's place).
    QString optionsPath() const { return workingDir().path(QStringLiteral("options.zvn")); }
    // The documents of "Recent Documents", newest first.
    const QList<windowmemory::DocumentPlace>& recentDocuments() const { return m_recent; }
    QMenu* recentMenu() const { return m_recentMenu; }
    // Opens a document of the recent or reopen list (remote ones through their drive).
    void openPlace(const windowmemory::DocumentPlace& place);
    // With "Reopen Documents at Start" ticked: the documents open at the last exit.
    void reopenDocuments();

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
    void buildEditMenu(QMenu* edit);
    void buildOptionEntries(QMenu* tools);
    void applyKeyScheme();
    void fitDocument(ChildForm* form);
    void setTabbed(bool on);
    void applyStartGeometry();
    // Where form's document lives, when it is a file that can be opened again.
    std::optional<windowmemory::DocumentPlace> placeOf(ChildForm* form) const;
    void noteRecent(ChildForm* form);
    void rebuildRecentMenu();

    // An exit asked for during start-up waits until start-up has ended.
    bool m_startingUp = false;
    bool m_exitRequested = false;
    QMdiArea* m_area;
    Session* m_session;
    MainActions m_actions;
    QMenu* m_popup = nullptr;
    QMenu* m_overlaysMenu = nullptr;
    QMenu* m_documentMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    DocumentDialogs* m_dialogs = nullptr;
    QList<windowmemory::DocumentPlace> m_recent;
};
