#pragma once
// The listing lines the parser must read, each with why it is here. The parser tests run every
// row, and the listing fuzzer's seeds are written from the same rows.

#include <ostream>

#include "listing_parser.h"
#include "testing/print_to.h"

struct ListingRow {
    const char* why;  // also the row's test name: letters, digits and blanks only
    const char* line;
    ListingEntry::Kind kind;
    const char* name;
};

inline constexpr ListingRow kListingRows[] = {
    // Unix long listings, read by their fields.
    {"unix directory with a blank in its name", "drwxr-xr-x 2 user group 512 Jan 1 12:00 my docs",
     ListingEntry::Directory, "my docs"},
    {"unix link named without its target",
     "lrwxrwxrwx 1 user group 9 Jan 1 12:00 www -> public_html", ListingEntry::File, "www"},
    {"unix year instead of time",
     "-rw-r--r--   1 owner    group        1234 Mar 03  2019 old file.txt", ListingEntry::File,
     "old file.txt"},
    {"unix padded columns", "-rw-r--r--   1 owner    group        1234 Mar 03 09:15 index.htm",
     ListingEntry::File, "index.htm"},
    {"unix directory of an old year", "drwxr-xr-x   3 owner    group        4096 Dec 31  1999 y2k",
     ListingEntry::Directory, "y2k"},
    {"unix listing without a group", "-rw-r--r-- 1 owner 1234 Mar 3 09:15 no group.txt",
     ListingEntry::File, "no group.txt"},
    {"unix name starting with a blank", "-rw-r--r-- 1 owner group 1234 Mar 3 09:15  leading blank",
     ListingEntry::File, " leading blank"},
    {"unix name with runs of blanks", "-rw-r--r-- 1 owner group 1234 Mar 3 09:15 a  b   c",
     ListingEntry::File, "a  b   c"},
    {"unix ISO date", "-rw-r--r-- 1 owner group 12 2020-01-31 09:15 iso name.txt",
     ListingEntry::File, "iso name.txt"},
    {"unix name that looks like a date", "-rw-r--r-- 1 12:00 group 12 Jan 1 12:00 Jan 1 12:00 x",
     ListingEntry::File, "Jan 1 12:00 x"},
    {"unix current directory", "drwxr-xr-x 2 user group 512 Jan 1 12:00 .", ListingEntry::Ignored,
     ""},
    {"unix parent directory", "drwxr-xr-x 2 user group 512 Jan 1 12:00 ..", ListingEntry::Ignored,
     ""},
    {"unix name in UTF 8", "-rw-r--r-- 1 user group 512 Jan 1 12:00 caf\xc3\xa9.htm",
     ListingEntry::File, "caf\xc3\xa9.htm"},
    // SFTP listings as libcurl gives them (the server's long names, blank-padded columns,
    // numeric owners, large sizes, links with their target).
    {"sftp directory with a blank in its name",
     "drwxr-xr-x    2 root     root         4096 Dec 18 19:58 public html", ListingEntry::Directory,
     "public html"},
    {"sftp numeric owner and large size",
     "-rw-r--r--    1 1000     1000     209715200 Dec 18 19:58 big.bin", ListingEntry::File,
     "big.bin"},
    {"sftp link with its target",
     "lrwxrwxrwx    1 root     root            9 Dec 18 19:58 www -> public_html",
     ListingEntry::File, "www"},
    {"sftp year instead of time", "-rw-r--r--    1 root     root            6 Jan  1  2020 old.txt",
     ListingEntry::File, "old.txt"},
    {"sftp parent directory", "drwxr-xr-x    5 root     root         4096 Dec 18 19:59 ..",
     ListingEntry::Ignored, ""},
    // DOS/IIS lines.
    {"dos directory", "12-01-20  10:00AM       <DIR>          my site", ListingEntry::Directory,
     "my site"},
    {"dos file with a size", "12-01-20  10:00PM                 1234 read me.txt",
     ListingEntry::File, "read me.txt"},
    {"dos directory in lower case and a 24 hour time",
     "01-31-2020  23:59       <dir>          lower", ListingEntry::Directory, "lower"},
    // Other forms: the text after the last blank, a directory when it begins with "d".
    {"total line", "total 12", ListingEntry::Ignored, ""},
    {"short line", "short line here", ListingEntry::Ignored, ""},
    {"line just below the shortest entry", "19 characters line", ListingEntry::Ignored, ""},
    {"other form of a directory", "dnot really a listing subdir", ListingEntry::Directory,
     "subdir"},
    {"other form of a file", "Some other server says file.txt", ListingEntry::File, "file.txt"},
    {"other form without a blank", "nospacesatallinthislinehere", ListingEntry::Ignored, ""},
    {"other form ending with a blank", "ends with a blank here       ", ListingEntry::Ignored, ""},
    {"unix line without a date", "-rw-r--r-- 1 user group 512 Sometime file.txt",
     ListingEntry::File, "file.txt"},
    // Unusable names.
    {"name with a CR inside", "-rw-r--r-- 1 user group 512 Jan 1 12:00 bad\rDIRname",
     ListingEntry::Ignored, ""},
    {"CR at the end of the line", "-rw-r--r-- 1 user group 512 Jan 1 12:00 trailing cr\r",
     ListingEntry::File, "trailing cr"},
};

// A failing row shows its reason and its line (with CR and the like visible).
inline void PrintTo(const ListingRow& row, std::ostream* os) {
    *os << row.why << ": ";
    PrintTo(QByteArray(row.line), os);
}
