#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QMenu;
class WorkingDir;

// The overlay menus of a run: the popup overlay menu of a CTRL-click with the overlays of the
// popup group, and Overlays with the overlays applied recently. Choosing an entry is a signal,
// so the menus need not know how an overlay is applied.
class OverlayMenus : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The main window's menus, once it has built them.
    void attach(QMenu* popup, QMenu* recent);
    QMenu* popup() const { return m_popup; }
    QMenu* recent() const { return m_recent; }

    // Overlay ids as their files hold them, in the order of the entries.
    const QList<QByteArray>& popupGroup() const { return m_popupGroup; }
    const QList<QByteArray>& recentOverlays() const { return m_recentOverlays; }

    // Fills the popup overlay menu from the group named in popupgrp.zvn; keeps the entries it
    // has when that group cannot be found.
    void fillPopup(const WorkingDir& dir);
    // Adds an entry for the overlay to the Overlays menu unless it already has one.
    void addRecent(const QByteArray& title, const QByteArray& id);

  signals:
    // An entry of either menu was chosen.
    void overlayChosen(const QByteArray& id);

  private:
    QMenu* m_popup = nullptr;
    QMenu* m_recent = nullptr;
    QList<QByteArray> m_popupGroup;
    QList<QByteArray> m_recentOverlays;
};
