#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "text_files.h"
#include "transfers.h"

// email.zvn: line 1 the e-mail address, line 2 the relay (each read as one field that ends at
// a comma), line 3 the log-in user name, line 4 its password in stored form. A file of two
// lines means no log-in. Writers change only what they are asked to: every other line, and
// each line's end, stay byte for byte.
namespace mailsettings {

enum Line { AddressLine = 0, RelayLine = 1, UserLine = 2, PasswordLine = 3 };

EmailSettings read(const QList<QByteArray>& lines);

// Puts value in place of the field of line (the address or relay up to its comma, or the
// whole log-in line), adding lines when the file is shorter; a missing file is created.
Result<void> writeField(const QString& path, Line line, const QByteArray& value);
// Sets the log-in lines; an empty user name removes them (blanks them when lines follow).
Result<void> writeLogIn(const QString& path, const QString& user, const QString& storedPassword);

// For the mail dialog's status line: the server and security a message would use.
QString describe(const EmailSettings& settings);

}  // namespace mailsettings
