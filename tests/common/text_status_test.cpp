/*
 * Checks how a text's encoding and line ends are worked out and how they reach the user. The
 * scanner test feeds bytes straight into textstatus::Scanner, with no editor. Other tests put
 * bytes into an EditBox, let an EditorStatus watch it and read back its texts, or hand the status
 * on to a StatusFields. Between a change in the box and the check of its status they run Qt's
 * events, as the status may catch up only then. The last two tests cover line numbers, word wrap
 * and going to a line, which work on the box directly.
 */
#include "text_status.h"

#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "edit_box.h"

using textstatus::LineEnds;

namespace {
struct Case {
    const char* why;
    QByteArray text;
    bool utf8;
    LineEnds ends;
};

// The sequences marked false are ones UTF-8 forbids, although some have the right shape:
// "\xc0\x80" looks like a lead and a continuation byte but is an overlong form. Line ends are
// judged even when the encoding fails, as the Latin-1 text still gives CrLf.
const Case kCases[] = {
    {"empty", "", true, LineEnds::None},
    {"ASCII without line ends, longer than a word", "abcdefghijklmnopq", true, LineEnds::None},
    {"CR LF", "one\r\ntwo\r\n", true, LineEnds::CrLf},
    {"LF", "one\ntwo\n", true, LineEnds::Lf},
    {"CR", "one\rtwo\r", true, LineEnds::Cr},
    {"CR at the very end", "one two three\r", true, LineEnds::Cr},
    {"CR LF and LF", "one\r\ntwo\nthree", true, LineEnds::Mixed},
    {"CR and LF", "one\rtwo\nthree", true, LineEnds::Mixed},
    {"LF CR is an LF then a CR", "one\n\rtwo", true, LineEnds::Mixed},
    {"two, three and four byte sequences", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n", true,
     LineEnds::Lf},
    {"the largest code point", "\xf4\x8f\xbf\xbf", true, LineEnds::None},
    {"Latin-1", "caf\xe9\r\n", false, LineEnds::CrLf},
    {"a lone continuation byte", "ab\x80yz", false, LineEnds::None},
    {"overlong two bytes", "\xc0\x80", false, LineEnds::None},
    {"overlong three bytes", "\xe0\x80\x80", false, LineEnds::None},
    {"a surrogate", "\xed\xa0\x80", false, LineEnds::None},
    {"past U+10FFFF", "\xf4\x90\x80\x80", false, LineEnds::None},
    {"cut off at the end", "abc\xe2\x82", false, LineEnds::None},
    {"a sequence broken by a line end", "\xe2\x82\r\n", false, LineEnds::CrLf},
    {"a byte that never starts one", "x\xffy", false, LineEnds::None},
};

// Asks for the results only after the last piece. A CR still waiting for a possible LF must by
// then count as a CR, and an unfinished sequence as not UTF-8.
void expectScan(const Case& c, const std::vector<QByteArrayView>& pieces, const char* how) {
    textstatus::Scanner s;
    for (QByteArrayView p : pieces) s.feed(p);
    EXPECT_EQ(s.utf8(), c.utf8) << c.why << " " << how;
    EXPECT_EQ(s.lineEnds(), c.ends) << c.why << " " << how;
}
}  // namespace

TEST(TextStatus, ScannerInAnyPieces) {
    // The whole text read in slices must come to what one pass gives, wherever a slice ends.
    for (const Case& c : kCases) {
        const QByteArrayView t(c.text);
        expectScan(c, {t}, "whole");
        // The cut runs from 0 to the size inclusive, so an empty first or second piece is tried
        // too. A cut between CR and LF must still give CrLf, not a CR and an LF, which would be
        // Mixed.
        for (qsizetype cut = 0; cut <= t.size(); ++cut)
            expectScan(c, {t.first(cut), t.sliced(cut)}, "in two");
        std::vector<QByteArrayView> bytes;
        // For the empty text this list stays empty, so the scanner is asked without having been
        // fed at all.
        for (qsizetype i = 0; i < t.size(); ++i) bytes.push_back(t.sliced(i, 1));
        expectScan(c, bytes, "byte by byte");
    }
}

TEST(TextStatus, ShowsCaretEncodingAndLineEnds) {
    const struct {
        const char* why;
        QByteArray text;
        qint64 caret;
        const char* place;
        const char* encoding;
        const char* ends;
    } cases[] = {
        {"a two-byte character is one column", "ab\r\nc\xc3\xa9x", 8, "Ln 2, Col 4", "UTF-8",
         "CR LF"},
        {"not UTF-8", "\xff\n", 0, "Ln 1, Col 1", "not UTF-8", "LF"},
        {"mixed", "a\rb\n", 4, "Ln 3, Col 1", "UTF-8", "mixed"},
        {"no line end: what Enter gives", "abc", 3, "Ln 1, Col 4", "UTF-8", "CR LF"},
        {"characters counted eight bytes at a time",
         "\n" + QByteArray("\xc3\xa9").repeated(9) + QByteArray("x").repeated(13) + "\xe2\x82\xac",
         1 + 18 + 13 + 3, "Ln 2, Col 24", "UTF-8", "LF"},
    };
    for (const auto& c : cases) {
        EditBox box;
        EditorStatus status(&box);
        box.setBytes(c.text);
        box.setCaretPos(c.caret);
        QCoreApplication::processEvents();
        EXPECT_EQ(status.placeText(), c.place) << c.why;
        EXPECT_EQ(status.encodingText(), c.encoding) << c.why;
        EXPECT_EQ(status.lineEndsText(), c.ends) << c.why;
        // Reading the status must leave the text as it was, invalid bytes included.
        EXPECT_EQ(box.bytes(), c.text) << c.why;
    }
}

