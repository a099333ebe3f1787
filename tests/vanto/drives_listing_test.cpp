// Listing lines, cache keys and cache files.
#include "working_dir.h"
#include "directory_cache.h"
#include "listing_parser.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using K = ListingEntry::Kind;

struct Row {
    const char* line;
    K kind;
    const char* name;
};

const Row rows[] = {
    // Unix long listings, read by their fields.
    {"drwxr-xr-x 2 user group 512 Jan 1 12:00 my docs", K::Directory, "my docs"},
    {"lrwxrwxrwx 1 user group 9 Jan 1 12:00 www -> public_html", K::File, "www"},
    {"-rw-r--r--   1 owner    group        1234 Mar 03  2019 old file.txt", K::File,
     "old file.txt"},
    {"-rw-r--r--   1 owner    group        1234 Mar 03 09:15 index.htm", K::File, "index.htm"},
    {"drwxr-xr-x   3 owner    group        4096 Dec 31  1999 y2k", K::Directory, "y2k"},
    {"-rw-r--r-- 1 owner 1234 Mar 3 09:15 no group.txt", K::File, "no group.txt"},
    {"-rw-r--r-- 1 owner group 1234 Mar 3 09:15  leading blank", K::File, " leading blank"},
    {"-rw-r--r-- 1 owner group 1234 Mar 3 09:15 a  b   c", K::File, "a  b   c"},
    {"-rw-r--r-- 1 owner group 12 2020-01-31 09:15 iso name.txt", K::File, "iso name.txt"},
    {"-rw-r--r-- 1 12:00 group 12 Jan 1 12:00 Jan 1 12:00 x", K::File, "Jan 1 12:00 x"},
    {"drwxr-xr-x 2 user group 512 Jan 1 12:00 .", K::Ignored, ""},
    {"drwxr-xr-x 2 user group 512 Jan 1 12:00 ..", K::Ignored, ""},
    {"-rw-r--r-- 1 user group 512 Jan 1 12:00 caf\xc3\xa9.htm", K::File, "caf\xc3\xa9.htm"},
    // SFTP listings as libcurl gives them (the server's long names, blank-padded columns,
    // numeric owners, large sizes, links with their target).
    {"drwxr-xr-x    2 root     root         4096 Dec 18 19:58 public html", K::Directory,
     "public html"},
    {"-rw-r--r--    1 1000     1000     209715200 Dec 18 19:58 big.bin", K::File, "big.bin"},
    {"lrwxrwxrwx    1 root     root            9 Dec 18 19:58 www -> public_html", K::File,
     "www"},
    {"-rw-r--r--    1 root     root            6 Jan  1  2020 old.txt", K::File, "old.txt"},
    {"drwxr-xr-x    5 root     root         4096 Dec 18 19:59 ..", K::Ignored, ""},
    // DOS/IIS lines.
    {"12-01-20  10:00AM       <DIR>          my site", K::Directory, "my site"},
    {"12-01-20  10:00PM                 1234 read me.txt", K::File, "read me.txt"},
    {"01-31-2020  23:59       <dir>          lower", K::Directory, "lower"},
    // Other forms: the text after the last blank, a directory when it begins with "d".
    {"total 12", K::Ignored, ""},
    {"short line here", K::Ignored, ""},
    {"19 characters line", K::Ignored, ""},
    {"dnot really a listing subdir", K::Directory, "subdir"},
    {"Some other server says file.txt", K::File, "file.txt"},
    {"nospacesatallinthislinehere", K::Ignored, ""},
    {"ends with a blank here       ", K::Ignored, ""},
    {"-rw-r--r-- 1 user group 512 Sometime file.txt", K::File, "file.txt"},
    // Unusable names.
    {"-rw-r--r-- 1 user group 512 Jan 1 12:00 bad\rDIRname", K::Ignored, ""},
    {"-rw-r--r-- 1 user group 512 Jan 1 12:00 trailing cr\r", K::File, "trailing cr"},
};

}  // namespace

TEST(ListingLine, EachRowGivesItsKindAndName) {
    for (const Row& r : rows) {
        const ListingEntry e = parseListingLine(QByteArrayView(r.line));
        EXPECT_EQ(e.kind, r.kind) << r.line;
        EXPECT_EQ(e.name, QByteArray(r.name)) << r.line;
    }
}

TEST(ListingLine, AllRowsInOneListingGoToTheRightListsInOrder) {
    DirectoryListing l;
    l.start();
    for (const Row& r : rows) l.add(QByteArrayView(r.line));
    QList<QByteArray> dirs{".."}, files;
    for (const Row& r : rows) {
        if (r.kind == K::Directory) dirs << r.name;
        if (r.kind == K::File) files << r.name;
    }
    EXPECT_EQ(l.dirs, dirs);
    EXPECT_EQ(l.files, files);
}

