#include "document_save.h"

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
    textfiles::FileError err;
    // A page that did not reach the disk is no save, whatever the expansion said.
    const bool written =
        expand ? expand(path, &err) : textfiles::writeWhole(path, text, true, &err);
    if (written) return std::nullopt;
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

RemoteSaveResult UploadTransferFile(Transfers& transfers, const RemoteLocation& location,
                                    const RemoteSaveProgress& progress) {
    FTP& ftp = transfers.ftp();
    RemoteSaveResult result;
    // Shows progress with a Cancel button once the save takes a while.
    Transfers::Operation op(transfers, QStringLiteral("Saving ") + location.file);
    try {
        if (progress) progress(RemoteSaveStep::Connecting);
        ftp.setRemoteFile(location.file);
        ftp.setLocalFile(transfers.workingDir().transferFile());
        LogOnAt(transfers, location);
        if (progress) progress(RemoteSaveStep::Uploading);
        ftp.setTransferMode(FTP::Text);
        transfers.setContinue(false);
        transfers.uploadReplacing(location.file);
        transfers.waitForTransfer();
        result.directory = ftp.RemotePath();
        netcommon::quietly([&] {
            ftp.setRemoteFile(location.file);
            ftp.setAction(FTP::FileStatus);
            result.status = ftp.FileStatusResult();
        });
    } catch (const ComponentError& e) {
        result.error = e;
    }
    transfers.setContinue(false);
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    return result;
}
