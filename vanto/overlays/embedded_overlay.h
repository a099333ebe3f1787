#pragma once

#include <QString>

#include "overlay_interpreter.h"
#include "text_files.h"

// Documents that carry the embedded-overlay mark are saved expanded (with markup announcing
// every result) and opened collapsed back into their directives, through the transfer file.

// The text $T$ inserts while saving: there is no selection then.
inline constexpr QByteArrayView kSaveSelection = "sample editor text\r\n";

// Expands text (every directive runs, prompts included) and writes the expansion followed by
// CR LF to targetPath. False when the file could not be written; nothing is shown then.
bool ExpandEmbeddedOverlay(OverlayContext& context, const QByteArray& text,
                           const QString& targetPath, textfiles::FileError* error = nullptr);
// The same for the active document's text (context.host.activeDocumentText()).
bool ExpandEmbeddedOverlay(OverlayContext& context, const QString& targetPath,
                           textfiles::FileError* error = nullptr);

// Reads sourcePath, turns every result with its markup back into its directive and writes the
// text followed by CR LF to the transfer file of dir. False when the file cannot be read or the
// transfer file not written, with the message for the user in problem; the caller then shows it
// and keeps the text it read.
bool CollapseEmbeddedOverlay(const WorkingDir& dir, const QString& sourcePath,
                             QString* problem = nullptr);
