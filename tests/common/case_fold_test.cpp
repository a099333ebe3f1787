#include "case_fold.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <span>

using namespace casefold;

namespace {
struct Case {
    QByteArray text, needle;
    qint64 from, at, length;
};

std::string shown(const Case& c) {
    return (c.text.toPercentEncoding() + " / " + c.needle.toPercentEncoding() + " from " +
            QByteArray::number(c.from))
        .toStdString();
}

void expectAll(std::span<const Case> cases,
               qint64 (*find)(QByteArrayView, QByteArrayView, qint64, qint64*)) {
    for (const Case& c : cases) {
        qint64 length = 0;
        EXPECT_EQ(find(c.text, c.needle, c.from, &length), c.at) << shown(c);
        if (c.at >= 0) {
            EXPECT_EQ(length, c.length) << shown(c);
        }
    }
}
}  // namespace

TEST(CaseFold, FindsLettersOfEitherCase) {
    const Case cases[] = {
        {"CAFÉ", "café", 0, 0, 5},
        {"ÉTÉ", "été", 0, 0, 5},
        {"été ÉTÉ", "ÉTÉ", 1, 6, 5},
        {"x<BR><br>", "<Br>", 0, 1, 4},
        {"x<BR><br>", "<Br>", 2, 5, 4},
        {"aaaa", "aa", 1, 1, 2},
        {"AAAA", "aa", 3, -1, 0},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", 0, 0, 14},  // the final sigma folds as the other
        {"Straße STRAẞE", "straße", 1, 8, 8},
        {"Ǆemal", "ǆ", 0, 0, 2},
        // Letters whose fold is shorter or longer than they are.
        {"50 \xe2\x84\xaa", "k", 0, 3, 3},  // Kelvin sign
        {"50 k", "\xe2\x84\xaa", 0, 3, 1},
        {"\xc5\xbfun", "SUN", 0, 0, 4},  // long s
        // Nothing outside the text.
        {"abc", "C", 3, -1, 0},
        {"abc", "C", 99, -1, 0},
        {"abc", "", 0, -1, 0},
        {"", "a", 0, -1, 0},
        {"ab", "abc", 0, -1, 0},
        {"abc", "a", -1, -1, 0},
    };
    expectAll(cases, findFolded);
}

TEST(CaseFold, BytesOutsideUtf8MatchOnlyThemselves) {
    const Case cases[] = {
        // Latin-1 bytes have no case here: é (E9) is not É (C9).
        {"caf\xe9 CAF\xc9", "caf\xe9", 0, 0, 4},
        {"caf\xe9 CAF\xc9", "caf\xe9", 1, -1, 0},
        {"CAF\xe9", "caf\xe9", 0, 0, 4},
        // A stray byte is not the half of a valid letter.
        {"\xc3\xa9 \xa9", "\xa9", 0, 3, 1},
        {"\xc3\xa9", "\xc3", 0, -1, 0},
        {"\xc3\xa9\xc3", "\xc3", 0, 2, 1},
        {"\xc3", "\xc3\xa9", 0, -1, 0},
        // Overlong forms and encoded surrogates are bytes, not letters.
        {"\xc1\x81", "a", 0, -1, 0},
        {"\xc1\x81", "\xc1\x81", 0, 0, 2},
        {"\xed\xa0\x80x", "\xa0\x80X", 0, 1, 3},
        // The search runs across NUL bytes.
        {QByteArray("a\0b\0B", 5), QByteArray("\0b", 2), 2, 3, 2},
    };
    expectAll(cases, findFolded);
}

TEST(CaseFold, FindsBackwardFromAPlace) {
    const Case cases[] = {
        {"été ÉTÉ été", "ÉtÉ", 100, 12, 5},
        {"été ÉTÉ été", "ÉtÉ", 11, 6, 5},
        {"été ÉTÉ été", "ÉtÉ", 6, 6, 5},
        {"été ÉTÉ été", "ÉtÉ", 5, 0, 5},
        {"aaaa", "AA", 1, 1, 2},
        {"aaaa", "AA", 3, 2, 2},  // a match may run past the place it starts before
        {"abc", "A", -1, -1, 0},
        {"\xc3\xa9\xa9", "\xa9", 2, 2, 1},
        {"\xc3\xa9", "\xa9", 1, -1, 0},
    };
    expectAll(cases, findFoldedBackward);
}

TEST(CaseFold, FindsInALargeText) {
    // Far apart candidates of several first bytes (k, K and the Kelvin sign's lead byte).
    QByteArray text(8 << 20, 'x');
    text.replace(1000, 3, "\xe2\x82\xac");
    text.replace(2000, 1, "K");
    text.replace(text.size() - 10, 4, "kEY!");
    EXPECT_EQ(findFolded(text, "key", 0), text.size() - 10);
    EXPECT_EQ(findFoldedBackward(text, "KEY", text.size()), text.size() - 10);
    EXPECT_EQ(findFolded(text, "key!?", 0), -1);
}
