#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The remote drives as five parallel lists; one index describes one drive.
struct RemoteDriveTable {
    QStringList sitelist;
    QStringList usernamelist;
    QStringList passwordlist;  // stored (protected) form
    QStringList defaultdirlist;
    QStringList descriptionlist;

    int count() const { return static_cast<int>(sitelist.size()); }
    void clear();
    void append(const QString& site, const QString& user, const QString& password,
                const QString& defaultDir, const QString& description);
    void removeAt(int index);

    // Five lines per drive. A record cut short at the end of the file gets empty fields, so
    // the lists stay parallel. False when the file cannot be read.
    bool read(const QString& path);
    // Rewrites the file (also when the table is empty).
    bool write(const QString& path, QString* error = nullptr) const;
};
