#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "component_error.h"
#include "document_save.h"

class Transfers;
struct RemoteFileStatus;

// What the caller of DownloadRemoteText shows while it runs.
struct RemoteOpenEvents {
    // The download is about to start.
    std::function<void()> downloading;
    // What the server says of the file just before the download; asked only when set.
    std::function<void(const RemoteFileStatus&)> fileStatus;
    // The server sent every line end as CR CR LF; the text was read with CR LF.
    std::function<void()> lineEndsRepaired;
};

// Why DownloadRemoteText stopped, when it did.
struct RemoteDownloadFailure {
    enum class Step { Directory, Download };
    Step step;
    ComponentError error;
    bool reported = false;  // the transfer's failure was shown already as it happened
};

// Downloads location's file into the transfer file through the drive of its site and user, in
// text mode or as exact bytes as the site's drive says. The drive keeps its log-on for the
// calls that follow.
std::optional<RemoteDownloadFailure> DownloadRemoteText(Transfers& transfers,
                                                        const RemoteLocation& location,
                                                        const RemoteOpenEvents& events = {});
