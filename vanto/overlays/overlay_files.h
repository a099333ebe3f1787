#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "result.h"
#include "text_files.h"
#include "working_dir.h"

// The files behind overlays: one file per overlay in overlay\ named by its ID, group files
// listing (title, ID) pairs, groups.zvn, popupgrp.zvn and the global variables file.
namespace overlayfiles {

struct GroupEntry {  // one line pair of groups.zvn
    QByteArray name;
    QByteArray file;
};
struct OverlayEntry {  // one line pair of a group file
    QByteArray title;
    QByteArray id;
};

QString overlayDir(const WorkingDir& dir);
// overlay\ + name; name must be a plain file name (no separators), checked by isPlainName.
QString overlayPath(const WorkingDir& dir, const QByteArray& name);
bool isPlainName(const QByteArray& name);
// A plain name with an overlay file behind it.
bool overlayExists(const WorkingDir& dir, const QByteArray& name);
QString variablesFile(const WorkingDir& dir);

// A new overlay ID: "MMSS" of the clock and a number below 10000. Drawn again while a file
// of that name exists; "" when no free name could be found.
QByteArray newOverlayId(const WorkingDir& dir);
// A new group file name: month "MM", a number below 10000 and "GR"; never an existing file.
QByteArray newGroupFileName(const WorkingDir& dir);
// Draws a new group file name and creates the file empty.
Result<QByteArray> createGroupFile(const WorkingDir& dir);

// The overlay file holds the text followed by one CR LF.
Result<void> writeOverlay(const WorkingDir& dir, const QByteArray& id, const QByteArray& text);
// The text for use: the lines joined, each followed by CR LF, then a final LF, CR, LF, CR
// dropped (each only if present).
Result<QByteArray> loadOverlayText(const WorkingDir& dir, const QByteArray& id);

Result<QList<OverlayEntry>> readGroupFile(const WorkingDir& dir, const QByteArray& file);
Result<void> writeGroupFile(const WorkingDir& dir, const QByteArray& file,
                            const QList<OverlayEntry>& entries);

// groups.zvn; a missing or unreadable file is an empty list.
QList<GroupEntry> readGroups(const WorkingDir& dir);
Result<void> writeGroups(const WorkingDir& dir, const QList<GroupEntry>& groups);

// popupgrp.zvn; "" when missing, unreadable or empty.
QByteArray readPopupGroup(const WorkingDir& dir);
Result<void> writePopupGroup(const WorkingDir& dir, const QByteArray& groupFile);

// The 28 lines a new 00000000.var starts with.
const QList<QByteArray>& defaultVariablesLines();
Result<void> writeDefaultVariables(const WorkingDir& dir);

// The line files of common/.
Result<QByteArray> readFile(const QString& path);
Result<QList<QByteArray>> readFileLines(const QString& path);
Result<void> writeFile(const QString& path, QByteArrayView content, bool appendCrLf);

}  // namespace overlayfiles
