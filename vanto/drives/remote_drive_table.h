#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "result.h"

class WorkingDir;

// One remote drive as the lists hold it; the password in stored (protected) form.
struct DriveRecord {
    QString site;
    QString username;
    QString password;
    QString defaultdir;
    QString description;
};

// The remote drives as five parallel lists; one index describes one drive.
struct RemoteDriveTable {
    QStringList sitelist;
    QStringList usernamelist;
    QStringList passwordlist;  // stored (protected) form
    QStringList defaultdirlist;
    QStringList descriptionlist;
    // Text transfers in exact bytes (binary) rather than ASCII; kept beside the site file,
    // whose five lines per drive other readers rely on.
    QList<bool> exacttextlist;

    int count() const { return static_cast<int>(sitelist.size()); }
    void clear();
    void append(const QString& site, const QString& user, const QString& password,
                const QString& defaultDir, const QString& description);
    void removeAt(int index);

    // Five lines per drive. A record cut short at the end of the file gets empty fields, so
    // the lists stay parallel. False when the file cannot be read.
    bool read(const QString& path);
    // Rewrites the file (also when the table is empty).
    Result<void> write(const QString& path) const;

    // The table from the lines of a site file (replaces what it held).
    void parseLines(const QList<QByteArray>& lines);
    // The lines of the site file. A line break inside a field would shift every record behind
    // it, so line breaks in fields are dropped.
    QList<QByteArray> lines() const;

    // The file beside the site file that names the drives whose text transfers are exact:
    // two lines per drive, the site and "exact" or "ascii".
    static QString textModesPath(const QString& sitePath);
    // The drive with this site sends text as exact bytes. SFTP always does.
    bool exactText(const QString& site) const;
    void setExactText(int index, bool exact);

    // sites.zvn of the working directory: false (table empty) when it cannot be read.
    bool ReadSiteFile(const WorkingDir& dir);
    // Replaces sites.zvn with the whole table.
    Result<void> WriteSiteFile(const WorkingDir& dir) const;
    static QString siteFilePath(const WorkingDir& dir);

    bool valid(int index) const { return index >= 0 && index < count(); }
    DriveRecord drive(int index) const;

    // Appends a drive with only its site set; returns its index.
    int addDrive(const QString& site);
    // Removes the drive; those behind it move up by one. The current drive stays the same
    // drive when it is behind the deleted one; none is current when it was the deleted one.
    void deleteDrive(int index);
    // Replaces the log-on data; the password is stored through ProtectPassword.
    void updateDrive(int index, const QString& description, const QString& username,
                     const QString& plainPassword, const QString& defaultDir);
    void setDefaultDir(int index, const QString& path);

    // The selected position the five lists share; -1 when none is.
    int current() const { return m_current; }
    void makeCurrent(int index) { m_current = valid(index) ? index : -1; }
    // The current drive's fields (empty when none is current).
    QString currentSite() const { return valid(m_current) ? sitelist[m_current] : QString(); }
    QString currentUsername() const {
        return valid(m_current) ? usernamelist[m_current] : QString();
    }
    QString currentDescription() const {
        return valid(m_current) ? descriptionlist[m_current] : QString();
    }
    QString currentDefaultDir() const {
        return valid(m_current) ? defaultdirlist[m_current] : QString();
    }

    // Counts additions, deletions and re-reads, so a dialog built from the table can tell that
    // its drive list is out of date.
    int generation() const { return m_generation; }

  private:
    int m_current = -1;
    int m_generation = 0;
};
