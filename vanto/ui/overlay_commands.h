#pragma once

#include <QObject>

class Session;
class OverlayManagerWindow;
struct MainActions;

// Connects the overlay menu commands of the main window and owns the overlay manager. Made
// once by the main window, before start-up (which builds the popup overlay menu through it).
class OverlayCommands : public QObject {
    Q_OBJECT
  public:
    OverlayCommands(Session& session, const MainActions& actions);

    // The manager window, created hidden on first use.
    OverlayManagerWindow& manager();
    // Tools "&Overlay Manager" and Overlays "Overlay &Manager": modeless, restored if minimised.
    void showManager();
    // "Overlay &Manager" of the popup overlay menu.
    void showManagerModal();
    // "Select &Popup Overlay".
    void selectPopupOverlay();

  private:
    Session& m_session;
    OverlayManagerWindow* m_manager = nullptr;
};
