#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

// One line of a server's long directory listing.
struct ListingEntry {
    enum Kind { Ignored, Directory, File };
    Kind kind = Ignored;
    QByteArray name;
};

// Unix long listings are read by their fields (the name is everything after the time or year,
// a link "name -> target" gives name), DOS/IIS lines by theirs ("<DIR>" marks a directory).
// A line of any other form gives the text after its last blank, a directory when it begins
// with "d". Lines under 20 characters (the "total" line), names that are empty, "." or "..",
// and names holding a line break or NUL (they could be neither cached nor sent back) are
// ignored.
ListingEntry parseListingLine(QByteArrayView line);
// The same without a copy: *name points into line.
ListingEntry::Kind classifyListingLine(QByteArrayView line, QByteArrayView* name);

// One line of a machine listing (MLSD): facts, one blank, then the name with every byte it
// has ("type=file;size=1234;modify=20240105123000; my page.html"). The time is UTC.
struct MachineEntry {
    ListingEntry::Kind kind = ListingEntry::Ignored;
    QByteArrayView name;  // points into the line
    qint64 size = -1;     // -1 where the line does not say
    QDateTime modified;   // invalid where the line does not say
};
// The entries of the directory itself and its parent ("cdir", "pdir"), names that are empty,
// "." or "..", or hold a line break or NUL are Ignored; a type other than "dir" is a file.
MachineEntry parseMachineListingLine(QByteArrayView line);
