#include "working_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

WorkingDir::WorkingDir(const QString& root) : m_root(root) {
    if (!m_root.endsWith(QLatin1Char('/')) && !m_root.endsWith(QLatin1Char('\\')))
        m_root += QLatin1Char('/');
}

QString WorkingDir::choose(const QStringList& args, const QString& programDir) {
    const QString joined = args.join(QLatin1Char(' '));
    if (!joined.isEmpty()) return joined;
    QFileInfo dir(programDir);
    // An installed copy shares its directory with other programs (a prefix's bin/, with the
    // desktop's share/applications/ beside it), even where root may write there.
    const bool installed = QFileInfo(programDir + QStringLiteral("/../share/applications")).isDir();
    if (dir.isDir() && dir.isWritable() && !installed) return programDir;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

QString WorkingDir::path(const QString& relative) const {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_root + rel;
}
