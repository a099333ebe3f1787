/*
 * Looks up the mapped drive that fits a host and user name, then turns its stored password back
 * into plain text; the table's parallel lists share one index per drive.
 */
#include "drive_passwords.h"

#include "password_store.h"
#include "remote_drive_table.h"
#include "site_address.h"

namespace {

bool sameSite(const QString& a, const QString& b) {
    // An empty site in the table must not match an empty host by the text comparison below.
    if (a.trimmed().isEmpty()) return false;
    if (a.trimmed() == b.trimmed()) return true;
    SiteAddress x, y;
    if (!SiteAddress::tryParse(a, &x) || !SiteAddress::tryParse(b, &y)) return false;
    return x.protocol == y.protocol && x.effectivePort() == y.effectivePort() &&
           x.host.compare(y.host, Qt::CaseInsensitive) == 0;
}

}  // namespace

int mappedDriveFor(const RemoteDriveTable& drives, const QString& host, const QString& user) {
    int unstored = -1;
    for (int i = 0; i < drives.count(); ++i) {
        if (drives.usernamelist[i] != user || !sameSite(drives.sitelist[i], host)) continue;
        // A second mapping of the same log-on may be the one that keeps the password.
        if (!drives.passwordlist[i].isEmpty()) return i;
        // First match without a password: the fallback if no later one has any.
        if (unstored < 0) unstored = i;
    }
    return unstored;
}

QString storedPasswordFor(const RemoteDriveTable& drives, const QString& host,
                          const QString& user) {
    const int i = mappedDriveFor(drives, host, user);
    return i < 0 ? QString() : RevealPassword(drives.passwordlist[i]);
}
