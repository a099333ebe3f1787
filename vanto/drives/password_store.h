#pragma once

#include <QString>

// Stored passwords of remote drives: libsodium secretbox under a per-user key file, kept as
// base64 of nonce and box on one line. An empty password is stored as an empty text.

// The stored form of a plain password. Empty when the key cannot be had (the user is then
// asked for the password at each connection); the plain text is never stored instead.
QString ProtectPassword(const QString& plain);
// The plain password of a stored value. A value that is not protected data at all is a plain
// password written before protection and comes back as it is; protected data that this
// user's key does not open (a site file from another account) gives the empty text, so the
// user is asked for the password.
QString RevealPassword(const QString& stored);

namespace passwordstore {

// Where the key lives: the user's configuration directory + "vanto/password.key", unless a
// path was set.
QString keyPath();
// Moves the key somewhere else (tests); an empty path goes back to the default.
void setKeyPath(const QString& path);
// The value has the shape of protected data (canonical base64 of at least nonce and tag).
bool looksProtected(const QString& stored);

}  // namespace passwordstore
