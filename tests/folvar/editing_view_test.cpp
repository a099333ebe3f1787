/*
 * Drives the main window as a user would, through menu entries, keys and typed text, and checks
 * what the active document and the status bar then show. Each test gets its window from start()
 * and makes documents with mnuNew. Where a question or dialog is expected, its answer is queued in
 * ScriptedPrompts before the action that opens it. Texts are set and compared as bytes, so line
 * ends and bytes that are not UTF-8 count as they stand. The last test also leaves through exit()
 * and starts a second window, which must pick up the stored view options.
 */
#include <testing/print_to.h>
#include <text_status.h>

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include "folvar_fixture.h"

using prompts::Answer;

// Cancel is tried twice, once on closing the document and once on leaving the program; both times
// the same document must stay open with its text. Only the answer No at the end lets exit() return
// true.
TEST_F(FolvarTest, CancelInTheCloseQuestionKeepsTheDocumentAndStopsTheExit) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    type(doc, "unsaved");
    // The answer has to be waiting before the menu entry is triggered, since the question is asked
    // inside that call.
    script.message(Answer::Cancel);
    trigger(w, "mnuClose");
    ASSERT_EQ(script.messages(), QStringList{"Do you want to save?"});
    EXPECT_EQ(script.shown()[0].buttons, prompts::Buttons::YesNoCancel);
    EXPECT_EQ(w->documents(), QList<frmTemplate*>{doc});
    script.message(Answer::Cancel);
    EXPECT_FALSE(exit(w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->documents(), QList<frmTemplate*>{doc});
    EXPECT_EQ(doc->txtInput->bytes(), "unsaved");
    EXPECT_EQ(w->openDocumentCount(), 1);
    script.message(Answer::No);
    EXPECT_TRUE(exit(w));
}

TEST_F(FolvarTest, GoToLineByCtrlG) {
    frmFolvarin* w = start();
    // The key press below reaches the menu shortcut only in an active window, so the test stops
    // here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    doc->setDocumentBytes("one\r\ntwo\r\nthree");
    doc->txtInput->setFocus();
    script.dialog([](QDialog& d) {
        d.findChild<QSpinBox*>("lineNumber")->setValue(3);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(doc->txtInput, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(doc->txtInput->caretPos(), 10);
    EXPECT_EQ(doc->txtInput->bytes(), "one\r\ntwo\r\nthree");
}

TEST_F(FolvarTest, StatusBarFollowsTheActiveDocument) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* crlf = w->activeDocument();
    crlf->setDocumentBytes("a\r\nb");
    trigger(w, "mnuNew");
    frmTemplate* lf = w->activeDocument();
    // The byte E9 would open a longer UTF-8 sequence, but a line feed follows it, so the text
    // cannot be UTF-8. The lone line feed gives the "LF" reading.
    lf->setDocumentBytes("\xe9\n");
    QCoreApplication::processEvents();
    auto* fields = w->statusBar()->findChild<StatusFields*>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->lineEnds()->text(), "LF");
    EXPECT_EQ(fields->encoding()->text(), "not UTF-8");
    // Going back to the first document must bring back its own readings, though its text has not
    // been touched since.
    w->mdiArea()->setActiveSubWindow(crlf);
    QCoreApplication::processEvents();
    EXPECT_EQ(fields->lineEnds()->text(), "CR LF");
    EXPECT_EQ(fields->encoding()->text(), "UTF-8");
    // Help texts of the buttons still go to the bar's message.
    w->statusBar()->showMessage("Bold tags.");
    EXPECT_EQ(w->statusBar()->currentMessage(), "Bold tags.");
}

// The menu entry holds the user's wish, while the mode in use also depends on the size of the
// text. The cases share one document and run in order, so each also checks the change from the
// case before it.
TEST_F(FolvarTest, WordWrapHoldsForEachNewTextUpToTheWrapLimit) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    const QByteArray small = "<p>text</p>\r\n";
    // Ten bytes past the limit, so the text counts as large whatever value kWrapLimit has.
    const QByteArray large = QByteArray(frmTemplate::kWrapLimit + 10, 'a');
    const struct Case {
        const char* name;
        bool wordWrap;
        // A reference, not a copy: small and large must outlive the table.
        const QByteArray& text;
        QsciScintilla::WrapMode expected;
    } cases[] = {
        {"on, a small text", true, small, QsciScintilla::WrapWord},
        {"on, a large text", true, large, QsciScintilla::WrapNone},
        {"on, a small text after a large one", true, small, QsciScintilla::WrapWord},
        {"off, a small text", false, small, QsciScintilla::WrapNone},
        {"off, a large text", false, large, QsciScintilla::WrapNone},
        {"on again with the large text shown", true, large, QsciScintilla::WrapNone},
        {"and a small text after it", true, small, QsciScintilla::WrapWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Triggering the entry flips it, so it is triggered only when its state differs from the
        // one the case wants.
        if (action(w, "mnuWordWrap")->isChecked() != c.wordWrap) trigger(w, "mnuWordWrap");
        doc->setDocumentBytes(c.text);
        EXPECT_EQ(doc->txtInput->wrapMode(), c.expected);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole large text.
        EXPECT_TRUE(doc->txtInput->bytesView() == c.text);
    }
}

TEST_F(FolvarTest, LineNumbersAndWordWrapAreKept) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    doc->setDocumentBytes("text\r\n");
    trigger(w, "mnuLineNumbers");
    trigger(w, "mnuWordWrap");
    EXPECT_GT(doc->txtInput->marginWidth(0), 0);
    EXPECT_EQ(doc->txtInput->wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(stored("Window Options", "LineNumbers"), "True");
    EXPECT_EQ(stored("Window Options", "WordWrap"), "True");
    EXPECT_EQ(doc->txtInput->bytes(), "text\r\n");
    // Changing the view must not count as an edit: Tag still reads "False", as it does after a
    // save.
    EXPECT_EQ(doc->Tag, "False");
    ASSERT_TRUE(exit(w));
    // The second window is started only after the exit, so what it shows comes from the stored
    // options and not from the first window.
    frmFolvarin* again = start();
    EXPECT_TRUE(action(again, "mnuLineNumbers")->isChecked());
    trigger(again, "mnuNew");
    EXPECT_EQ(again->activeDocument()->txtInput->wrapMode(), QsciScintilla::WrapWord);
    trigger(again, "mnuWordWrap");
    EXPECT_EQ(again->activeDocument()->txtInput->wrapMode(), QsciScintilla::WrapNone);
}
