#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "component_error.h"
#include "ftp.h"

// Putting a file on a server without ever losing the one it replaces.
namespace replacing {

// An upload goes to its name with this added and is renamed when complete.
inline const QString ScratchSuffix = QStringLiteral(".vanto-part");
// The old page's name while its replacement is renamed into place.
inline const QString AsideSuffix = QStringLiteral(".vanto-old");
// How long a clean-up step (discarding, putting back) may wait for a server that does not
// answer; after a cancel it takes what is left of CancelEndMs.
constexpr int CleanupStallMs = 5000;
constexpr int CancelEndMs = 800;

// What a replacing upload did: the new file is in place (no error), or it is not, and then
// what became of the server's copy in words for the user, and the names the failure left on
// the server.
struct Outcome {
    std::optional<ComponentError> error;
    QString serverCopy;      // "the server's copy is unchanged", ...
    QStringList leftBehind;  // names on the server the user has to know of
    bool ok() const { return !error; }
};

// What the caller's cancel machinery lends the upload.
struct Steps {
    // Runs a step that must run even after a cancel (deleting the scratch file, putting the
    // old page back); its error when it failed.
    std::function<std::optional<ComponentError>(const std::function<void()>&)> cleanup;
    std::function<bool()> cancelled;
    // Just before each upload starts.
    std::function<void()> beforeUpload = {};
};

// Runs action with the clean-up stall bound; sinceCancelMs is how long ago the user cancelled,
// negative when not. The component must let exchanges through meanwhile.
std::optional<ComponentError> boundedStep(FTP& ftp, qint64 sinceCancelMs,
                                          const std::function<void()>& action);

// Uploads localFile as name into the component's current directory: first under a
// scratch name, renamed over name only when the upload ended well. Where the server refuses
// to rename over a file, the old one is moved aside first and deleted only once the new one
// is in place; on any failure it is put back. The page that was there is never deleted
// before its replacement is.
Outcome uploadReplacing(FTP& ftp, const QString& localFile, const QString& name, FTP::Modes mode,
                        const Steps& steps);

// Deletes name in the component's current directory as a clean-up step; false when it may
// still be there.
bool discard(FTP& ftp, const Steps& steps, const QString& name);

}  // namespace replacing
