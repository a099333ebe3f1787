#pragma once

#include <QByteArray>

class Session;

// Expands the overlay with this ID into the active document in place of its selection.
void ApplyOverlay(Session& session, const QByteArray& id);
