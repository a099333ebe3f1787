#pragma once

#include <QByteArray>

class mainform;

// Expands the overlay with this ID into the active document in place of its selection.
void ApplyOverlay(mainform& w, const QByteArray& id);
// Adds an entry for the overlay to the Overlays menu unless it already has one.
void AddRecentOverlay(mainform& w, const QByteArray& title, const QByteArray& id);
// Fills the popup overlay menu from the group named in popupgrp.zvn; keeps the entries it
// has when that group cannot be found.
void BuildPopupMenu(mainform& w);