TEST(ListingLine, StrayControlCharactersAnywhereNeverCrashOrYieldALineBreakInAName) {
    const char* stray[] = {"\r", "\n", " ", "\t", "\0"};
    for (const Row& r : rows) {
        const QByteArray line(r.line);
        for (qsizetype pos = 0; pos <= line.size(); ++pos)
            for (const char* s : stray) {
                QByteArray l = line;
                l.insert(pos, QByteArray(s, 1));
                const ListingEntry e = parseListingLine(l);
                EXPECT_FALSE(e.name.contains('\r') || e.name.contains('\n') ||
                             e.name.contains('\0'))
                    << l.toStdString();
                if (e.kind != K::Ignored) {
                    EXPECT_FALSE(e.name.isEmpty());
                }
            }
    }
}

TEST(ListingLine, AOneMegabyteLine) {
    QByteArray longName(1 << 20, 'n');
    const ListingEntry unix =
        parseListingLine("-rw-r--r-- 1 user group 512 Jan 1 12:00 " + longName);
    EXPECT_EQ(unix.kind, K::File);
    EXPECT_EQ(unix.name.size(), longName.size());
    QByteArray blanks(1 << 20, ' ');
    EXPECT_EQ(parseListingLine(blanks).kind, K::Ignored);
    QByteArray words;
    while (words.size() < (1 << 20)) words += "d word ";
    words += "last";
    const ListingEntry many = parseListingLine(words);
    EXPECT_EQ(many.kind, K::Directory);
    EXPECT_EQ(many.name, "last");
}

TEST(CacheKey, RemovesSlashesDotsAndBackslashes) {
    EXPECT_EQ(CacheKey("/pub/html"), "pubhtml");
    EXPECT_EQ(CacheKey("/pubh/tml"), "pubhtml");
    EXPECT_EQ(CacheKey("C:\\a.b/c"), "C:abc");
    EXPECT_EQ(cacheFileName("E", "/pub/html"), "Epubhtml.cache");
    EXPECT_EQ(cacheFileName("AA", "/"), "AA.cache");
    EXPECT_TRUE(sameDirectory("/pub/", "/pub"));
    EXPECT_FALSE(sameDirectory("/pub/html", "/pubh/tml"));
}

class CacheFileTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    QString file = cacheFilePath(dir, "E", "/pub/html");
};

TEST_F(CacheFileTest, RoundTripInTheFileFormat) {
    DirectoryListing l{"/pub/html", {"..", "my docs", "sub"}, {"a b.htm", "index.htm"}};
    ASSERT_TRUE(writeCacheFile(file, l));
    EXPECT_TRUE(file.endsWith("/cache/Epubhtml.cache"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "/pub/html\r\nDIR..\r\nDIRmy docs\r\nDIRsub\r\na b.htm\r\nindex.htm\r\n");
    f.close();
    const auto back = readCacheFile(file, "/pub/html/");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "/pub/html");
    EXPECT_EQ(back->dirs, l.dirs);
    EXPECT_EQ(back->files, l.files);
    // Another directory folded into the same file name is not served from it.
    EXPECT_FALSE(readCacheFile(file, "/pubh/tml"));
    EXPECT_FALSE(readCacheFile(file + "x", "/pub/html"));
}

TEST_F(CacheFileTest, AListingThatWouldReadBackDifferentlyIsNotCachedAndDropsTheOldFile) {
    ASSERT_TRUE(writeCacheFile(file, {"/pub/html", {".."}, {"x"}}));
    // "DIRT.TXT" would come back as the directory "T.TXT".
    EXPECT_FALSE(writeCacheFile(file, {"/pub/html", {"..", "sub"}, {"DIRT.TXT"}}));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(writeCacheFile(file, {"/pub/html", {".."}, {"dirt.txt"}}));
}

TEST(NoDirMarker, HidesItselfAndEverySubdirectory) {
    DirectoryListing l{"/p", {"..", "a", "b"}, {"x.htm", "nodir.Vanto", "y.htm"}};
    EXPECT_TRUE(l.applyNoDirMarker());
    EXPECT_EQ(l.dirs, QList<QByteArray>{".."});
    EXPECT_EQ(l.files, QList<QByteArray>({"x.htm", "y.htm"}));
    DirectoryListing m{"/p", {"..", "a"}, {"NODIR.VANTO.bak"}};
    EXPECT_FALSE(m.applyNoDirMarker());
    EXPECT_EQ(m.dirs.size(), 2);
}
