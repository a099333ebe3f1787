/*
 * Connects the overlay actions of the main window to the overlay manager and to the dialog that
 * selects a popup overlay. The commands share one manager window, which manager() creates when it
 * is first needed and hands out from then on, whether it is shown modeless or modal.
 */
#include "overlay_commands.h"

#include <QAction>
#include <QMenu>

#include "apply_overlay.h"
#include "main_actions.h"
#include "overlay_manager.h"
#include "overlay_menus.h"
#include "overlay_ui.h"
#include "popup_form.h"
#include "prompts.h"
#include "session.h"

OverlayCommands::OverlayCommands(Session& session, const MainActions& actions)
    : QObject(&session), m_session(session) {
    setObjectName(QStringLiteral("overlayCommands"));
    connect(actions.overlayManager, &QAction::triggered, this, &OverlayCommands::showManager);
    connect(actions.overlaysManager, &QAction::triggered, this, [this] {
        overlayui::BusyCursor busy;
        showManager();
    });
    connect(actions.popupOverlayManager, &QAction::triggered, this,
            &OverlayCommands::showManagerModal);
    connect(actions.popupOverlay, &QAction::triggered, this, &OverlayCommands::selectPopupOverlay);
}

OverlayManagerWindow& OverlayCommands::manager() {
    // The main window becomes the Qt parent and deletes the manager, so the plain pointer here
    // needs no clean-up.
    if (!m_manager) m_manager = new OverlayManagerWindow(m_session, m_session.window());
    return *m_manager;
}

void OverlayCommands::showManager() { manager().showModeless(); }

void OverlayCommands::showManagerModal() { manager().showModal(); }

// The dialog lives on the stack for one run. Asking for manager() here creates that window if no
// command has done so yet.
void OverlayCommands::selectPopupOverlay() {
    PopupOverlayDialog dialog(m_session.workingDir(), m_session.overlayMenus(), manager(),
                              m_session.window());
    prompts::exec(dialog);
}
