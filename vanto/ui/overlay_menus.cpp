/*
 * Fills two menus with overlay entries and turns a click on one into overlayChosen with the
 * overlay's id. Each menu has a list of ids beside it, and an entry remembers its position in that
 * list. attach has to run before the other two methods add anything, since they use the menu
 * pointers without a check.
 */
#include "overlay_menus.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "overlay_files.h"
#include "overlay_ui.h"
#include "working_dir.h"

void OverlayMenus::attach(QMenu* popup, QMenu* recent) {
    m_popup = popup;
    m_recent = recent;
}

void OverlayMenus::addRecent(const QByteArray& title, const QByteArray& id) {
    // The id decides, so a second overlay with the same title still gets an entry.
    if (m_recentOverlays.contains(id)) return;
    m_recentOverlays.append(id);
    const qsizetype position = m_recentOverlays.size() - 1;
    QAction* entry = m_recent->addAction(overlayui::menuCaption(title));
    entry->setObjectName(QStringLiteral("recentOverlay"));
    connect(entry, &QAction::triggered, this, [this, position] {
        if (position < m_recentOverlays.size()) emit overlayChosen(m_recentOverlays.at(position));
    });
}

void OverlayMenus::fillPopup(const WorkingDir& dir) {
    // The checks all come before the first removal, so an early return leaves the menu and
    // m_popupGroup matching.
    if (!QFileInfo::exists(dir.path(QStringLiteral("popupgrp.zvn")))) return;
    const QByteArray file = overlayfiles::readPopupGroup(dir);
    if (!overlayfiles::overlayExists(dir, file)) return;
    // An unreadable group is a group not found: the menu keeps its entries.
    const auto entries = overlayfiles::readGroupFile(dir, file);
    if (!entries) return;

    for (QAction* a : m_popup->actions()) {
        // The manager's entry stays and so stands ahead of the overlays added below.
        if (a->objectName() == QLatin1String("popupOverlayManager")) continue;
        m_popup->removeAction(a);
        // The menu may be rebuilt from inside a handler of one of its own entries.
        a->deleteLater();
    }
    m_popupGroup.clear();
    for (const auto& e : *entries) {
        m_popupGroup.append(e.id);
        const qsizetype position = m_popupGroup.size() - 1;
        QAction* entry = m_popup->addAction(overlayui::menuCaption(e.title));
        entry->setObjectName(QStringLiteral("popupOverlay"));
        connect(entry, &QAction::triggered, this, [this, position] {
            if (position < m_popupGroup.size()) emit overlayChosen(m_popupGroup.at(position));
        });
    }
}
