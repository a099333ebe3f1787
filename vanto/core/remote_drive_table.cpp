/*
 * Keeps the remote drives in five lists that share one index and stores them as plain lines, five
 * per drive. count() looks at sitelist alone, so each change has to touch all five lists alike.
 */
#include "remote_drive_table.h"

#include "text_files.h"

void RemoteDriveTable::clear() {
    sitelist.clear();
    usernamelist.clear();
    passwordlist.clear();
    defaultdirlist.clear();
    descriptionlist.clear();
}

void RemoteDriveTable::append(const QString& site, const QString& user, const QString& password,
                              const QString& defaultDir, const QString& description) {
    sitelist << site;
    usernamelist << user;
    passwordlist << password;
    defaultdirlist << defaultDir;
    descriptionlist << description;
}

void RemoteDriveTable::removeAt(int index) {
    // An index out of range is ignored, so a caller may pass -1 for no selection.
    if (index < 0 || index >= count()) return;
    sitelist.removeAt(index);
    usernamelist.removeAt(index);
    passwordlist.removeAt(index);
    defaultdirlist.removeAt(index);
    descriptionlist.removeAt(index);
}

// Adds to the drives already in the table; a caller that wants only the file's contents calls
// clear() first.
bool RemoteDriveTable::read(const QString& path) {
    auto lines = textfiles::readLines(path);
    if (!lines) return false;
    auto field = [&](qsizetype i) {
        return i < lines->size() ? QString::fromLocal8Bit(lines->at(i)) : QString();
    };
    // With 7 lines the second drive gets a site and a user, and its last three fields are empty.
    for (qsizetype i = 0; i < lines->size(); i += 5)
        append(field(i), field(i + 1), field(i + 2), field(i + 3), field(i + 4));
    return true;
}

bool RemoteDriveTable::write(const QString& path, QString* error) const {
    QList<QByteArray> lines;
    lines.reserve(count() * 5);
    for (int i = 0; i < count(); ++i) {
        // The field order must match the one read() expects.
        lines << sitelist[i].toLocal8Bit() << usernamelist[i].toLocal8Bit()
              << passwordlist[i].toLocal8Bit() << defaultdirlist[i].toLocal8Bit()
              << descriptionlist[i].toLocal8Bit();
    }
    textfiles::FileError e;
    if (textfiles::writeLines(path, lines, &e)) return true;
    if (error) *error = e.description;
    return false;
}
