#pragma once

#include <QObject>

class mainform;
class useoverlay;

// Connects the overlay menu commands of the main window and owns the overlay manager. Made
// once by the main window, before start-up (which builds the popup overlay menu through it).
class OverlayCommands : public QObject {
    Q_OBJECT
public:
    explicit OverlayCommands(mainform& w);

    // The manager window, created hidden on first use.
    useoverlay& manager();
    // Tools "&Overlay Manager" and Overlays "Overlay &Manager": modeless, restored if minimised.
    void showManager();
    // "Overlay &Manager" of the popup overlay menu.
    void showManagerModal();
    // "Select &Popup Overlay".
    void selectPopupOverlay();

private:
    mainform& m_w;
    useoverlay* m_manager = nullptr;
};
