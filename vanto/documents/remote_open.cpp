#include "remote_open.h"

#include <QCoreApplication>
#include <QFile>

#include "ftp.h"
#include "net_common.h"
#include "transfers.h"

void RunAction(FTP& ftp, int action, bool* reported) {
    *reported = false;
    QMetaObject::Connection c = QObject::connect(
        &ftp, &FTP::Error, &ftp, [reported](int, const QString&) { *reported = true; });
    // Disconnecting in a destructor also covers the case where setAction throws. A connection left
    // behind would write through the caller's pointer at a later error.
    struct Disconnect {
        QMetaObject::Connection& c;
        ~Disconnect() { QObject::disconnect(c); }
    } d{c};
    ftp.setAction(action);
}

std::optional<RemoteDownloadFailure> DownloadRemoteText(Transfers& transfers,
                                                        const QString& directory,
                                                        const QString& file,
                                                        const RemoteOpenEvents& events) {
    FTP& ftp = transfers.ftp();
    const QString transfer = transfers.workingDir().transferFile();
    QFile::remove(transfer);
    ftp.setLocalFile(transfer);
    transfers.setContinue(false);
    try {
        ftp.setAction(FTP::Logon);
    } catch (const ComponentError& e) {
        if (events.logonFailed) events.logonFailed(e);
    }
    try {
        ftp.setRemoteFile(file);
        ftp.setRemotePath(directory);
    } catch (const ComponentError& e) {
        // The failure that counts is e; the log-off only tidies up.
        netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
        return RemoteDownloadFailure{RemoteDownloadFailure::Step::Directory, e, false};
    }
    if (events.downloading) events.downloading();
    const int mode = transfers.textModeFor(ftp.RemoteHost());
    ftp.setTransferMode(mode);
    // Taken before the read: a change in between is seen as one at the next save. Without it
    // the next save only cannot see such a change, so the open goes on.
    if (events.fileStatus)
        netcommon::quietly([&] {
            ftp.setAction(FTP::FileStatus);
            events.fileStatus(ftp.FileStatusResult());
        });
    QCoreApplication::processEvents();
    bool reported = false;
    try {
        RunAction(ftp, FTP::Download, &reported);
    } catch (const ComponentError& e) {
        // The failure that counts is e; the log-off only tidies up.
        netcommon::quietly([&] { ftp.setAction(FTP::Logoff); });
        return RemoteDownloadFailure{RemoteDownloadFailure::Step::Download, e, reported};
    }
    transfers.waitForTransfer();
    if (mode == FTP::Text && Transfers::repairDoubledLineEnds(transfer) && events.lineEndsRepaired)
        events.lineEndsRepaired();
    return std::nullopt;
}
