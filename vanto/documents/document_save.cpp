#include "document_save.h"

#include "directory_cache.h"
#include "ftp.h"
#include "net_common.h"
#include "transfers.h"

RemoteSaveResult SaveRemoteDocument(Transfers& transfers, const RemoteLocation& location,
                                    const QByteArray& text, const DocumentWriter& expand,
                                    const RemoteSaveProgress& progress) {
    // The transfer file is written before the log-on: an expansion's directives may use the
    // FTP component themselves and would leave it at another site.
    if (auto error = SaveLocalDocument(transfers.workingDir().transferFile(), text, expand))
        return {std::move(error), {}, {}};
    return UploadTransferFile(transfers, location, progress);
}

std::optional<ComponentError> SaveLocalDocument(const QString& path, QByteArrayView text,
                                                const DocumentWriter& expand) {
    // A page that did not reach the disk is no save, whatever the expansion said.
    const Result<void> written = expand ? expand(path) : textfiles::writeWhole(path, text, true);
    if (written) return std::nullopt;
    Failure err = written.failure();
    if (err.description.isEmpty()) err = {75, QStringLiteral("Path/File access error")};
    return ComponentError{err.number, err.description};
}

void LogOnAt(Transfers& transfers, const RemoteLocation& location) {
    FTP& ftp = transfers.ftp();
    ftp.setUser(location.user);
    ftp.setPassword(location.password);
    ftp.setRemoteHost(location.host);
    transfers.setContinue(false);
    ftp.setAction(FTP::Logon);
    ftp.setRemotePath(location.directory);
}

ComponentError UploadFailure(const ComponentError& e, const QString& file, const QString& host,
                             const QString& serverCopy, bool cancelled) {
    using namespace componenterror;
    QString cause;
    switch (cancelled ? Cancelled : e.number) {
        case Cancelled:
            cause = QStringLiteral("the save was cancelled");
            break;
        case Stalled:
            cause = QStringLiteral("the server %1 stopped answering").arg(host);
            break;
        case LibraryBase + CURLE_SEND_ERROR:
        case LibraryBase + CURLE_RECV_ERROR:
        case LibraryBase + CURLE_PARTIAL_FILE:
        case LibraryBase + CURLE_GOT_NOTHING:
        case LibraryBase + CURLE_SSH:
        case LibraryBase + CURLE_FAILED_INIT:  // an SSH session that could not be set up again
            cause = QStringLiteral("the connection to %1 was lost during the upload").arg(host);
            break;
        case LibraryBase + CURLE_COULDNT_CONNECT:
        case LibraryBase + CURLE_COULDNT_RESOLVE_HOST:
            cause = QStringLiteral("the server %1 could not be reached").arg(host);
            break;
        case LibraryBase + CURLE_LOGIN_DENIED:
            cause = QStringLiteral("the log-on to %1 was refused").arg(host);
            break;
        case ServerIdentity:
            cause = QStringLiteral("the identity of %1 was not accepted").arg(host);
            break;
        case DirectoryRefused:
            cause = QStringLiteral("the server refused the directory");
            break;
        case LocalFile:
            cause = QStringLiteral("the page could not be read for the upload");
            break;
        default:
            cause = QStringLiteral("the server %1 refused the upload").arg(host);
            break;
    }
    const QString copy =
        serverCopy.isEmpty() ? QStringLiteral("the server's copy is unchanged") : serverCopy;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    QString words = QStringLiteral("%1 was not saved to %2: %3; %4.").arg(file, host, cause, copy);
    if (!e.description.isEmpty()) words += crlf2 + e.description;
    return {e.number, words};
}

RemoteSaveResult UploadTransferFile(Transfers& transfers, const RemoteLocation& location,
                                    const RemoteSaveProgress& progress) {
    FTP& ftp = transfers.ftp();
    RemoteSaveResult result;
    // Shows progress with a Cancel button once the save takes a while.
    Transfers::Operation op(transfers, QStringLiteral("Saving ") + location.file);
    QString serverCopy;
    try {
        if (progress) progress(RemoteSaveStep::Connecting);
        ftp.setRemoteFile(location.file);
        ftp.setLocalFile(transfers.workingDir().transferFile());
        LogOnAt(transfers, location);
        if (progress) progress(RemoteSaveStep::Uploading);
        ftp.setTransferMode(transfers.textModeFor(location.host));
        transfers.setContinue(false);
        Transfers::ReplaceOutcome placed = transfers.uploadReplacing(location.file);
        forgetCachedDirectory(transfers.workingDir(), ftp.RemotePath());
        if (!placed.ok()) {
            serverCopy = placed.serverCopy;
            result.leftBehind = placed.leftBehind;
            throw *placed.error;
        }
        transfers.waitForTransfer();
        result.directory = ftp.RemotePath();
        // The upload went through; without the stamp the next save only cannot see a change
        // meanwhile.
        netcommon::quietly([&] {
            ftp.setRemoteFile(location.file);
            ftp.setAction(FTP::FileStatus);
            result.status = ftp.FileStatusResult();
        });
    } catch (const ComponentError& e) {
        result.componentWords = e.description;
        result.error =
            UploadFailure(e, location.file, location.host, serverCopy, transfers.cancelled());
    }
    transfers.setContinue(false);
    // The save's outcome is in result; the log-off only tidies up.
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    return result;
}
