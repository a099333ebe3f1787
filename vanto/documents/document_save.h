#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "component_error.h"
#include "ftp.h"
#include "text_files.h"

class Transfers;

// Where a document goes on a remote drive; the password in clear.
struct RemoteLocation {
    QString host;
    QString user;
    QString password;
    QString directory;
    QString file;
};

// What a remote save did: nothing to report, or the error to report (the component's number
// and words, or the transfer file's). directory is the server's name for where the file went.
struct RemoteSaveResult {
    std::optional<ComponentError> error;
    QString directory;
    // The saved file as the server told it after the upload; none when it was not asked.
    std::optional<RemoteFileStatus> status;
    // Names a failure left on the server (the message names them too).
    QStringList leftBehind = {};
    // The component's own words for the failure, without the explanation error carries.
    QString componentWords = {};
    bool ok() const { return !error; }
};

// The error of a failed upload of file to host in words a user acts on: that it was not
// saved, why, and what became of the server's copy; the component's words follow as the
// detail, and the number stays.
ComponentError UploadFailure(const ComponentError& e, const QString& file, const QString& host,
                             const QString& serverCopy, bool cancelled);

// The steps a caller may show while a save runs.
enum class RemoteSaveStep { Connecting, Uploading };
using RemoteSaveProgress = std::function<void(RemoteSaveStep)>;
// Writes a document's text to a file: the embedded expansion.
using DocumentWriter = std::function<Result<void>(const QString& target)>;

// Saving a document at any location. The callers show what went wrong in their own words.

// The local save: writes text to path, or what expand writes there (the embedded expansion)
// when it is given. The error when the file was not written; 75 "Path/File access error" when
// the writer named none.
std::optional<ComponentError> SaveLocalDocument(const QString& path, QByteArrayView text,
                                                const DocumentWriter& expand = {});

// The remote save of Save, the save dialog and the overlay directives: writes the transfer
// file with SaveLocalDocument, then uploads it with UploadTransferFile. Nothing is uploaded
// when the transfer file could not be written.
RemoteSaveResult SaveRemoteDocument(Transfers& transfers, const RemoteLocation& location,
                                    const QByteArray& text, const DocumentWriter& expand = {},
                                    const RemoteSaveProgress& progress = {});

// Uploads the transfer file to location through the drive of its site and user, in the
// drive's text mode and through the scratch name (the server's file is old or new, whole),
// then asks the server for the saved file's status.
RemoteSaveResult UploadTransferFile(Transfers& transfers, const RemoteLocation& location,
                                    const RemoteSaveProgress& progress = {});
