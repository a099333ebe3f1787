#include "remote_stamp.h"

#include "remote_drive.h"
#include "transfers.h"

std::optional<FileStamp> stampOf(const RemoteFileStatus& status) {
    if (!status.exists) return FileStamp{};
    if (!status.modified.isValid()) return std::nullopt;
    return FileStamp{true, status.size, status.modified};
}

std::optional<FileStamp> stampOf(const std::optional<RemoteFileStatus>& status) {
    return status ? stampOf(*status) : std::nullopt;
}

std::optional<RemoteFileStatus> RemoteFileStatusNow(Transfers& transfers,
                                                    const RemoteLocation& location) {
    const DriveValue<RemoteFileStatus> status =
        transfers.drive(location.host, location.user, location.password)
            .stat(location.directory, location.file);
    if (!status.ok()) return std::nullopt;
    return status.value;
}

std::optional<FileStamp> RemoteFileStampNow(Transfers& transfers, const RemoteLocation& location) {
    return stampOf(RemoteFileStatusNow(transfers, location));
}
