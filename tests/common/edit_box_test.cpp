#include "edit_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "html_colouring.h"

TEST(EditBox, KeepsEveryByte) {
    EditBox box;
    QByteArray text("a\r\nb\nc\rd", 8);
    // The length is given because the text starts with a NUL. The literal has seven bytes, so the
    // eighth is its closing NUL.
    text += QByteArray("\0x\xff\xc3(\xe2\x82", 8);
    text += "\xc3\xa9 end";
    box.setBytes(text);
    EXPECT_EQ(box.bytes(), text);
    EXPECT_EQ(box.byteLength(), text.size());
    box.setBytes({});
    EXPECT_EQ(box.bytes(), QByteArray());
}

TEST(EditBox, SelectionAndReplacementInBytes) {
    EditBox box;
    box.setBytes("h\xc3\xa9llo world");
    box.selectBytes(1, 2);
    EXPECT_EQ(box.selectedBytes(), QByteArray("\xc3\xa9"));
    // Two bytes replace the two of the accented letter, so the length stays 12 and the caret ends
    // at 1 + 2 = 3.
    box.replaceSelectionBytes(QByteArray("e\0", 2));
    EXPECT_EQ(box.bytes(), QByteArray("he\0llo world", 12));
    EXPECT_EQ(box.caretPos(), 3);
    EXPECT_EQ(box.bytesAt(7, 100), QByteArray("world"));
    box.setBytes("\xc3\xa9x");
    // Positions step by whole characters: the two-byte letter is crossed from 0 to 2 and back.
    EXPECT_EQ(box.positionAfter(0), 2);
    EXPECT_EQ(box.positionBefore(2), 0);
}

TEST(EditBox, UserChangedOnlyForEdits) {
    // Told of each edit before it is made, and (as display formats ask) after it too.
    const QByteArray large = QByteArray("abcdefghi\n").repeated(EditBox::kLoaderThreshold / 10);
    for (const auto& [text, after] :
         {std::pair{QByteArray("abc"), false}, std::pair{QByteArray("abc"), true},
          std::pair{large, false}}) {
        SCOPED_TRACE(text.size());
        SCOPED_TRACE(after);
        EditBox box;
        box.setAfterEditNotices(after);
        QSignalSpy spy(&box, &EditBox::userChanged);
        box.setBytes(text);
        EXPECT_EQ(spy.count(), 0);
        box.show();
        box.setFocus();
        box.setCaretPos(text.size());
        QTest::keyClicks(&box, "d");
        EXPECT_TRUE(box.bytesView() == text + "d");
        EXPECT_GE(spy.count(), 1);
        spy.clear();
        box.undo();
        EXPECT_TRUE(box.bytesView() == text);
        EXPECT_GE(spy.count(), 1);
        spy.clear();
        box.setBytes(text);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(EditBox, LargeTextsKeepBytesUndoAndReadOnly) {
    for (bool readOnly : {false, true}) {
        EditBox box;
        box.show();
        box.setReadOnly(readOnly);
        QByteArray text(EditBox::kLoaderThreshold + 10, 'a');
        text[3] = '\0';
        text[7] = '\xff';
        text += "\r\n\xc3\xa9";
        box.setBytes(text);
        EXPECT_EQ(box.bytes(), text);
        EXPECT_EQ(box.isReadOnly(), readOnly);
        QSignalSpy spy(&box, &EditBox::userChanged);
        box.setFocus();
        box.setCaretPos(0);
        QTest::keyClicks(&box, "z");
        if (readOnly) {
            EXPECT_EQ(box.bytes(), text);
            // The key press must have changed nothing, so there is no edit to undo.
            continue;
        }
        EXPECT_EQ(box.bytes(), "z" + text);
        EXPECT_GE(spy.count(), 1);
        box.undo();
        EXPECT_EQ(box.bytes(), text);
        box.undo();  // nothing before the load to undo
        EXPECT_EQ(box.bytes(), text);
    }
}

TEST(EditBox, AssistiveTechnologyGetsTheTextOnceItListens) {
    // Nothing listens: the plain widget interface, without the component's costly text one.
    EditBox box;
    box.setBytes("h\xc3\xa9llo world");
    box.show();
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->textInterface(), nullptr);
    // A screen reader starts: the box's text can be read, by characters.
    QAccessible::setActive(true);
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(reading, nullptr);
    ASSERT_NE(reading->textInterface(), nullptr);
    EXPECT_EQ(reading->textInterface()->characterCount(), 11);
    // A box made while it listens has the text interface from the start.
    EditBox later;
    later.show();
    QAccessibleInterface* fresh = QAccessible::queryAccessibleInterface(&later);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->textInterface(), nullptr);
    // It is told of what is typed: the component reports an edit to it from the after-edit
    // notice. Once it stops, edits come without those notices, which cost a pass over the text.
    int inserted = 0;
    QObject::connect(&box, &QsciScintillaBase::SCN_MODIFIED, &box, [&](int, int type) {
        inserted += (type & QsciScintillaBase::SC_MOD_INSERTTEXT) != 0;
    });
    box.setFocus();
    box.setCaretPos(box.byteLength());
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(inserted, 1);
    QAccessible::setActive(false);
    QTest::keyClicks(&box, "?");
    EXPECT_EQ(inserted, 1);
    EXPECT_TRUE(box.bytesView() == "h\xc3\xa9llo world!?");
}

namespace {
// Counts the timer events the application delivers while it lives.
struct TimerCount : QObject {
    int n = 0;
    TimerCount() { qApp->installEventFilter(this); }
    ~TimerCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        n += e->type() == QEvent::Timer;
        return false;
    }
};
}  // namespace

TEST(EditBox, ShownBoxLeftAloneIsAtRest) {
    // A timer that fires without pause keeps a core busy; the caret's blinking is a few a second.
    const QByteArray small = "<p>Some <b>bold</b> text.</p>\r\n";
    const QByteArray large = small.repeated(EditBox::kLoaderThreshold / small.size() + 1);
    for (const auto& [text, coloured] :
         {std::pair{small, false}, std::pair{large, false}, std::pair{small, true}}) {
        SCOPED_TRACE(text.size());
        SCOPED_TRACE(coloured);
        EditBox box;
        HtmlColouring colouring(&box, coloured);
        box.setBytes(text);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, "x");
        QCoreApplication::processEvents();
        TimerCount timers;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_LT(timers.n, 30);
    }
}
