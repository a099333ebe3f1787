#pragma once

#include <QByteArray>
#include <QStringList>

#include "working_dir.h"

// Writes one revision of text under title: a dated copy in revision\ and its index entry.
// Failures are not reported; the save that asked for it already happened.
// The file is written in the background, in the order of the calls; WaitForRevisions returns
// once every revision asked for is on disk.
void WriteRevision(const WorkingDir& dir, const QByteArray& text, const QString& title);
// The same for a text just saved to savedFile (followed by its CR LF): copied from the file.
void WriteRevisionFromFile(const WorkingDir& dir, const QString& savedFile, const QString& title);
void WaitForRevisions();
