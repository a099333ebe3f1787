/*
 * Drives document windows through the main window's Documents: numbering, loading, the saved mark,
 * closing, and replacing text. Most tests make a window, load or set its bytes, and compare the
 * edit box's bytes, the caption or the window lists afterwards. Loading reports its messages in
 * the returned LoadResult, while questions asked in dialogs are answered by a ScriptedPrompts that
 * must be alive when they appear. A closed window leaves only once its deferred deletion has run,
 * so tests that look for its absence send that event first.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "support/vanto_fixture.h"

// The first new document is number 2. After 2 is closed the next one is 4, although 2 is free
// again, so an id seen once cannot come to mean another document.
TEST(VantoDocuments, NumbersAreNeverReused) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    ChildForm* a = docs.newDocument();
    ChildForm* b = docs.newDocument();
    EXPECT_EQ(a->document().id(), "2");
    EXPECT_EQ(a->caption(), "Untitled 2");
    EXPECT_EQ(b->caption(), "Untitled 3");
    EXPECT_EQ(a->panel(1), "No Location");
    EXPECT_TRUE(a->document().isSaved());
    EXPECT_EQ(docs.windowlist(), QStringList({"2", "3"}));
    EXPECT_EQ(docs.filenamelist(), QStringList({"", ""}));
    ASSERT_TRUE(docs.subWindowOf(a)->close());
    // close() leaves the deletion to the event loop, which does not run by itself in a test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(docs.windowlist(), QStringList({"3"}));
    ChildForm* c = docs.newDocument();
    EXPECT_EQ(c->caption(), "Untitled 4");
    EXPECT_EQ(docs.windowlist(), QStringList({"3", "4"}));
}

// The two names differ only in case and the files hold different text, yet the second counts as
// already open. It still loads, with a notice in the result, and its caption shows the path as it
// was given.
TEST(VantoDocuments, SecondOpenIsANonEditableCopy) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    // Locations compare without case; the path itself is whatever was opened.
    const QString lower = f.dir.path("a.htm");
    EXPECT_TRUE(textfiles::writeWhole(lower, "<p>text</p>", false));
    ChildForm* first = docs.createWindow();
    docs.LoadLocalDocument(lower, first);
    EXPECT_EQ(first->caption(), lower);
    EXPECT_FALSE(first->document().isNonEditable());
    EXPECT_EQ(first->panel(1), "Local Drive (C)");

    ScriptedPrompts nothingShown;
    const QString upper = f.dir.path("A.HTM");
    EXPECT_TRUE(textfiles::writeWhole(upper, "<p>TEXT</p>", false));
    ChildForm* copy = docs.createWindow();
    const LoadResult r = docs.LoadLocalDocument(upper, copy);
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].text,
              "This file is already open. Another copy will be opened but it will be "
              "non-editable.");
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::Information);
    EXPECT_TRUE(copy->document().isNonEditable());
    EXPECT_EQ(copy->caption(), upper + " (non-editable)");
}

TEST(VantoDocuments, NonEditableCopyIgnoresTyping) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    const QString path = f.dir.path("page.htm");
    EXPECT_TRUE(textfiles::writeWhole(path, "abc", false));
    ChildForm* first = docs.createWindow();
    docs.LoadLocalDocument(path, first);
    ChildForm* copy = docs.createWindow();
    docs.LoadLocalDocument(path, copy);
    EXPECT_TRUE(copy->document().isNonEditable());
    EXPECT_EQ(copy->caption(), path + " (non-editable)");
    // The same path stands in the list twice, one entry for each window, so closing the copy must
    // take out just one of them.
    EXPECT_EQ(docs.filenamelist(), QStringList({path, path}));
    // The keys must go to the copy itself; sent to a box without focus they would prove nothing.
    docs.activate(copy);
    copy->textbox->setFocus();
    QTest::keyClicks(copy->textbox, "xyz");
    QTest::keyClick(copy->textbox, Qt::Key_Delete);
    EXPECT_EQ(copy->textbox->bytes(), "abc");
    // Closing the copy asks nothing and leaves the first entry.
    ASSERT_TRUE(docs.subWindowOf(copy)->close());
    EXPECT_EQ(docs.filenamelist(), QStringList({path}));
}

TEST(VantoDocuments, FailedReadClosesTheWindow) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    ScriptedPrompts nothingShown;
    ChildForm* w = docs.createWindow();
    // The guard turns null when the form is deleted, so the test can see the deletion without
    // touching a dead pointer.
    QPointer<ChildForm> guard(w);
    const LoadResult r = docs.LoadLocalDocument(f.dir.path("missing.htm"), w);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].text,
              "There was a problem loading this file. Please ensure that this is a text file. "
              "\r\n\r\nProblem code:\r\n\r\nFile not found (Error Code #53)");
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::Exclamation);
    // The failed load has only scheduled the window's deletion; after this the window must be gone
    // and neither list may keep an entry for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(docs.windowlist().isEmpty());
    EXPECT_TRUE(docs.filenamelist().isEmpty());
}

// Mixed line ends, NUL bytes, invalid UTF-8 and a valid three-byte character must come back as
// they were, so loading may neither decode the text nor even out its line ends.
TEST(VantoDocuments, EveryByteSurvivesOpening) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    // The length is given because a literal with NUL bytes would otherwise end at the first one.
    QByteArray text("a\r\nb\nc\r", 7);
    // The literal has 8 bytes; the length 9 takes in its closing NUL as well.
    text += QByteArray("\0\0d\xff\xfe\xc3(\x80", 9);
    text += "\xe2\x82\xac end\r\n\r";
    const QString path = f.dir.path("bytes.htm");
    EXPECT_TRUE(textfiles::writeWhole(path, text, false));
    ChildForm* w = docs.createWindow();
    docs.LoadLocalDocument(path, w);
    EXPECT_EQ(w->textbox->bytes(), text);
    EXPECT_TRUE(w->document().isSaved());
}

TEST(VantoDocuments, AnyChangeClearsSaved) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    ChildForm* w = docs.newDocument();
    w->textbox->setFocus();
    QTest::keyClick(w->textbox, Qt::Key_Right);  // a key that changes nothing
    // A key press alone clears the mark, even when the text stays the same. Tests that press keys
    // therefore have to expect a question when the document closes.
    EXPECT_FALSE(w->document().isSaved());
    w->document().markSaved();
    w->textbox->insert("pasted");  // like a paste from the context menu
    EXPECT_FALSE(w->document().isSaved());
    w->document().markSaved();
    w->textbox->undo();
    // Undo counts as a change too, although the text is back to what it was when marked saved.
    EXPECT_FALSE(w->document().isSaved());
}

TEST(VantoDocuments, UnsavedWindowIsNotClosedSilently) {
    VantoFixture f;
    Documents& docs = f.w->documents();
    ChildForm* w = docs.newDocument();
    w->textbox->insert("precious");
    ScriptedPrompts script;
    // A dialog nobody has answered has the result 0, which is QDialog::Rejected, the same as after
    // Esc.
    auto giveUp = [](QDialog& d) { return d.result(); };  // closed with Esc
    // Two answers are needed: one for closing the document, one for closing the main window, which
    // asks about the same document again.
    script.dialog(giveUp).dialog(giveUp);
    EXPECT_FALSE(docs.subWindowOf(w)->close());
    EXPECT_FALSE(f.w->close());  // and so the exit stops
    EXPECT_EQ(docs.windowlist().size(), 1);
    EXPECT_EQ(w->textbox->bytes(), "precious");
}

TEST(VantoDocuments, MinimumSize) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    // The limits are in twips, 1440 to the inch, so the pixel sizes depend on the screen and are
    // worked out here. The 1000 by 1000 asked for next is below the minimum both ways.
    const int minW = ChildForm::twipsToPixelsX(2865), minH = ChildForm::twipsToPixelsY(3510);
    w->resize(ChildForm::twipsToPixelsX(1000), ChildForm::twipsToPixelsY(1000));
    EXPECT_EQ(w->size(), QSize(minW, minH));
    // Shrinking the frame around the form must not push the form below its minimum either.
    f.w->documents().subWindowOf(w)->resize(10, 10);
    EXPECT_GE(w->width(), minW);
    EXPECT_GE(w->height(), minH);
}

TEST(VantoDocuments, HrefDoubleClickAsks) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    w->textbox->setBytes("<A HREF=\"page.htm\">x</A> plain");
    QSignalSpy spy(w, &ChildForm::hrefRequested);
    struct Case {
        qint64 start, length;
        // Bytes 3 to 18 are HREF="page.htm"> with the closing bracket; bytes 25 to 29 are the word
        // plain, which holds no link.
        bool asks;
    } cases[] = {{3, 16, true}, {25, 5, false}};
    for (const auto& c : cases) {
        ScriptedPrompts script;
        // Yes, then the open dialog says it has no remote directory to fetch from yet.
        if (c.asks) script.message(prompts::Answer::Yes).message();
        w->textbox->selectBytes(c.start, c.length);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        // The edit box makes its own selection on a real double-click; re-select after it.
        QCoreApplication::sendEvent(w->textbox->viewport(), &dbl);
        // This has to come before the events are processed, because the selection is examined only
        // then.
        w->textbox->selectBytes(c.start, c.length);
        QCoreApplication::processEvents();
        if (c.asks) {
            ASSERT_EQ(script.shown().size(), 2u);
            EXPECT_EQ(script.shown()[0].text,
                      "Download the file page.htm from the last current directory?");
        }
    }
    // The signal comes once over both cases, so the plain word has not asked for anything.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), "page.htm");
}

TEST(VantoDocuments, CtrlClickAsksForThePopupMenu) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    QSignalSpy spy(w, &ChildForm::popupRequested);
    QTest::mouseClick(w->textbox->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 1);
    // With Shift held as well, the click is no request for the menu, so the count stays at 1.
    QTest::mouseClick(w->textbox->viewport(), Qt::LeftButton,
                      Qt::ControlModifier | Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 1);
    f.w->popupMenu()->hide();
}

// Matches are taken from left to right without overlapping, and the new text is not searched
// again: "aaaa" with "aa" to "a" matches at 0 and 2 and gives "aa", not "a". Case counts, a dot is
// just a dot, an empty search changes nothing, and a NUL can be searched for like any other byte.
TEST(VantoReplaceText, Cases) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    struct Case {
        QByteArray text, search, replacement, expected;
    } cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"abc", "x", "y", "abc"},
        {"Hello hello", "hello", "bye", "Hello bye"},
        {"abab", "ab", "", ""},
        {"a.b.c", ".", "\r\n", "a\r\nb\r\nc"},
        {"xyz", "", "q", "xyz"},
        {"", "a", "b", ""},
        {QByteArray("a\0b", 3), QByteArray("\0", 1), "-", "a-b"},
    };
    for (const auto& c : cases) {
        w->textbox->setBytes(c.text);
        f.w->documents().ReplaceInActiveDocument(c.search, c.replacement);
        EXPECT_EQ(w->textbox->bytes(), c.expected) << c.text.toStdString();
    }
}

TEST(VantoReplaceText, InActiveDocumentIsUndoable) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    w->textbox->setBytes("a\nb\n");
    // The replacement contains the search text, so a search that went over its own output would
    // never end. One undo must take back both replacements.
    f.w->documents().ReplaceInActiveDocument("\n", "\r\n");
    EXPECT_EQ(w->textbox->bytes(), "a\r\nb\r\n");
    w->textbox->undo();
    EXPECT_EQ(w->textbox->bytes(), "a\nb\n");
}

TEST(VantoReplaceText, LargeDocumentUndoesWholeAndIsMarkedChanged) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    QByteArray text;
    // Each line holds one match, so a single undo below has to take back 20000 replacements.
    for (int i = 0; i < 20000; ++i) text += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    w->textbox->setBytes(text);
    w->document().markSaved();
    // The caret can be put back where it was (Replace does); past the new end it is clamped.
    f.w->documents().ReplaceInActiveDocument("</p>", "</P>", 40);
    EXPECT_EQ(w->textbox->bytes(), QByteArray(text).replace("</p>", "</P>"));
    // Old and new text are equally long, so offset 40 is the same place before and after.
    EXPECT_EQ(w->textbox->caretPos(), 40);
    EXPECT_FALSE(w->document().isSaved());
    w->document().markSaved();
    w->textbox->undo();
    EXPECT_EQ(w->textbox->bytes(), text);
    EXPECT_FALSE(w->document().isSaved());
    // Nothing found: no edit, nothing to undo.
    w->document().markSaved();
    f.w->documents().ReplaceInActiveDocument("absent", "x");
    // The mark set just before must survive, since a search without a match may not touch the
    // document.
    EXPECT_TRUE(w->document().isSaved());
}
