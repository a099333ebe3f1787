/*
 * Asks the server about one remote file and turns the answer into a stamp for comparison. The
 * query logs on, names the file, asks its status and logs off; a ComponentError on the way leaves
 * the result empty.
 */
#include "remote_stamp.h"

#include "net_common.h"
#include "transfers.h"

std::optional<FileStamp> stampOf(const RemoteFileStatus& status) {
    // A missing file is a definite answer and gets a default stamp; an empty result means the time
    // cannot be told.
    if (!status.exists) return FileStamp{};
    if (!status.modified.isValid()) return std::nullopt;
    return FileStamp{true, status.size, status.modified};
}

std::optional<FileStamp> stampOf(const std::optional<RemoteFileStatus>& status) {
    return status ? stampOf(*status) : std::nullopt;
}

std::optional<RemoteFileStatus> RemoteFileStatusNow(Transfers& transfers,
                                                    const RemoteLocation& location) {
    FTP& ftp = transfers.ftp();
    std::optional<RemoteFileStatus> status;
    try {
        LogOnAt(transfers, location);
        ftp.setRemoteFile(location.file);
        ftp.setTransferMode(FTP::Text);  // as the open and the save ask it
        ftp.setAction(FTP::FileStatus);
        status = ftp.FileStatusResult();
    } catch (const ComponentError&) {
    }
    // The stamp was taken or not; the log-off only tidies up.
    netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
    return status;
}

std::optional<FileStamp> RemoteFileStampNow(Transfers& transfers, const RemoteLocation& location) {
    return stampOf(RemoteFileStatusNow(transfers, location));
}
