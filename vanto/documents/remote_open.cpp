#include "remote_open.h"

#include <QCoreApplication>
#include <QFile>

#include "remote_drive.h"
#include "transfers.h"

std::optional<RemoteDownloadFailure> DownloadRemoteText(Transfers& transfers,
                                                        const RemoteLocation& location,
                                                        const RemoteOpenEvents& events) {
    const QString transfer = transfers.workingDir().transferFile();
    QFile::remove(transfer);
    RemoteDrive& drive = transfers.drive(location.host, location.user, location.password);
    auto failed = [](const DriveResult& r, bool reported) {
        const auto step = r.error->number == componenterror::DirectoryRefused
                              ? RemoteDownloadFailure::Step::Directory
                              : RemoteDownloadFailure::Step::Download;
        return RemoteDownloadFailure{step, *r.error, reported};
    };
    // Taken before the read: a change in between is seen as one at the next save. It also
    // finds the directory before the download is announced.
    if (events.fileStatus) {
        const DriveValue<RemoteFileStatus> status = drive.stat(location.directory, location.file);
        if (!status.ok() &&
            (status.cancelled() || status.error->number == componenterror::DirectoryRefused))
            return failed(status, false);
        if (status.ok()) events.fileStatus(status.value);
    }
    if (events.downloading) events.downloading();
    QCoreApplication::processEvents();
    // The transfer's own failure is reported as it happens (Transfers shows it).
    bool reported = false;
    const QMetaObject::Connection c = QObject::connect(&drive, &RemoteDrive::transferFailed, &drive,
                                                       [&reported] { reported = true; });
    const DriveValue<bool> got = drive.download(location.directory, location.file, transfer, true);
    QObject::disconnect(c);
    if (!got.ok()) return failed(got, reported);
    if (got.value && events.lineEndsRepaired) events.lineEndsRepaired();
    return std::nullopt;
}
