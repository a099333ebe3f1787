#include "overlay_commands.h"

#include "apply_overlay.h"
#include "mainform.h"
#include "overlay_manager.h"
#include "overlay_ui.h"
#include "popup_form.h"
#include "prompts.h"

#include <QAction>
#include <QMenu>

OverlayCommands::OverlayCommands(mainform& w) : QObject(&w), m_w(w) {
    setObjectName(QStringLiteral("overlayCommands"));
    w.buildPopupMenu = [&w] { BuildPopupMenu(w); };
    if (QAction* a = w.command(QStringLiteral("menuOverlayManager")))
        connect(a, &QAction::triggered, this, &OverlayCommands::showManager);
    if (QAction* a = w.command(QStringLiteral("menuOverlaysManager")))
        connect(a, &QAction::triggered, this, [this] {
            overlayui::BusyCursor busy;
            showManager();
        });
    if (QAction* a = w.command(QStringLiteral("popupOverlayManager")))
        connect(a, &QAction::triggered, this, &OverlayCommands::showManagerModal);
    if (QAction* a = w.command(QStringLiteral("menuPopupOverlay")))
        connect(a, &QAction::triggered, this, &OverlayCommands::selectPopupOverlay);
}

useoverlay& OverlayCommands::manager() {
    if (!m_manager) m_manager = new useoverlay(m_w, &m_w);
    return *m_manager;
}

void OverlayCommands::showManager() { manager().showModeless(); }

void OverlayCommands::showManagerModal() { manager().showModal(); }

void OverlayCommands::selectPopupOverlay() {
    popupform dialog(m_w, manager(), &m_w);
    prompts::exec(dialog);
}
