#pragma once

#include <optional>

#include "document_save.h"
#include "file_stamp.h"
#include "ftp.h"

class Transfers;

// The stamp of what the server said of a file; none where it cannot tell the file's time.
std::optional<FileStamp> stampOf(const RemoteFileStatus& status);
std::optional<FileStamp> stampOf(const std::optional<RemoteFileStatus>& status);

// The remote file of location as the server tells it now, for the check before a save, asked
// through the drive of its site and user. None when the server cannot say or could not be
// asked (the save that follows reports its own failure).
std::optional<FileStamp> RemoteFileStampNow(Transfers& transfers, const RemoteLocation& location);
// The same as the server said it; none when it could not be asked.
std::optional<RemoteFileStatus> RemoteFileStatusNow(Transfers& transfers,
                                                    const RemoteLocation& location);
