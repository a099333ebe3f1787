/*
 * Checks that replacing the whole text of an EditBox undoes and redoes as one step among ordinary
 * edits, and that replacedText counts and writes the right bytes. For the undo tests, replaceAll
 * feeds a TextBuilder and moves the finished text into the box with replaceAllAsEdit. The
 * replacedText tests put their result in with setLoaded instead, since they look at the bytes and
 * the line ends, not at undo. Expected texts come mainly from QByteArray::replace run on a copy.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "edit_box.h"

namespace {

// Large enough that the new text goes into a document of its own.
QByteArray largeText(char fill) {
    QByteArray t(EditBox::kLoaderThreshold + 1000, fill);
    // Every 100th byte is a line end, so a full line is 99 fill letters and an LF.
    for (qsizetype i = 99; i < t.size(); i += 100) t[i] = '\n';
    return t;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper alone, and
// the calling test goes on with the box unchanged.
void replaceAll(EditBox& box, const QByteArray& text) {
    // The builder is told whether the box keeps style memory, so that the new document is made in
    // the same form as the one it replaces.
    EditBox::TextBuilder b(text.size(), box.hasStyleMemory());
    // In pieces, the way a replacement streams in.
    for (qsizetype at = 0; at < text.size(); at += 4096) ASSERT_TRUE(b.append(text.mid(at, 4096)));
    auto loaded = b.finish();
    ASSERT_TRUE(loaded);
    box.replaceAllAsEdit(std::move(*loaded));
}

}  // namespace

TEST(EditBoxReplaceAll, UndoBringsTheOldTextBackAndRedoTheNewOne) {
    // One size on each side of kLoaderThreshold, as the two may take different paths but must
    // behave alike.
    for (const qsizetype size : {qsizetype(10), EditBox::kLoaderThreshold + 1000}) {
        SCOPED_TRACE(size);
        EditBox box;
        const QByteArray before = size < 100 ? QByteArray("abcabcabca") : largeText('a');
        // replace works in place, so it runs on a copy and the old text stays there to compare
        // with after undo.
        const QByteArray after = QByteArray(before).replace('a', 'b');
        box.setBytes(before);
        QSignalSpy changed(&box, &EditBox::userChanged);
        replaceAll(box, after);
        EXPECT_EQ(box.bytes(), after);
        EXPECT_GE(changed.count(), 1);
        EXPECT_TRUE(box.isUndoAvailable());
        // Emptied so that the count below can come from the undo alone.
        changed.clear();
        box.undo();
        EXPECT_EQ(box.bytes(), before);
        EXPECT_GE(changed.count(), 1);
        EXPECT_TRUE(box.isRedoAvailable());
        box.redo();
        EXPECT_EQ(box.bytes(), after);
        box.undo();
        EXPECT_EQ(box.bytes(), before);
    }
}

TEST(EditBoxReplaceAll, EditsOnEitherSideUndoInOrder) {
    EditBox box;
    const QByteArray start = largeText('a');
    box.setBytes(start);
    box.setCaretPos(0);
    box.replaceSelectionBytes("1");  // an edit before the replacement
    const QByteArray edited = box.bytes();
    const QByteArray replaced = QByteArray(edited).replace('a', 'b');
    replaceAll(box, replaced);
    box.setCaretPos(0);
    box.replaceSelectionBytes("2");  // and one after it
    // Three undos take back the "2", then the replacement, then the "1", though the middle step
    // swapped the whole text.
    box.undo();
    EXPECT_EQ(box.bytes(), replaced);
    box.undo();
    EXPECT_EQ(box.bytes(), edited);
    box.undo();
    EXPECT_EQ(box.bytes(), start);
    // Redo runs the same steps forward.
    box.redo();
    EXPECT_EQ(box.bytes(), edited);
    box.redo();
    EXPECT_EQ(box.bytes(), replaced);
    box.redo();
    EXPECT_EQ(box.bytes(), "2" + replaced);
}

TEST(EditBoxReplaceAll, AnEditAfterUndoEndsTheRedo) {
    // Told of each edit before it is made, and after it too.
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after);
        const QByteArray start = largeText('a');
        EditBox box;
        box.setAfterEditNotices(after);
        box.setBytes(start);
        replaceAll(box, QByteArray(start).replace('a', 'b'));
        box.undo();
        box.setCaretPos(0);
        box.replaceSelectionBytes("x");
        // This redo must do nothing: typing "x" after the undo ended the way forward, and bringing
        // the replacement back would lose that edit.
        box.redo();
        EXPECT_TRUE(box.bytesView() == "x" + start);
        box.undo();
        EXPECT_TRUE(box.bytesView() == start);
    }
}

TEST(EditBoxReplaceAll, TheUndoKeyUndoesTheReplacement) {
    EditBox box;
    const QByteArray start = largeText('a');
    box.setBytes(start);
    box.show();
    box.setFocus();
    replaceAll(box, QByteArray(start).replace('a', 'b'));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.bytes(), start);
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.bytes(), QByteArray(start).replace('a', 'b'));
}

TEST(EditBoxReplaceAll, ANewTextDropsTheUndoRecord) {
    EditBox box;
    const QByteArray start = largeText('a');
    box.setBytes(start);
    replaceAll(box, QByteArray(start).replace('a', 'b'));
    box.setBytes("fresh");
    box.undo();
    EXPECT_EQ(box.bytes(), "fresh");
}

TEST(EditBoxReplacedText, EveryOccurrenceLeftToRightAtEverySize) {
    // Sizes for the text written in one pass and for the one two threads write in blocks; the
    // matches fall across every block boundary of the latter.
    const QByteArray small = "x.aa.aaa.a";
    QByteArray large;
    for (int i = 0; large.size() < (9 << 20); ++i)
        large += "<p>" + QByteArray::number(i) + " aaa</p>\r\n";
    // Texts large enough to be counted in slices: an odd half puts a slice boundary inside an
    // occurrence; a pattern that overlaps itself must be counted in one pass, left to right.
    const qsizetype half = (20 << 20) + 1;
    // Each "ab" starts at an even offset, so a cut at half, 20971521, falls between an a and its
    // b.
    const QByteArray pairs = QByteArray("ab").repeated(half);
    // Holds 20971521 matches of "aa". Two halves counted apart would give 10485760 each, one too
    // few in all.
    const QByteArray as(2 * half, 'a');
    struct Case {
        const char* what;
        QByteArray text, search, replacement;
    } cases[] = {
        {"longer", small, "aa", "bbb"},
        {"shorter", small, "aa", "b"},
        {"removed", small, "a", ""},
        {"whole text", "abab", "abab", "c"},
        {"line ends", "a.b.c", ".", "\r\n"},
        {"a NUL", QByteArray("a\0b", 3), QByteArray("\0", 1), "-"},
        {"large, longer", large, "aa", "bbbbb"},
        {"large, shorter", large, "aaa</p>", "a"},
        {"large, removed", large, "\r\n", ""},
        {"sliced, across a boundary", pairs, "ab", "c"},
        {"sliced, pattern overlapping itself", as, "aa", "b"},
        {"sliced, longer", large.repeated(4), "aaa", "aaaa"},
    };
    EditBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value no count can have, so a call that never writes it fails the check.
        qint64 n = -1;
        auto loaded = EditBox::replacedText(c.text, c.search, c.replacement, false, &n);
        ASSERT_TRUE(loaded);
        qint64 expected = 0;  // without overlaps, as replace takes them
        // Goes on after the whole match, not one byte later: in "x.aa.aaa.a", "aa" is found at 2
        // and 5, and the search from 7 finds nothing more, which makes two.
        for (qsizetype at = c.text.indexOf(c.search); at >= 0;
             at = c.text.indexOf(c.search, at + c.search.size()))
            ++expected;
        EXPECT_EQ(n, expected);
        box.setLoaded(std::move(*loaded));
        EXPECT_TRUE(box.bytesView() == QByteArray(c.text).replace(c.search, c.replacement));
    }
    // Nothing to replace: no new text at all.
    qint64 n = -1;
    EXPECT_FALSE(EditBox::replacedText("abc", "x", "y", false, &n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(EditBox::replacedText("aXa", "x", "y", false, &n));  // bytes, not letters
    // An empty pattern gives no new text, and neither does an empty text below.
    EXPECT_FALSE(EditBox::replacedText("abc", "", "y", false, &n));
    EXPECT_FALSE(EditBox::replacedText("", "a", "y", false, &n));
}

TEST(EditBoxReplacedText, TheNewTextKeepsTrackOfItsLineEnds) {
    QByteArray lf;
    while (lf.size() < (9 << 20)) lf += "<p>aaa</p>\n";
    struct Case {
        const char* what;
        QByteArray search, replacement;
        long eolMode;
    } cases[] = {
        {"still LF only", "aaa", "b", QsciScintillaBase::SC_EOL_LF},
        {"CR LF now", "\n", "\r\n", QsciScintillaBase::SC_EOL_CRLF},
    };
    // One box serves both cases, so the second must switch the line end mode the first one left.
    EditBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = EditBox::replacedText(lf, c.search, c.replacement, false);
        ASSERT_TRUE(loaded);
        box.setLoaded(std::move(*loaded));
        EXPECT_EQ(box.SendScintilla(QsciScintillaBase::SCI_GETEOLMODE), c.eolMode);
    }
}

TEST(EditBoxReplaceAll, TheRightClickMenuOffersItsUndo) {
    EditBox box;
    box.resize(400, 300);
    box.show();
    box.setBytes(largeText('a'));
    replaceAll(box, largeText('b'));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            box.viewport()->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns once the event is handled, so the menu must open without blocking for the
    // test to go on and use it.
    QApplication::sendEvent(box.viewport(), &click);
    auto* menu = box.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // value(0) gives null for a menu without actions, where at(0) would be out of range.
    QAction* undo = menu->actions().value(0);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(box.bytes(), largeText('a'));
    menu->close();
}