TEST(TextStatus, FollowsTypingAndPastes) {
    EditBox box;
    box.show();  // the editor tells of caret moves when it draws
    EditorStatus status(&box);
    box.setBytes("abc\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(status.lineEndsText(), "LF");
    box.setCaretPos(3);
    // The text becomes "abc\r\n\xe9\n", so a CR LF now stands before the old LF. The caret ends
    // after the \xe9, which is no valid character but still takes one column.
    box.replaceSelectionBytes("\r\n\xe9");  // as a paste would bring it
    QCoreApplication::processEvents();
    EXPECT_EQ(status.lineEndsText(), "mixed");
    EXPECT_EQ(status.encodingText(), "not UTF-8");
    EXPECT_EQ(status.placeText(), "Ln 2, Col 2");
    // Along the same line, back and forth.
    box.setBytes("\xc3\xa9\xc3\xa9" + QByteArray("z").repeated(20) + "\xc3\xa9");
    // The line holds 26 bytes but 23 characters. Offset 14 is past two two-byte characters and ten
    // z, which gives column 13.
    for (const auto& [at, place] : {std::pair{26, "Ln 1, Col 24"}, std::pair{2, "Ln 1, Col 2"},
                                    std::pair{14, "Ln 1, Col 13"}, std::pair{0, "Ln 1, Col 1"}}) {
        box.setCaretPos(at);
        QCoreApplication::processEvents();
        EXPECT_EQ(status.placeText(), place) << at;
    }
}

TEST(TextStatus, ALargeTextIsReadWhenEditsPause) {
    // Each edit of a large text only schedules the reading; it ends once edits have paused.
    EditBox box;
    EditorStatus status(&box);
    // Sixteen bytes repeated kAtOnce / 8 times come to about twice kAtOnce, enough for the reading
    // to be put off.
    QByteArray text = QByteArray("0123456789abcde\n").repeated(EditorStatus::kAtOnce / 8);
    box.setBytes(text);
    QTest::qWait(EditorStatus::kPauseMs / 2);
    EXPECT_FALSE(status.settled());
    box.setCaretPos(box.byteLength());
    // This second edit comes before the pause has run out, so the wait starts again. It also adds
    // a CR LF to a text of LF lines, which shows that the result covers the edited text.
    box.replaceSelectionBytes("\r\n");
    QElapsedTimer clock;
    clock.start();
    while (!status.settled() && clock.elapsed() < 10000) QTest::qWait(20);
    ASSERT_TRUE(status.settled());
    // The clock started after the last edit, so a reading that ends much too early fails here.
    // Half the pause leaves room for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), EditorStatus::kPauseMs / 2);
    EXPECT_EQ(status.lineEndsText(), "mixed");
    EXPECT_EQ(status.encodingText(), "UTF-8");
}

TEST(TextStatus, FieldsFollowOneStatusAtATime) {
    EditBox a, b;
    a.setBytes("x\r\n");
    b.setBytes("y\n");
    auto* sa = new EditorStatus(&a);
    auto* sb = new EditorStatus(&b);
    QCoreApplication::processEvents();
    // Declared after the boxes, so it is destroyed before them.
    StatusFields fields;
    fields.follow(sa);
    EXPECT_EQ(fields.lineEnds()->text(), "CR LF");
    fields.follow(sb);
    EXPECT_EQ(fields.lineEnds()->text(), "LF");
    // The box of the status followed before changes to CR, yet the fields must keep showing the LF
    // of the current one.
    a.setBytes("x\r");  // no longer followed
    QCoreApplication::processEvents();
    EXPECT_EQ(fields.lineEnds()->text(), "LF");
    fields.follow(nullptr);
    EXPECT_EQ(fields.place()->text(), "");
}

TEST(TextStatus, LineNumbersAndWrapChangeNoByte) {
    EditBox box;
    // 1200 line ends make 1201 lines, a number of four digits. The final \xff makes the text
    // invalid UTF-8, so a conversion on the way would show in the last comparison.
    const QByteArray text = QByteArray("a line of text\r\n").repeated(1200) + "\xff";
    box.setBytes(text);
    editorview::setLineNumbers(&box, true);
    QCoreApplication::processEvents();
    const int narrow = box.marginWidth(0);
    EXPECT_GT(narrow, 0);
    box.setCaretPos(box.byteLength());
    // There are now 10201 lines, so the margin has to grow by a digit.
    box.replaceSelectionBytes(QByteArray("\r\n").repeated(9000));  // five digits now
    QCoreApplication::processEvents();
    EXPECT_GT(box.marginWidth(0), narrow);
    editorview::setWordWrap(&box, true);
    EXPECT_EQ(box.wrapMode(), QsciScintilla::WrapWord);
    editorview::setLineNumbers(&box, false);
    editorview::setWordWrap(&box, false);
    EXPECT_EQ(box.marginWidth(0), 0);
    EXPECT_EQ(box.wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(box.bytes(), text + QByteArray("\r\n").repeated(9000));
}

TEST(TextStatus, GoToLine) {
    EditBox box;
    box.setBytes("one\r\ntwo\r\nthree\r\n");
    box.setCaretPos(6);
    {
        ScriptedPrompts script;
        script.dialog([](QDialog& d) {
            auto* n = d.findChild<QSpinBox*>(QStringLiteral("lineNumber"));
            EXPECT_EQ(n->value(), 2);  // the caret's line
            EXPECT_EQ(n->maximum(), 4);
            n->setValue(3);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(editorview::goToLine(&box, nullptr));
        EXPECT_EQ(script.shown()[0].title, "Go to Line");
    }
    EXPECT_EQ(box.caretPos(), 10);
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("lineNumber"))->setValue(1);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editorview::goToLine(&box, nullptr));
    EXPECT_EQ(box.caretPos(), 10);
}
