#pragma once

#include <QByteArray>

// Every occurrence of search in text, left to right and without overlapping, replaced by
// replacement; letters compare exactly. An empty search changes nothing.
QByteArray ReplaceText(const QByteArray& text, const QByteArray& search,
                       const QByteArray& replacement);
