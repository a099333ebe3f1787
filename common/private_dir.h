#pragma once

#include <QString>

// Where a program may keep the lock and the socket by which a later start hands it its files.
// A directory anyone else can write to, or one that is not where it seems, would let another
// user take those files or stand in for the running copy; so only a directory of the user's
// own will do, and it is checked again before each use.
namespace privatedir {

// True when path is a directory (not a symbolic link to one) owned by this user with mode 0700.
bool isPrivate(const QString& path);

// XDG_RUNTIME_DIR when it is private, else <temp>/<name>-<uid>, made with mode 0700 when it is
// missing. Empty when neither is private: the caller then goes without.
QString runtimeDirectory(const QString& name);

}  // namespace privatedir
