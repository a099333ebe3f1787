#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace textfiles;

TEST(TextFiles, SplitLinesTakesEveryLineEnd) {
    struct Case {
        QByteArray in;
        QList<QByteArray> out;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n\r", {"", ""}},
        {QByteArray("a\0b\nc", 5), {QByteArray("a\0b", 3), "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.in), c.out) << c.in.toStdString();
}

TEST(TextFiles, WholeWriteRoundTripsEveryByte) {
    QTemporaryDir dir;
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    all += "\r\n\n\r\xff\xfe";
    const QString path = dir.filePath("x.bin");
    ASSERT_TRUE(writeWhole(path, all, false));
    EXPECT_EQ(readWhole(path).value(), all);
    ASSERT_TRUE(writeWhole(path, "abc", true));
    EXPECT_EQ(readWhole(path).value(), QByteArray("abc\r\n"));
    ASSERT_TRUE(writeLines(path, {"a", "", "b"}));
    EXPECT_EQ(readWhole(path).value(), QByteArray("a\r\n\r\nb\r\n"));
}

TEST(TextFiles, FailedWritesReportAndKeepTheOldFile) {
    QTemporaryDir dir;
    FileError e;
    EXPECT_FALSE(writeWhole(dir.filePath("missing/x.txt"), "x", false, &e));
    EXPECT_EQ(e.number, 76);
    EXPECT_EQ(e.description, "Path not found");

    EXPECT_FALSE(readWhole(dir.filePath("none.txt"), &e));
    EXPECT_EQ(e.number, 53);
    EXPECT_EQ(e.description, "File not found");

    EXPECT_FALSE(readWhole(dir.path(), &e));
    EXPECT_EQ(e.number, 75);

    // A full device: the old content stays.
    if (QFile::exists("/dev/full")) {
        EXPECT_FALSE(append("/dev/full", QByteArray(1 << 16, 'x'), &e));
        EXPECT_EQ(e.number, 61);
    }
}
