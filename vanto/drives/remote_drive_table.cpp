/*
 * Keeps the remote drives in parallel lists and moves them to and from a site file with five lines
 * per drive. Reading parses the lines into rows through append, then sets each row's text mode
 * from a second file matched by site; writing produces both files again. The lists share one
 * index, so a row is added to or removed from all of them together. Passwords pass through the
 * files in stored form, and updateDrive is where a plain one is converted.
 */
#include "remote_drive_table.h"

#include <QDir>
#include <QFileInfo>

#include "password_store.h"
#include "raw_text.h"
#include "site_address.h"
#include "text_files.h"
#include "working_dir.h"

namespace {

// One field must stay one line, or the five-line grouping breaks; "a\r\nb" becomes "ab".
QByteArray fieldLine(const QString& field) {
    QByteArray b = rawtext::encode(field);
    b.replace('\r', QByteArray());
    b.replace('\n', QByteArray());
    return b;
}

}  // namespace

void RemoteDriveTable::clear() {
    sitelist.clear();
    usernamelist.clear();
    passwordlist.clear();
    defaultdirlist.clear();
    descriptionlist.clear();
    exacttextlist.clear();
    m_current = -1;
    ++m_generation;
}

void RemoteDriveTable::append(const QString& site, const QString& user, const QString& password,
                              const QString& defaultDir, const QString& description) {
    sitelist << site;
    usernamelist << user;
    passwordlist << password;
    defaultdirlist << defaultDir;
    descriptionlist << description;
    // A new row starts as ASCII; read() or setExactText changes it afterwards.
    exacttextlist << false;
    ++m_generation;
}

void RemoteDriveTable::removeAt(int index) {
    if (!valid(index)) return;
    sitelist.removeAt(index);
    usernamelist.removeAt(index);
    passwordlist.removeAt(index);
    defaultdirlist.removeAt(index);
    descriptionlist.removeAt(index);
    exacttextlist.removeAt(index);
    // The selection follows its drive: with 3 current, removing 1 makes it 2, removing 3 makes it
    // -1, and removing 5 leaves it.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    ++m_generation;
}

void RemoteDriveTable::parseLines(const QList<QByteArray>& lines) {
    clear();
    auto field = [&](qsizetype i) {
        return i < lines.size() ? rawtext::decode(lines.at(i)) : QString();
    };
    // Seven lines give two drives, the second with a site, a user and three empty fields; no lines
    // give an empty table.
    for (qsizetype i = 0; i < lines.size(); i += 5)
        append(field(i), field(i + 1), field(i + 2), field(i + 3), field(i + 4));
}

QList<QByteArray> RemoteDriveTable::lines() const {
    QList<QByteArray> out;
    out.reserve(count() * 5);
    for (int i = 0; i < count(); ++i) {
        out << fieldLine(sitelist[i]) << fieldLine(usernamelist[i]) << fieldLine(passwordlist[i])
            << fieldLine(defaultdirlist[i]) << fieldLine(descriptionlist[i]);
    }
    return out;
}

bool RemoteDriveTable::read(const QString& path) {
    auto file = textfiles::readLines(path);
    if (!file) return false;
    // Appends to what the table holds, as the start-up reader always did.
    RemoteDriveTable more;
    // Parsed in a separate table because parseLines clears the one it fills.
    more.parseLines(*file);
    const int first = count();
    for (int i = 0; i < more.count(); ++i)
        append(more.sitelist[i], more.usernamelist[i], more.passwordlist[i], more.defaultdirlist[i],
               more.descriptionlist[i]);
    // No such file: every drive is ASCII, as before the choice existed.
    const QList<QByteArray> modes =
        textfiles::readLines(textModesPath(path)).value_or(QList<QByteArray>());
    // Lines are taken in pairs, so a last site without its mode is ignored. Only rows added by
    // this call, from first on, are changed.
    for (qsizetype m = 0; m + 1 < modes.size(); m += 2) {
        const QString site = rawtext::decode(modes[m]);
        for (int i = first; i < count(); ++i)
            if (sitelist[i] == site) exacttextlist[i] = modes[m + 1] == "exact";
    }
    return true;
}

Result<void> RemoteDriveTable::write(const QString& path) const {
    QList<QByteArray> modes;
    // The site is cleaned as in lines(), so it still matches the row's site when read back.
    for (int i = 0; i < count(); ++i)
        modes << fieldLine(sitelist[i]) << QByteArray(exacttextlist[i] ? "exact" : "ascii");
    // If the site file fails, the modes file is not touched and that error is returned.
    if (auto written = textfiles::writeLines(path, lines()); !written) return written;
    return textfiles::writeLines(textModesPath(path), modes);
}

QString RemoteDriveTable::textModesPath(const QString& sitePath) {
    return QFileInfo(sitePath).dir().filePath(QStringLiteral("textmodes.zvn"));
}

bool RemoteDriveTable::exactText(const QString& site) const {
    SiteAddress address;
    // SFTP has no text mode, so the answer is true even for a site not in the table.
    if (SiteAddress::tryParse(site, &address) && address.protocol == SiteProtocol::Sftp)
        return true;
    // When several rows share the site, one exact row is enough.
    for (int i = 0; i < count(); ++i)
        if (sitelist[i] == site && exacttextlist[i]) return true;
    return false;
}

void RemoteDriveTable::setExactText(int index, bool exact) {
    if (valid(index)) exacttextlist[index] = exact;
}

QString RemoteDriveTable::siteFilePath(const WorkingDir& dir) {
    return dir.path(QStringLiteral("sites.zvn"));
}

bool RemoteDriveTable::ReadSiteFile(const WorkingDir& dir) {
    clear();
    return read(siteFilePath(dir));
}

Result<void> RemoteDriveTable::WriteSiteFile(const WorkingDir& dir) const {
    return write(siteFilePath(dir));
}

DriveRecord RemoteDriveTable::drive(int index) const {
    if (!valid(index)) return {};
    return {sitelist[index], usernamelist[index], passwordlist[index], defaultdirlist[index],
            descriptionlist[index]};
}

int RemoteDriveTable::addDrive(const QString& site) {
    // The empty password is stored as it is, without ProtectPassword.
    append(site, QString(), QString(), QString(), QString());
    return count() - 1;
}

void RemoteDriveTable::deleteDrive(int index) { removeAt(index); }

void RemoteDriveTable::updateDrive(int index, const QString& description, const QString& username,
                                   const QString& plainPassword, const QString& defaultDir) {
    // An index outside the table changes nothing.
    if (!valid(index)) return;
    descriptionlist[index] = description;
    usernamelist[index] = username;
    passwordlist[index] = ProtectPassword(plainPassword);
    defaultdirlist[index] = defaultDir;
}

void RemoteDriveTable::setDefaultDir(int index, const QString& path) {
    if (valid(index)) defaultdirlist[index] = path;
}
