#pragma once

#include <QByteArray>

// The page skeleton of "&Default Template": ten lines joined by CR LF, no line end after the last.
QByteArray defaultTemplate();
