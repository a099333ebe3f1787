#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <utility>

#include "edit_box.h"

namespace {
using Sci = QsciScintillaBase;

int styleAt(const EditBox& box, qint64 pos) {
    return int(box.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) & 0xff);
}
bool shown(const EditBox& box, qint64 pos) { return styleAt(box, pos) != EditBox::kHiddenStyle; }
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
// One line of about size bytes, with letters that are not ASCII in it.
QByteArray longLine(qsizetype size) {
    return QByteArray("<a href=\"x.htm\">caf\xc3\xa9</a> ").repeated(size / 26 + 1);
}
// Shows text in box, which gets the focus.
void showFocused(EditBox& box, const QByteArray& text) {
    box.resize(600, 300);
    box.show();
    box.setBytes(text);
    box.setFocus();
    settle();
}
}  // namespace

TEST(EditBoxLineWindows, OnlyAWindowOfALongLineIsShownAndItFollowsTheCaret) {
    const QByteArray text = longLine(1 << 20) + "\r\nshort line\r\n";
    const qint64 lineEnd = text.indexOf("\r\n");
    EditBox box;
    box.resize(600, 300);
    box.show();
    box.setBytes(text);
    settle();
    EXPECT_TRUE(box.bytesView() == text);
    EXPECT_TRUE(box.hasStyleMemory());
    EXPECT_TRUE(shown(box, 0));
    EXPECT_TRUE(shown(box, EditBox::kWindow - 100));
    EXPECT_FALSE(shown(box, EditBox::kWindow + 100));
    EXPECT_FALSE(shown(box, lineEnd - 1));
    EXPECT_TRUE(shown(box, lineEnd + 5));  // the short line stays whole

    // The caret at the end of the line takes the window along.
    box.setFocus();
    box.setCaretPos(lineEnd);
    settle();
    EXPECT_TRUE(shown(box, lineEnd - 1));
    EXPECT_FALSE(shown(box, 0));
    QTest::keyClicks(&box, "z");
    settle();
    EXPECT_TRUE(box.bytesView() == text.left(lineEnd) + "z" + text.mid(lineEnd));
    EXPECT_TRUE(shown(box, lineEnd));
    // The middle, a step at a time past the window's edge.
    box.setCaretPos(lineEnd / 2);
    settle();
    EXPECT_TRUE(shown(box, lineEnd / 2));
    for (int i = 0; i < EditBox::kWindow / 2; ++i) box.SendScintilla(Sci::SCI_CHARRIGHT);
    settle();
    EXPECT_TRUE(shown(box, box.caretPos() + EditBox::kWindow / 8));
    box.undo();
    EXPECT_TRUE(box.bytesView() == text);

    // A replacement of the whole text (as Replace does) is windowed as it comes in.
    QByteArray replaced = text;
    replaced.replace("x.htm", "y.htm");
    box.selectBytes(0, text.size());
    box.replaceSelectionBytes(replaced);
    settle();
    EXPECT_TRUE(box.bytesView() == replaced);
    EXPECT_TRUE(shown(box, 100));
    EXPECT_FALSE(shown(box, replaced.indexOf("\r\n") - 5));
    box.undo();
    EXPECT_TRUE(box.bytesView() == text);

    // So is one that comes as a new document (a large Replace); a caret set at once takes the
    // window along before anything is painted.
    EditBox::TextBuilder builder(replaced.size(), box.hasStyleMemory());
    ASSERT_TRUE(builder.append(replaced));
    std::optional<EditBox::LoadedText> loaded = builder.finish();
    ASSERT_TRUE(loaded);
    box.replaceAllAsEdit(std::move(*loaded));
    EXPECT_TRUE(box.bytesView() == replaced);
    const qint64 replacedEnd = replaced.indexOf("\r\n");
    EXPECT_TRUE(shown(box, 100));
    EXPECT_FALSE(shown(box, EditBox::kWindow + 100));
    box.setCaretPos(replacedEnd);
    EXPECT_TRUE(shown(box, replacedEnd - 5));
    EXPECT_FALSE(shown(box, 100));
    settle();
    box.undo();
    EXPECT_TRUE(box.bytesView() == text);

    // A caret given with the new document: the window is made around it.
    EditBox::TextBuilder again(replaced.size(), box.hasStyleMemory());
    ASSERT_TRUE(again.append(replaced));
    std::optional<EditBox::LoadedText> loadedAgain = again.finish();
    ASSERT_TRUE(loadedAgain);
    box.replaceAllAsEdit(std::move(*loadedAgain), replacedEnd);
    EXPECT_EQ(box.caretPos(), replacedEnd);
    EXPECT_TRUE(shown(box, replacedEnd - 5));
    EXPECT_FALSE(shown(box, 100));
    settle();
    box.undo();
    EXPECT_TRUE(box.bytesView() == text);

    // Off, every line is whole.
    box.setLineWindows(false);
    for (qint64 pos : {qint64(0), EditBox::kWindow + 100, lineEnd - 1})
        EXPECT_TRUE(shown(box, pos));
    EXPECT_TRUE(box.bytesView() == text);
}

