#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "component_error.h"

class FTP;
class Transfers;
struct RemoteFileStatus;

// Runs one FTP action; reported tells afterwards whether the component's Error event fired
// (its reaction has shown the error then). Throws the component's error.
void RunAction(FTP& ftp, int action, bool* reported);

// What the caller of DownloadRemoteText shows while it runs.
struct RemoteOpenEvents {
    // The download is about to start (the directory was found).
    std::function<void()> downloading;
    // The log-on failed; the directory and download are tried anyway, on a connection the
    // component may still hold.
    std::function<void(const ComponentError&)> logonFailed;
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
    bool reported = false;  // the component's Error event showed the error already
};

// Downloads file from directory of the FTP component's site (host, user and password set by
// the caller) into the transfer file, in text mode or as exact bytes as the site's drive says.
// After a failure the component is logged off;
// after a download it is still logged on, so the caller can note where the text came from.
std::optional<RemoteDownloadFailure> DownloadRemoteText(Transfers& transfers,
                                                        const QString& directory,
                                                        const QString& file,
                                                        const RemoteOpenEvents& events = {});
