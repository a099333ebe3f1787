#pragma once

#include <QList>
#include <QString>

#include "documents.h"

class ChildForm;

// Shows, in order, what an operation below the windows left for the user.
void ShowNotices(const QList<Notice>& notices);

// Opens the local file at path in a new document window under the busy pointer, then shows what
// the user must be told; the window, or nullptr when the file could not be opened.
ChildForm* OpenLocalDocument(Documents& docs, const QString& path);
