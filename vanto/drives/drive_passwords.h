#pragma once

#include <QString>

struct RemoteDriveTable;

// The mapped drive a directive's host and user name: the same site (as typed, or the same
// protocol, host and port) and the same user name. -1 when none is mapped.
int mappedDriveFor(const RemoteDriveTable& drives, const QString& host, const QString& user);
// The plain password stored for that drive; empty when none is mapped or none is stored.
QString storedPasswordFor(const RemoteDriveTable& drives, const QString& host, const QString& user);
