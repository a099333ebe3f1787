#pragma once

#include <QByteArray>
#include <QString>

// How much of a text file the paragraph import takes.
constexpr qint64 kTextImportLimit = 32768;

// At most the first 32768 bytes of the file, up to the first zero byte; empty when the file
// cannot be read.
QByteArray ReadTextFile(const QString& path);
