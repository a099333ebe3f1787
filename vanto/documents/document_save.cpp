/*
 * Writes a document's text to a local file or to a remote drive and turns what went wrong into a
 * ComponentError. A remote save is a local save to the transfer file followed by an upload of that
 * file, so the file must be complete before UploadTransferFile runs. Failures of the local write
 * keep the writer's own number and words, while those of the upload go through UploadFailure,
 * which explains the cause and the state of the server's copy.
 */
#include "document_save.h"

#include <QCoreApplication>

#include "directory_cache.h"
#include "remote_drive.h"
#include "transfers.h"

// When the local write fails, its error is returned as it is, with no directory or status, and the
// drive is never contacted.
RemoteSaveResult SaveRemoteDocument(Transfers& transfers, const RemoteLocation& location,
                                    const QByteArray& text, const DocumentWriter& expand,
                                    const RemoteSaveProgress& progress) {
    // The transfer file is written before the log-on: an expansion's directives may use the
    // FTP component themselves and would leave it at another site.
    if (auto error = SaveLocalDocument(transfers.workingDir().transferFile(), text, expand))
        return {std::move(error), {}, {}};
    return UploadTransferFile(transfers, location, progress);
}

// With expand given, text is not written at all: the expansion has to produce the whole file.
std::optional<ComponentError> SaveLocalDocument(const QString& path, QByteArrayView text,
                                                const DocumentWriter& expand) {
    // A page that did not reach the disk is no save, whatever the expansion said.
    const Result<void> written = expand ? expand(path) : textfiles::writeWhole(path, text, true);
    if (written) return std::nullopt;
    Failure err = written.failure();
    // A failure without words is replaced as a whole, number included: {5, ""} becomes {75,
    // "Path/File access error"}, while {5, "Disk"} passes unchanged.
    if (err.description.isEmpty())
        err = {75, QCoreApplication::translate("DocumentSave", "Path/File access error")};
    return ComponentError{err.number, err.description};
}

// Builds one sentence from file, host, cause and server copy. For a.htm on host srv with Stalled
// and an empty serverCopy it reads "a.htm was not saved to srv: the server srv stopped answering;
// the server's copy is unchanged."
ComponentError UploadFailure(const ComponentError& e, const QString& file, const QString& host,
                             const QString& serverCopy, bool cancelled) {
    using namespace componenterror;
    QString cause;
    // A cancel decides the wording whatever number came with it, since breaking off a transfer can
    // surface as a connection error. The returned error still carries e.number.
    switch (cancelled ? Cancelled : e.number) {
        case Cancelled:
            cause = QCoreApplication::translate("DocumentSave", "the save was cancelled");
            break;
        case Stalled:
            cause = QCoreApplication::translate("DocumentSave", "the server %1 stopped answering")
                        .arg(host);
            break;
        // libcurl's codes are carried as an offset from LibraryBase, so CURLE_RECV_ERROR, 56 in
        // libcurl, arrives as LibraryBase + 56.
        case LibraryBase + CURLE_SEND_ERROR:
        case LibraryBase + CURLE_RECV_ERROR:
        case LibraryBase + CURLE_PARTIAL_FILE:
        case LibraryBase + CURLE_GOT_NOTHING:
        case LibraryBase + CURLE_SSH:
        case LibraryBase + CURLE_FAILED_INIT:  // an SSH session that could not be set up again
            cause = QCoreApplication::translate("DocumentSave",
                                                "the connection to %1 was lost during the upload")
                        .arg(host);
            break;
        case LibraryBase + CURLE_COULDNT_CONNECT:
        case LibraryBase + CURLE_COULDNT_RESOLVE_HOST:
            cause =
                QCoreApplication::translate("DocumentSave", "the server %1 could not be reached")
                    .arg(host);
            break;
        case LibraryBase + CURLE_LOGIN_DENIED:
            cause = QCoreApplication::translate("DocumentSave", "the log-on to %1 was refused")
                        .arg(host);
            break;
        case ServerIdentity:
            cause =
                QCoreApplication::translate("DocumentSave", "the identity of %1 was not accepted")
                    .arg(host);
            break;
        case DirectoryRefused:
            cause = QCoreApplication::translate("DocumentSave", "the server refused the directory");
            break;
        case LocalFile:
            cause = QCoreApplication::translate("DocumentSave",
                                                "the page could not be read for the upload");
            break;
        // Takes each number not listed above, including other libcurl codes; the component's words
        // added below then give the detail.
        default:
            cause = QCoreApplication::translate("DocumentSave", "the server %1 refused the upload")
                        .arg(host);
            break;
    }
    const QString copy =
        serverCopy.isEmpty()
            ? QCoreApplication::translate("DocumentSave", "the server's copy is unchanged")
            : serverCopy;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    // The four values go in with one arg call, which substitutes in a single pass: a file name
    // containing "%2" is not filled in again, as it would be with chained calls.
    QString words = QCoreApplication::translate("DocumentSave", "%1 was not saved to %2: %3; %4.")
                        .arg(file, host, cause, copy);
    // Added after the substitution, so percent signs in the component's words stay as they are.
    if (!e.description.isEmpty()) words += crlf2 + e.description;
    return {e.number, words};
}

// Expects the transfer file to hold the finished page already; callers that skip
// SaveRemoteDocument must write it first.
RemoteSaveResult UploadTransferFile(Transfers& transfers, const RemoteLocation& location,
                                    const RemoteSaveProgress& progress) {
    RemoteSaveResult result;
    // Shows progress with a Cancel button once the save takes a while.
    Transfers::Operation op(
        transfers, QCoreApplication::translate("DocumentSave", "Saving %1").arg(location.file));
    const ComponentError cancelled{
        componenterror::Cancelled,
        QCoreApplication::translate("DocumentSave", "The transfer was cancelled.")};
    // Nothing has been sent at this point, so the empty serverCopy, worded as an unchanged copy,
    // is true.
    if (op.cancelled()) {
        result.error = UploadFailure(cancelled, location.file, location.host, {}, true);
        return result;
    }
    if (progress) progress(RemoteSaveStep::Connecting);
    RemoteDrive& drive = transfers.drive(location.host, location.user, location.password);
    // The lambda holds progress by reference, and the drive belongs to transfers and not to this
    // call, so the connection must not outlive this function.
    const QMetaObject::Connection moving =
        QObject::connect(&drive, &RemoteDrive::transferStarted, &drive, [&progress] {
            if (progress) progress(RemoteSaveStep::Uploading);
        });
    const DriveResult placed = drive.upload(location.directory, location.file,
                                            transfers.workingDir().transferFile(), true);
    // Cut before stat and before any return, so later activity of the drive can neither report
    // Uploading nor reach a progress that is gone.
    QObject::disconnect(moving);
    // The dialogs' kept listing of the directory would not show the change.
    forgetCachedDirectory(transfers.workingDir(), location.directory);
    // The cached listing is dropped for failures as well, because a failed upload can leave names
    // behind in the directory.
    if (!placed.ok()) {
        // The bare words are kept apart because error wraps them in the longer explanation.
        result.componentWords = placed.error->description;
        result.leftBehind = placed.leftBehind;
        result.error = UploadFailure(*placed.error, location.file, location.host, placed.serverCopy,
                                     transfers.cancelled() || placed.cancelled());
        return result;
    }
    result.directory = location.directory;
    // The stamp the next save compares with; none when the server cannot say.
    const DriveValue<RemoteFileStatus> now = drive.stat(location.directory, location.file);
    // A failed status request does not fail the save: the file is already in place, so ok() stays
    // true and only status is missing.
    if (now.ok()) result.status = now.value;
    return result;
}