TEST(EditBoxLineWindows, OnlyTextsWithLongLinesAreWindowed) {
    constexpr qint64 L = EditBox::kLongLine;
    const QByteArray manyShort = QByteArray("a\n").repeated(1100000);
    const struct Case {
        const char* name;
        QByteArray text;
        qint64 hiddenAt;  // a place far in the long line, or -1 when none is long
    } cases[] = {
        {"short lines", QByteArray(L - 10, 'a').append("\r\n").repeated(4), -1},
        {"one long line", longLine(L + 10), L},
        // A CR alone ends a line too: no line here is long, though no LF comes for 256 KB.
        {"lines ended by CR", QByteArray(L - 10, 'a').append("\r").repeated(4), -1},
        {"a line of just kLongLine bytes", QByteArray(L - 1, 'a') + "\nb", -1},
        {"a line of a byte more", QByteArray(L, 'a') + "\nb", L - 5},
        {"a long last line without a line end",
         QByteArray("short\n").repeated(100) + longLine(L + 10), 600 + L},
        {"a long line among more than a million short ones",
         manyShort + longLine(L + 10) + manyShort, manyShort.size() + L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box;
        box.resize(600, 300);
        box.show();
        box.setBytes(c.text);
        EXPECT_TRUE(box.bytesView() == c.text);
        EXPECT_EQ(box.hasStyleMemory(), c.hiddenAt >= 0);
        if (c.hiddenAt >= 0) {
            EXPECT_FALSE(shown(box, c.hiddenAt));
        }
    }

    EditBox box;
    box.resize(600, 300);
    box.show();
    box.setReadOnly(true);
    box.setBytes(longLine(EditBox::kLongLine + 10));
    EXPECT_TRUE(box.hasStyleMemory());
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_FALSE(shown(box, EditBox::kLongLine));
    box.setReadOnly(false);
    box.setLineWindows(false);
    box.setBytes(longLine(EditBox::kLongLine + 10));
    EXPECT_FALSE(box.hasStyleMemory());
}

TEST(EditBoxLineWindows, TextCountsAsStyledAfterAnEdit) {
    // Text left unstyled after an edit makes every later layout of the line compare all of its
    // bytes and styles again: a pass over the whole long line at each caret move.
    const QByteArray text = longLine(1 << 20);
    EditBox box;
    showFocused(box, text);
    box.setCaretPos(text.size());
    settle();
    QTest::keyClicks(&box, "xy");
    QTest::keyClick(&box, Qt::Key_Left);
    settle();
    EXPECT_EQ(box.SendScintilla(Sci::SCI_GETENDSTYLED), box.byteLength());
    EXPECT_TRUE(box.bytesView() == text + "xy");
    EXPECT_TRUE(shown(box, text.size()));  // the typed text shows, the far part stays hidden
    EXPECT_FALSE(shown(box, 0));
    // Styled already before the next paint asks for it: the asking itself makes that paint
    // compare the whole line with its cached layout.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"typing", [&] { QTest::keyClicks(&box, "z"); }},
        {"Backspace", [&] { QTest::keyClick(&box, Qt::Key_Backspace); }},
        {"undo", [&] { box.undo(); }},
        {"redo", [&] { box.redo(); }},
        {"a replaced selection", [&] { box.replaceSelectionBytes("<b>"); }},
    };
    for (const auto& [name, edit] : edits) {
        edit();
        EXPECT_EQ(box.SendScintilla(Sci::SCI_GETENDSTYLED), box.byteLength()) << name;
    }
    EXPECT_TRUE(box.bytesView() == text + "x<b>y");
}

namespace {
// The shown part of the caret's line: from its first to past its last shown byte.
std::pair<qint64, qint64> shownPart(const EditBox& box) {
    const qint64 caret = box.caretPos();
    const long line =
        box.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const qint64 start =
        box.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 end =
        box.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    qint64 from = std::min(caret, end - 1), to = from;
    while (from > start && shown(box, from - 1)) --from;
    while (to < end && shown(box, to)) ++to;
    return {from, to};
}
long xOf(const EditBox& box, qint64 pos) {
    return box.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(pos));
}
}  // namespace

TEST(EditBoxLineWindows, TheShownPartIsLaidOutAsThatTextAlone) {
    // The hidden parts take no room and the shown part lies as the same text would alone,
    // after each kind of change to the line, whether its layout is built again or kept.
    EditBox box;
    showFocused(box, longLine(1 << 20));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"loaded", [] {}},
        {"caret at the end", [&] { box.setCaretPos(box.byteLength()); }},
        {"typing at the end", [&] { QTest::keyClicks(&box, QByteArray("xy&z").repeated(40)); }},
        {"Backspace", [&] { QTest::keyClick(&box, Qt::Key_Backspace); }},
        {"the window moved along",
         [&] {
             // Painted now and then, as keys are, so that the window follows.
             for (int i = 0; i < EditBox::kWindow; ++i) {
                 box.SendScintilla(Sci::SCI_CHARLEFT);
                 if (i % 256 == 0) settle();
             }
         }},
        {"typing in the middle", [&] { QTest::keyClicks(&box, "<b>"); }},
        {"undo", [&] { box.undo(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        settle();
        const auto [from, to] = shownPart(box);
        ASSERT_GT(to - from, EditBox::kWindow / 2) << name;
        EditBox alone;
        showFocused(alone, box.bytesAt(from, to - from));
        const long x0 = xOf(box, from);
        EXPECT_EQ(xOf(box, 0), x0) << name;
        EXPECT_EQ(xOf(box, box.byteLength()), xOf(box, to)) << name;
        // Short of the end, where the window may cut a character. The component rounds its
        // fractional positions after the scrolling, which may shift them by a pixel.
        for (qint64 pos = from; pos < to - 8; pos += 61)
            ASSERT_NEAR(xOf(box, pos) - x0, xOf(alone, pos - from) - xOf(alone, 0), 1)
                << name << " at " << pos - from;
    }
}
