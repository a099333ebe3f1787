#include "raw_text.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {
// Every byte string must come back whole; the text of valid UTF-8 must be the usual one.
TEST(RawText, BytesComeBackAsTheyWent) {
    const QByteArray cases[] = {
        "",
        "plain ascii",
        "j\xfcrgen",  // Latin-1
        "p\xe4ss\xdfwort",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // valid 2, 3 and 4 byte sequences
        "\xc3",                                       // cut at the end
        "\xc0\xaf \xe0\x80\xaf",                      // overlong
        "\xed\xa0\x80 \xed\xb2\x80",  // encoded surrogates (the second is an escape's own)
        "\xf4\x90\x80\x80",           // above U+10FFFF
        "\xf0\x90\x82\x80\xff\xfe",   // a pair whose low half is in the escape range
        QByteArray("nul\0inside\x80", 11),
    };
    for (const QByteArray& b : cases) {
        EXPECT_EQ(rawtext::encode(rawtext::decode(b)), b) << b.toPercentEncoding().toStdString();
    }
    EXPECT_EQ(rawtext::decode("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(rawtext::decode("\xf0\x90\x80\x80"), QString::fromUtf8("\xf0\x90\x80\x80"));
}

TEST(RawText, EveryByteAndPairSurvives) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes = QByteArray(1, char(a)) + char(b) + "\xb0";
            ASSERT_EQ(rawtext::encode(rawtext::decode(bytes)), bytes) << a << ' ' << b;
        }
    }
}

TEST(RawText, DisplayShowsKeptBytesAsReplacement) {
    EXPECT_EQ(rawtext::display(rawtext::decode("caf\xe9")), QStringLiteral("caf\uFFFD"));
    const QString pair = QString::fromUtf8("\xf0\x90\x80\x80");
    EXPECT_EQ(rawtext::display(pair), pair);
    // Text typed by the user encodes as UTF-8.
    EXPECT_EQ(rawtext::encode(QString::fromUtf8("\xc3\xa9t\xc3\xa9")),
              QByteArray("\xc3\xa9t\xc3\xa9"));
}
}  // namespace
