#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the seven image buttons, drawn here rather than shipped as files. kind is
// one of "New", "Open", "Save", "Print", "Cut", "Copy", "Paste"; down gives the pressed look.
QPixmap drawButtonPicture(const QString& kind, bool down);
