#pragma once

#include <QString>
#include <QStringList>

struct RemoteDriveTable;

// The dialogs that offer a drive list: open has local, remote and URL entries, save local and
// remote, upload remote only.
enum class DialogKind { Open, Save, Upload };

// What an entry of a drive combo stands for, told by its text.
enum class EntryKind { None, Local, Url, Remote };

// The entries of a drive combo and, beside them, the hidden `address` lines: the table index
// as decimal text for a remote drive, the empty text for every other entry.
struct DriveList {
    QStringList entries;
    QStringList address;
};

// The letters for character code n: the character while n <= 'Z', above that the character
// of n - 26 written twice (AA, BB, ...).
QString driveLetter(int n);
// The letters of remote drive `index` (counted from 0) of the table.
QString remoteDriveLetters(const QStringList& localdrives, int index);

DriveList BuildDriveList(DialogKind kind, const QStringList& localdrives,
                         const RemoteDriveTable& drives);

// "Local Drive", then "URL", then "Remote Drive": a later match overrides an earlier one, so a
// description holding "URL" still makes a remote entry.
EntryKind entryKind(const QString& entry);
// The table index of the remote entry at pos, -1 for any other entry.
int entryDriveIndex(const DriveList& list, int pos);
// The entry's text before its first ":" (E, AA).
QString entryLetters(const QString& entry);

// Where a local drive letter lists from: the system's root of the drive on Windows; elsewhere
// "/" for C and nothing for any other letter.
QString localDriveRoot(const QString& letter);
