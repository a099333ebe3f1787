// The insertion routine every tag command and dialog goes through.
#include <edit_box.h>
#include <gtest/gtest.h>

#include "tag_insert.h"

namespace {

// A document "ab" + selected + "cd" with selected selected.
struct Doc {
    EditBox box;
    // Selects from byte 2, behind "ab", so text on both sides shows whether an insertion strays.
    explicit Doc(const QByteArray& selected) {
        box.setBytes("ab" + selected + "cd");
        box.selectBytes(2, selected.size());
    }
};

struct Case {
    const char* what;
    // Bytes and not a QString, so that a case can hold a selection that is not valid UTF-8.
    QByteArray selected;
    bool lower;
    QString open, close;
    QByteArray expected;  // whole text with '|' where the caret must stand
};

TEST(InsertTags, WrapsSelectionAndLeavesCaretBeforeClose) {
    // The cases with several-byte characters tell bytes from characters, and the last one shows
    // that the selection is not decoded and encoded again.
    const Case cases[] = {
        {"bold around a word", "W", false, "<B>", "</B>", "ab<B>W|</B>cd"},
        {"heading with nothing selected", "", false, "<H3>", "</H3>", "ab<H3>|</H3>cd"},
        {"break leaves the caret after", "", false, "<BR>", "", "ab<BR>|cd"},
        {"entity in front of a selection", "xyz", false, "&#169;", "", "ab&#169;xyz|cd"},
        {"multi-line close", "W", false, "<UL>\r\n<LI>", "\r\n</UL>",
         "ab<UL>\r\n<LI>W|\r\n</UL>cd"},
        {"lower case lowers the tags, not the selection", "WORD", true, "<B CLASS=\"X\">", "</B>",
         "ab<b class=\"x\">WORD|</b>cd"},
        {"lower case of a comment", "", true, "<!-- Insert Comment Here -->", "",
         "ab<!-- insert comment here -->|cd"},
        {"selection of several-byte characters", "\xc3\xa9t\xc3\xa9", false, "<I>", "</I>",
         "ab<I>\xc3\xa9t\xc3\xa9|</I>cd"},
        {"close of several-byte characters", "W", false, "<Q>", "\xc2\xbb</Q>",
         "ab<Q>W|\xc2\xbb</Q>cd"},
        {"bytes that are not UTF-8 in the selection survive", "\xff\xfe", true, "<P>", "</P>",
         "ab<p>\xff\xfe|</p>cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc(c.selected);
        InsertTags(&doc.box, c.lower, c.open, c.close);
        // The first '|' gives the caret and is then cut out, so a case must not use that character
        // otherwise. "ab<B>W|</B>cd" yields caret 6 and the text "ab<B>W</B>cd".
        const qsizetype caret = c.expected.indexOf('|');
        QByteArray text = c.expected;
        text.remove(caret, 1);
        EXPECT_EQ(doc.box.bytes(), text);
        // Counted in bytes: for the accented selection it is 5 for "ab<I>" plus 5, which makes 10,
        // where counting characters would give 8.
        EXPECT_EQ(doc.box.caretPos(), caret);
        EXPECT_EQ(doc.box.selectionLength(), 0);
    }
}

TEST(InsertTags, NoDocumentInsertsNothing) {
    InsertTags(nullptr, false, "<B>", "</B>");  // must simply return
    SUCCEED();
}

// Nothing surrounds the selection here, and it spans a line break that must stay CRLF.
TEST(InsertTags, WholeTextSelected) {
    EditBox box;
    box.setBytes("line one\r\nline two");
    box.selectBytes(0, box.byteLength());
    InsertTags(&box, false, "<PRE>", "</PRE>");
    EXPECT_EQ(box.bytes(), QByteArray("<PRE>line one\r\nline two</PRE>"));
    // "</PRE>" has 6 bytes, so the caret stands at 29 - 6 = 23, right behind the wrapped text.
    EXPECT_EQ(box.caretPos(), box.byteLength() - 6);
}

}  // namespace
