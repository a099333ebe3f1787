#include "private_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace privatedir {

bool isPrivate(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    // lstat: a symbolic link is not followed, whatever it points at.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

QString runtimeDirectory(const QString& name) {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivate(runtime)) return runtime;
    const QString own =
        QDir(QDir::tempPath()).filePath(name + QLatin1Char('-') + QString::number(::geteuid()));
    // Made here or there before: either way it must be ours alone now.
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivate(own) ? own : QString();
}

}  // namespace privatedir
