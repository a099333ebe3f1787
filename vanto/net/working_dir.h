#pragma once

#include <QString>
#include <QStringList>

// The directory that holds every working file of vanto. Relative names are written as the
// program names them ("overlay\00000000.var"); "\" becomes the native separator.
class WorkingDir {
  public:
    WorkingDir() = default;
    // root is used as given; a missing trailing separator is added.
    explicit WorkingDir(const QString& root);

    // The command line joined by one blank when not empty, else programDir (when writable and
    // not an installed prefix's bin/) or the per-user data directory.
    static QString choose(const QStringList& args, const QString& programDir);

    const QString& root() const { return m_root; }
    QString path(const QString& relative) const;
    // local.zvn, through which every FTP transfer and embedded-overlay conversion passes.
    QString transferFile() const { return path(QStringLiteral("local.zvn")); }

  private:
    QString m_root;
};
