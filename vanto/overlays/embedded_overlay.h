#pragma once

#include <QString>

#include "overlay_interpreter.h"
#include "result.h"

// Documents that carry the embedded-overlay mark are saved expanded (with markup announcing
// every result) and opened collapsed back into their directives, through the transfer file.

// The text $T$ inserts while saving: there is no selection then.
inline constexpr QByteArrayView kSaveSelection = "sample editor text\r\n";

// Expands text (every directive runs, prompts included) and writes the expansion followed by
// CR LF to targetPath. A failure to write is only returned: nothing is shown.
Result<void> ExpandEmbeddedOverlay(OverlayContext& context, const QByteArray& text,
                                   const QString& targetPath);
// The same for the active document's text (context.host.activeDocumentText()).
Result<void> ExpandEmbeddedOverlay(OverlayContext& context, const QString& targetPath);

// Reads sourcePath, turns every result with its markup back into its directive and writes the
// text followed by CR LF to the transfer file of dir. When the file cannot be read or the
// transfer file not written, the failure's message is what the user is told; the caller shows
// it and keeps the text it read.
Result<void> CollapseEmbeddedOverlay(const WorkingDir& dir, const QString& sourcePath);
