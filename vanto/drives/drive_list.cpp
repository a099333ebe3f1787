/*
 * Builds the entries of a drive combo and reads them back. Local drives come first, remote drives
 * take the letters that follow, and a web entry may close the list. An entry's kind is recovered
 * from its displayed words, while a remote drive's table index travels in the parallel address
 * list, so both lists must grow together.
 */
#include "drive_list.h"

#include <QCoreApplication>
#include <QDir>

#include "remote_drive_table.h"
#include "site_address.h"

QString driveLetter(int n) {
    // 'Z' is 90, so code 91 gives 91 - 26 = 65, which is "AA".
    if (n <= 'Z') return QString(QChar(n));
    return QString(2, QChar(n - 26));
}

namespace {

int firstRemoteCode(const QStringList& localdrives) {
    // Counts on from the last local drive, so that list must be in letter order. With C and D
    // local the first remote drive is E, and remote index 22 is 69 + 22 = 91, "AA".
    if (localdrives.isEmpty() || localdrives.last().isEmpty()) return 'A';
    return localdrives.last().at(0).unicode() + 1;
}

// What an entry says it is; its kind is read back from these words.
QString localWords() { return QCoreApplication::translate("DriveList", "Local Drive"); }
QString remoteWords() { return QCoreApplication::translate("DriveList", "Remote Drive"); }
QString urlWords() { return QCoreApplication::translate("DriveList", "Remote URL"); }

}  // namespace

QString remoteDriveLetters(const QStringList& localdrives, int index) {
    return driveLetter(firstRemoteCode(localdrives) + index);
}

DriveList BuildDriveList(DialogKind kind, const QStringList& localdrives,
                         const RemoteDriveTable& drives) {
    DriveList list;
    // An upload leaves the local entries out, yet the remote letters still start after the local
    // drives, so a drive has the same letter in each dialog.
    if (kind != DialogKind::Upload) {
        for (const QString& letter : localdrives) {
            list.entries << letter + QStringLiteral(": [") + localWords() + QStringLiteral("]");
            list.address << QString();
        }
    }
    int n = firstRemoteCode(localdrives);
    for (int i = 0; i < drives.count(); ++i, ++n) {
        // The protocol is named where it is not plain FTP: "[Remote Drive, SFTP]".
        SiteAddress site;
        // The protocol follows the remote words inside the brackets, so entryKind still finds them
        // unbroken.
        const QString protocol =
            SiteAddress::tryParse(drives.sitelist.value(i), &site) && site.secure()
                ? QStringLiteral(", ") + protocolName(site.protocol)
                : QString();
        list.entries << driveLetter(n) + QStringLiteral(": (") + drives.descriptionlist.value(i) +
                            QStringLiteral(") [") + remoteWords() + protocol + QStringLiteral("]");
        list.address << QString::number(i);
    }
    if (kind == DialogKind::Open) {
        // The loop left n one past the last remote drive, so this entry takes the next free
        // letter.
        list.entries << driveLetter(n) + QStringLiteral(": ") +
                            QCoreApplication::translate("DriveList", "World Wide Web Site") +
                            QStringLiteral(" [") + urlWords() + QStringLiteral("]");
        list.address << QString();
    }
    return list;
}

EntryKind entryKind(const QString& entry) {
    EntryKind kind = EntryKind::None;
    if (entry.contains(localWords())) kind = EntryKind::Local;
    if (entry.contains(QLatin1String("URL")) || entry.contains(urlWords())) kind = EntryKind::Url;
    // Tested last because a description is free text: "E: (Local Drive copy) [Remote Drive]"
    // matches the local words first and still ends as Remote.
    if (entry.contains(remoteWords())) kind = EntryKind::Remote;
    return kind;
}

int entryDriveIndex(const DriveList& list, int pos) {
    if (pos < 0 || pos >= list.entries.size()) return -1;
    if (entryKind(list.entries[pos]) != EntryKind::Remote) return -1;
    bool ok = false;
    // value() gives the empty text when the address list is shorter, which fails to convert and
    // yields -1.
    const int index = list.address.value(pos).toInt(&ok);
    return ok ? index : -1;
}

QString entryLetters(const QString& entry) {
    // The first colon ends the letters, so colons in a description do no harm. Text without a
    // colon is returned whole.
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon);
}

QString localDriveRoot(const QString& letter) {
#ifdef Q_OS_WIN
    return letter + QStringLiteral(":\\");
#else
    return letter == QLatin1String("C") ? QStringLiteral("/") : QString();
#endif
}
