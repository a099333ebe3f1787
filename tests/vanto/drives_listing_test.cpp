// Listing lines, cache keys and cache files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <string>

#include "directory_cache.h"
#include "listing_parser.h"
#include "support/listing_rows.h"
#include "testing/print_to.h"
#include "text_files.h"
#include "working_dir.h"

namespace {

using K = ListingEntry::Kind;

// The row's reason as a test name: "unix ISO date" -> UnixISODate.
std::string rowName(const ::testing::TestParamInfo<ListingRow>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.why; *c; ++c) {
        // A blank is dropped and marks the next letter for a capital; the other letters stay as
        // they are, so "ISO" keeps its capitals. Blanks have to go because GoogleTest accepts only
        // letters, digits and underscores in a parameter's name.
        if (*c == ' ') {
            upper = true;
            continue;
        }
        // The cast is needed because toupper is undefined for a negative value, which a plain char
        // may hold.
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

class ListingLine : public ::testing::TestWithParam<ListingRow> {};

}  // namespace

TEST_P(ListingLine, GivesItsKindAndName) {
    const ListingRow& r = GetParam();
    const ListingEntry e = parseListingLine(QByteArrayView(r.line));
    EXPECT_EQ(e.kind, r.kind);
    EXPECT_EQ(e.name, QByteArray(r.name));
}

TEST_P(ListingLine, StrayControlCharactersAnywhereNeverCrashOrYieldALineBreakInAName) {
    const char* stray[] = {"\r", "\n", " ", "\t", "\0"};
    const QByteArray line(GetParam().line);
    // Runs up to and including size(), so each character is also tried after the end of the line.
    for (qsizetype pos = 0; pos <= line.size(); ++pos)
        for (const char* s : stray) {
            QByteArray l = line;
            // The length of 1 is what gets the NUL in: taken as a C string, "\0" would be empty
            // and nothing would be inserted.
            l.insert(pos, QByteArray(s, 1));
            const ListingEntry e = parseListingLine(l);
            EXPECT_FALSE(e.name.contains('\r') || e.name.contains('\n') || e.name.contains('\0'))
                << ::testing::PrintToString(l);
            // A stray character may turn the line into something ignored, and that is accepted. If
            // it still counts as an entry, it must have a name.
            if (e.kind != K::Ignored) {
                EXPECT_FALSE(e.name.isEmpty()) << ::testing::PrintToString(l);
            }
        }
}

// The same rows feed both parameterised tests above. Two rows whose reasons fold to the same name
// would clash, so each reason in the table has to stay distinct.
INSTANTIATE_TEST_SUITE_P(Rows, ListingLine, ::testing::ValuesIn(kListingRows), rowName);

TEST(ListingLines, AllRowsInOneListingGoToTheRightListsInOrder) {
    DirectoryListing l;
    l.start();
    for (const ListingRow& r : kListingRows) l.add(QByteArrayView(r.line));
    // The expected directories open with "..", ahead of those from the rows.
    QList<QByteArray> dirs{".."}, files;
    // Rows of the Ignored kind go into neither list, so the listing must not gain anything from
    // them.
    for (const ListingRow& r : kListingRows) {
        if (r.kind == K::Directory) dirs << r.name;
        if (r.kind == K::File) files << r.name;
    }
    EXPECT_EQ(l.dirs.toList(), dirs);
    EXPECT_EQ(l.files.toList(), files);
}

TEST(ListingLines, AOneMegabyteLine) {
    // 1 << 20 is 1048576 bytes. The whole name has to come back, with no limit cutting it short.
    QByteArray longName(1 << 20, 'n');
    const ListingEntry unix =
        parseListingLine("-rw-r--r-- 1 user group 512 Jan 1 12:00 " + longName);
    EXPECT_EQ(unix.kind, K::File);
    EXPECT_EQ(unix.name.size(), longName.size());
    QByteArray blanks(1 << 20, ' ');
    EXPECT_EQ(parseListingLine(blanks).kind, K::Ignored);
    QByteArray words;
    while (words.size() < (1 << 20)) words += "d word ";
    // The line now holds 149797 repeats of "d word " and one more word. Its first letter makes it
    // a directory, and the name is the last word only.
    words += "last";
    const ListingEntry many = parseListingLine(words);
    EXPECT_EQ(many.kind, K::Directory);
    EXPECT_EQ(many.name, "last");
}

TEST(MachineListingLine, GivesKindNameSizeAndUtcTime) {
    const QDateTime noon(QDate(2019, 3, 5), QTime(12, 34, 56), Qt::UTC);
    struct Row {
        const char* why;
        QByteArray line;
        K kind;
        // Exactly one blank separates the facts from the name and the rest belongs to the name:
        // "size=5;  two  blanks " gives " two  blanks ", with one blank in front and one behind.
        QByteArray name;
        // -1 stands for a size that is absent or is no number, such as "12a", so it cannot be
        // mistaken for an empty file.
        qint64 size;
        // An invalid time is expected where the fact is absent or names no real date, as with
        // month 13; the entry itself is still listed.
        QDateTime modified;
    } rows[] = {
        {"plain file", "type=file;size=1234;modify=20190305123456; index.html", K::File,
         "index.html", 1234, noon},
        {"directory, facts in capitals", "Type=DIR;Modify=20190305123456; sub", K::Directory, "sub",
         -1, noon},
        {"blanks inside, before and after the name",
         "type=file;size=5;  two  blanks ",
         K::File,
         " two  blanks ",
         5,
         {}},
        {"a semicolon and an equals sign in the name",
         "type=file;size=1; a;b=c.txt",
         K::File,
         "a;b=c.txt",
         1,
         {}},
        {"bytes that are not UTF-8",
         "type=file;size=2; caf\xe9.html",
         K::File,
         "caf\xe9.html",
         2,
         {}},
        {"fraction of a second", "type=file;modify=20190305123456.789; f", K::File, "f", -1,
         noon.addMSecs(789)},
        {"size beyond 4 GB",
         "type=file;size=5000000000; big.iso",
         K::File,
         "big.iso",
         5000000000LL,
         {}},
        {"unknown type is a file", "type=OS.unix=symlink;size=3; link", K::File, "link", 3, {}},
        {"facts it does not know are skipped",
         "perm=r;unique=801U1;type=file;size=7; x",
         K::File,
         "x",
         7,
         {}},
        {"no facts at all", " bare name", K::File, "bare name", -1, {}},
        {"a time that is no date",
         "type=file;modify=20191345123456; bad time",
         K::File,
         "bad time",
         -1,
         {}},
        {"a size that is no number", "type=file;size=12a; odd", K::File, "odd", -1, {}},
        {"the directory itself", "type=cdir;modify=20190305123456; /pub", K::Ignored, "", -1, {}},
        {"its parent", "type=pdir; ..", K::Ignored, "", -1, {}},
        {"a dot name", "type=dir; .", K::Ignored, "", -1, {}},
        {"no blank before a name", "type=file;size=1;", K::Ignored, "", -1, {}},
        {"an empty name", "type=file;size=1; ", K::Ignored, "", -1, {}},
        {"a NUL in the name", QByteArray("type=file; a\0b", 14), K::Ignored, "", -1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const MachineEntry e = parseMachineListingLine(r.line);
        EXPECT_EQ(e.kind, r.kind);
        // For an ignored line only the kind counts; the other fields of such a row are not
        // compared.
        if (r.kind == K::Ignored) continue;
        EXPECT_EQ(e.name.toByteArray(), r.name);
        EXPECT_EQ(e.size, r.size);
        EXPECT_EQ(e.modified, r.modified);
        // QDateTime compares moments, so a local time for the same moment would pass the line
        // above. The time spec therefore needs a check of its own.
        if (e.modified.isValid()) {
            EXPECT_EQ(e.modified.timeSpec(), Qt::UTC);
        }
    }
}

TEST(CacheKey, RemovesSlashesDotsAndBackslashes) {
    EXPECT_EQ(CacheKey("/pub/html"), "pubhtml");
    // Two different directories fold to the same key, so the key alone does not say whose listing
    // a cache file holds. sameDirectory below does tell them apart, and it ignores a slash at the
    // end.
    EXPECT_EQ(CacheKey("/pubh/tml"), "pubhtml");
    EXPECT_EQ(CacheKey("C:\\a.b/c"), "C:abc");
    EXPECT_EQ(cacheFileName("E", "/pub/html"), "Epubhtml.cache");
    // The root folds to an empty key, which leaves just the prefix as the file's name.
    EXPECT_EQ(cacheFileName("AA", "/"), "AA.cache");
    EXPECT_TRUE(sameDirectory("/pub/", "/pub"));
    EXPECT_FALSE(sameDirectory("/pub/html", "/pubh/tml"));
}

class CacheFileTest : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    WorkingDir dir{tmp.path()};
    // Built from dir, which is built from tmp, so the three members have to stay in this order.
    QString file = cacheFilePath(dir, "E", "/pub/html");
};

TEST_F(CacheFileTest, RoundTripInTheFileFormat) {
    DirectoryListing l{"/pub/html", {"..", "my docs", "sub"}, {"a b.htm", "index.htm"}};
    ASSERT_TRUE(writeCacheFile(file, l));
    EXPECT_TRUE(file.endsWith("/cache/Epubhtml.cache"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line is the directory's path. After it a line that starts with DIR is a directory
    // and any other line is a file, each ended by CRLF.
    EXPECT_EQ(f.readAll(),
              "/pub/html\r\nDIR..\r\nDIRmy docs\r\nDIRsub\r\na b.htm\r\nindex.htm\r\n");
    f.close();
    // Asked for with a slash at the end, yet served, because the stored path names the same
    // directory. The path comes back as it was stored.
    const auto back = readCacheFile(file, "/pub/html/");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "/pub/html");
    EXPECT_EQ(back->dirs.toList(), l.dirs.toList());
    EXPECT_EQ(back->files.toList(), l.files.toList());
    // Another directory folded into the same file name is not served from it.
    EXPECT_FALSE(readCacheFile(file, "/pubh/tml"));
    EXPECT_FALSE(readCacheFile(file + "x", "/pub/html"));
}

TEST_F(CacheFileTest, AListingThatWouldReadBackDifferentlyIsNotCachedAndDropsTheOldFile) {
    // Puts a good file in place first, so that the refused write below has an old one to drop.
    ASSERT_TRUE(writeCacheFile(file, {"/pub/html", {".."}, {"x"}}));
    // "DIRT.TXT" would come back as the directory "T.TXT".
    EXPECT_FALSE(writeCacheFile(file, {"/pub/html", {"..", "sub"}, {"DIRT.TXT"}}));
    // Were the old file kept, a later read would serve a listing that no longer matches the
    // directory.
    EXPECT_FALSE(QFile::exists(file));
    // The marker is matched by case, so "dirt.txt" reads back as a file and can be cached.
    EXPECT_TRUE(writeCacheFile(file, {"/pub/html", {".."}, {"dirt.txt"}}));
}

TEST(NoDirMarker, HidesItselfAndEverySubdirectory) {
    const struct {
        const char* why;
        NameList files;
        QList<QByteArray> kept;
    } rows[] = {
        {"between other files", {"x.htm", "nodir.Vanto", "y.htm"}, {"x.htm", "y.htm"}},
        {"first", {"NODIR.VANTO", "x.htm", "y.htm"}, {"x.htm", "y.htm"}},
        {"last", {"x.htm", "y.htm", "NODIR.VANTO"}, {"x.htm", "y.htm"}},
        {"twice", {"NODIR.VANTO", "x.htm", "nodir.vanto"}, {"x.htm"}},
        {"alone", {"NODIR.VANTO"}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        DirectoryListing l{"/p", {"..", "a", "b"}, r.files};
        // The marker's name matches in any case and each occurrence goes: "NODIR.VANTO", "x.htm",
        // "nodir.vanto" leaves only "x.htm". Of the directories just ".." stays, so the way up
        // remains.
        EXPECT_TRUE(l.applyNoDirMarker());
        EXPECT_EQ(l.dirs.toList(), QList<QByteArray>{".."});
        EXPECT_EQ(l.files.toList(), r.kept);
    }
    // The whole name has to match; with ".bak" behind it the file is an ordinary one, and the
    // directories stay.
    DirectoryListing m{"/p", {"..", "a"}, {"NODIR.VANTO.bak"}};
    EXPECT_FALSE(m.applyNoDirMarker());
    EXPECT_EQ(m.dirs.size(), 2);
}
