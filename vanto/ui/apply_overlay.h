#pragma once

#include <QByteArray>

class Session;

// Expands the overlay with this ID into the active document in place of its selection.
void ApplyOverlay(Session& session, const QByteArray& id);
// Adds an entry for the overlay to the Overlays menu unless it already has one.
void AddRecentOverlay(Session& session, const QByteArray& title, const QByteArray& id);
// Fills the popup overlay menu from the group named in popupgrp.zvn; keeps the entries it
// has when that group cannot be found.
void BuildPopupMenu(Session& session);
