/*
 * Redirects the password store's key path while a TemporaryKey lives, then clears it.
 */
#include "drives_testing.h"

#include "password_store.h"

TemporaryKey::TemporaryKey() { passwordstore::setKeyPath(path()); }
TemporaryKey::~TemporaryKey() { passwordstore::setKeyPath(QString()); }
QString TemporaryKey::path() const { return dir.filePath(QStringLiteral("vanto/password.key")); }
