// Find, Find Next, Replace, the line-end conversions and Time/Date.
#include "find_replace.h"

#include <clock.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "folvar_fixture.h"
#include "frmFind.h"
#include "frmReplace.h"

using prompts::Answer;

namespace {
// A document holding text with the caret where the user put it.
frmTemplate* documentWith(frmFolvarin* w, const QByteArray& text, qint64 caret) {
    // Text goes in before the caret is set, since the requested position lies within that text.
    w->newDocument();
    frmTemplate* doc = w->activeDocument();
    doc->txtInput->replaceSelectionBytes(text);
    doc->txtInput->setCaretPos(caret);
    return doc;
}
}  // namespace

// With k = 0 for a fresh search and 1 for a repeat, a downward search accepts a match that starts
// at caret + k or later: a repeat at caret 0 in "ab ab" skips the pair at 0 and finds the one at
// 3. Upward, a fresh search needs a match that starts at least two bytes before the caret, so from
// 5 the pair at 3 counts, while from 4 only the one at 0 does. Positions count from 0, and -1
// means no match.
TEST(FindNextIn, FollowsTheKRuleInBothDirections) {
    struct Case {
        const char* text;
        const char* find;
        qint64 caret;
        bool up, matchCase, repeat;  // repeat: same text again from where the last one left
        qint64 found;
    } cases[] = {
        {"ab ab", "ab", 2, false, false, false, 3},  // fresh, caret after the first pair
        {"ab ab", "ab", 0, false, false, false, 0},  // fresh: found right at the caret
        {"ab ab", "ab", 0, false, false, true, 3},   // repeated: one further
        {"ab ab", "ab", 3, false, false, true, -1},
        {"<BODY>", "body", 0, false, false, false, 1},
        {"<BODY>", "body", 0, false, true, false, -1},
        {"ab ab", "ab", 0, true, false, false, -1},  // Up at the start
        {"ab ab", "ab", 5, true, false, false, 3},
        {"ab ab", "ab", 4, true, false, false, 0},  // b-1 is not examined with k = 0
        {"ab ab", "ab", 3, true, false, true, 0},   // repeated Up passes the pair it left
        {"xab", "ab", 1, true, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find + " @" + std::to_string(c.caret) +
                     (c.up ? " up" : " down") + (c.repeat ? " repeat" : ""));
        SearchState s;
        s.findText = c.find;
        s.up = c.up;
        s.matchCase = c.matchCase;
        if (c.repeat) {
            // Puts the state where an earlier search would have left it: no longer fresh, the same
            // text, and the last match at the caret.
            s.fresh = false;
            s.lastSearched = c.find;
            s.lastFindPos = c.caret;
        }
        EXPECT_EQ(findNextIn(c.text, c.caret, s), c.found);
        // The search clears fresh even when it returns -1, so a miss ends the fresh state just as
        // a hit does.
        EXPECT_FALSE(s.fresh);
    }
}

TEST(FindNextIn, ANewTextIsAFreshSearch) {
    SearchState s;
    s.findText = "ab";
    EXPECT_EQ(findNextIn("ab cd", 0, s), 0);
    // Records the hit by hand, so the next call sees the same text and a caret still on the last
    // match. It then looks from 1 onwards, where "ab cd" holds no further "ab".
    s.lastFindPos = 0;
    s.findText = "ab";
    EXPECT_EQ(findNextIn("ab cd", 0, s), -1);  // same text from the same spot: k = 1
    // fresh is already false here; the change from the remembered "ab" is enough to bring k back
    // to 0, so the match right at the caret is accepted.
    s.findText = "a";
    EXPECT_EQ(findNextIn("ab cd", 0, s), 0);  // another text: k = 0 again
}

TEST(ReplaceIn, ReplacesOnlyWhatIsThere) {
    bool found = false;
    EXPECT_EQ(replaceFirstIn("one two one", "one", "1", &found), QByteArray("1 two one"));
    EXPECT_TRUE(found);
    // found is still true from the first call, so the false checked below proves that a miss
    // writes the flag instead of leaving it alone.
    EXPECT_EQ(replaceFirstIn("one", "two", "2", &found), QByteArray("one"));
    EXPECT_FALSE(found);
}

// The only match starts at 4. The first click selects it, and the second looks from 5 onwards
// without wrapping round to the top, so it ends in the message.
TEST_F(FolvarTest, FindTwiceForASingleOccurrenceReportsCannotFind) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = documentWith(w, "one needle here", 0);
    trigger(w, "mnuFind");
    frmFind* find = w->findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_FALSE(find->cmdFind->isEnabled());
    // Index 1 is Down, the direction a new dialog starts with; index 0 is Up.
    EXPECT_TRUE(find->optDirection[1]->isChecked());
    EXPECT_TRUE(find->font().bold());
    EXPECT_TRUE(find->windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::keyClicks(find->Text1, "needle");
    EXPECT_TRUE(find->cmdFind->isEnabled());
    find->cmdFind->click();
    EXPECT_EQ(doc->txtInput->selectionStart(), 4);
    EXPECT_EQ(doc->txtInput->selectedBytes(), QByteArray("needle"));
    EXPECT_TRUE(script.shown().empty());
    // Scripted before the click, because the box comes up while click() is still running and needs
    // its answer by then.
    script.message();
    find->cmdFind->click();
    ASSERT_EQ(script.messages(), QStringList{"Cannot find \"needle\""});
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::None);
    EXPECT_EQ(script.shown()[0].buttons, prompts::Buttons::Ok);
    EXPECT_EQ(doc->txtInput->selectedBytes(), QByteArray("needle"));  // the selection stays
    EXPECT_TRUE(find->isVisible());
}

TEST_F(FolvarTest, AfterFindTypingGoesIntoTheDocument) {
    frmFolvarin* w = start();
    // Window activation arrives asynchronously, and the focus checks below depend on it, so the
    // test waits for the main window here and for the dialog before typing into it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedPrompts script;
    frmTemplate* doc = documentWith(w, "one needle here", 0);
    trigger(w, "mnuFind");
    frmFind* find = w->findDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(find));
    QTest::keyClicks(find->Text1, "needle");
    QTest::keyClick(find->Text1, Qt::Key_Return);  // the default button, Find
    EXPECT_EQ(doc->txtInput->selectedBytes(), QByteArray("needle"));
    // Activation reaches the window through the event loop.
    for (int i = 0; i < 100 && QApplication::activeWindow() != w; ++i) QTest::qWait(10);
    // The loop above gives activation about a second, 100 waits of 10 ms; a main window still
    // inactive after that fails here.
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::focusWidget(), doc->txtInput);
    // Keys go to whichever widget holds the focus, not to txtInput by name, so the result shows
    // where a user's typing would land. The selected "needle" is replaced by "pin".
    QTest::keyClicks(QApplication::focusWidget(), "pin");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("one pin here"));
    EXPECT_EQ(find->Text1->text(), "needle");
    EXPECT_TRUE(find->isVisible());
}

// Positions and lengths count UTF-8 bytes, not characters. In the first row "x " takes two bytes,
// so the match starts at 2, and its three letters take 2 + 1 + 2 = 5 bytes. In the stray byte row
// the lone \xe9 is no valid UTF-8 and does not match the two-byte letter, so the search passes the
// first word and finds the second at 5.
TEST(FindNextIn, WithoutMatchCaseLettersBeyondAsciiMatchTheirOtherCase) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* find;
        bool up, matchCase;
        qint64 caret, found, length;
    } cases[] = {
        {"accented capitals", "x \xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", false, false, 0, 2, 5},
        {"match case keeps them apart", "x \xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", false, true, 0,
         -1, 0},
        {"Greek, searching up", "\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91 .",
         "\xcf\x83\xce\xbf\xcf\x86", true, false, 12, 0, 6},
        {"Cyrillic", "\xd0\x9c\xd0\x98\xd0\xa0", "\xd0\xbc\xd0\xb8\xd1\x80", false, false, 0, 0, 6},
        {"a stray byte matches only itself", "caf\xe9 CAF\xc3\x89", "caf\xc3\xa9", false, false, 0,
         5, 5},
        {"ASCII as before", "<BODY>", "body", false, false, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchState s;
        s.findText = QString::fromUtf8(c.find);
        s.up = c.up;
        s.matchCase = c.matchCase;
        qint64 length = 0;
        EXPECT_EQ(findNextIn(c.text, c.caret, s, &length), c.found);
        // A length is compared only for a hit; the 0 in the row that expects -1 is a filler.
        if (c.found >= 0) {
            EXPECT_EQ(length, c.length);
        }
    }
}

TEST_F(FolvarTest, FindSelectsTheWholeMatchInTheOtherCase) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = documentWith(w, "un \xc3\x89T\xc3\x89 chaud", 0);
    trigger(w, "mnuFind");
    frmFind* find = w->findDialog();
    find->Text1->setText(QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    find->cmdFind->click();
    // The match is three characters but five bytes long. A selection measured in characters would
    // stop after the T and lose the last letter.
    EXPECT_EQ(doc->txtInput->selectedBytes(), QByteArray("\xc3\x89T\xc3\x89"));
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(FolvarTest, UpSearchAtTheStartFindsNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = documentWith(w, "ab ab", 0);
    trigger(w, "mnuFind");
    frmFind* find = w->findDialog();
    find->optDirection[0]->click();
    // The direction reaches the shared search state on the click itself, before any search has
    // run.
    EXPECT_TRUE(w->findReplace().state().up);
    find->Text1->setText("ab");
    script.message();
    // Both pairs start at or after the caret, and an upward search from 0 does not continue from
    // the end of the text, so neither is found.
    find->cmdFind->click();
    EXPECT_EQ(script.messages(), QStringList{"Cannot find \"ab\""});
    EXPECT_EQ(doc->txtInput->selectionLength(), 0);
    // The dialog opens again with the remembered direction and an empty box.
    find->cmdcancel->click();
    EXPECT_FALSE(find->isVisible());
    trigger(w, "mnuFind");
    EXPECT_TRUE(find->optDirection[0]->isChecked());
    EXPECT_TRUE(find->Text1->text().isEmpty());
}

TEST_F(FolvarTest, FindNextRepeatsOrOpensTheDialog) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = documentWith(w, "<HTML><BODY>x</BODY>", 0);
    trigger(w, "mnuFindAgain");  // nothing to repeat yet
    frmFind* find = w->findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    find->Text1->setText("body");
    // The two clicks have to leave match case off, or "body" would not match "BODY" in the
    // searches below.
    find->chkCase->click();    // on
    find->chkCase->click();    // off again
    find->cmdcancel->click();  // Cancel keeps the text for Find Next
    EXPECT_EQ(w->findReplace().state().findText, "body");
    // The first search is fresh and stops at 7, inside "<BODY>". The next one repeats from 8 and
    // stops at 15, inside "</BODY>".
    trigger(w, "mnuFindAgain");
    EXPECT_EQ(doc->txtInput->selectionStart(), 7);
    trigger(w, "mnuFindAgain");
    EXPECT_EQ(doc->txtInput->selectionStart(), 15);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(FolvarTest, ReplaceDialogReplacesTheFirstOrEveryOccurrence) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    // The caret stands at the end of the text, yet the replacements below still change what lies
    // before it: they work on the whole document, not from the caret on.
    frmTemplate* doc = documentWith(w, "aaa", 3);
    trigger(w, "mnuReplace");
    frmReplace* r = w->replaceDialog();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->cmdReplace->isEnabled());
    EXPECT_FALSE(r->cmdReplaceAll->isEnabled());
    EXPECT_TRUE(r->Timer1->isActive());
    EXPECT_EQ(r->Timer1->interval(), 1000);
    // The label blinks with the timer. Raising timeout by hand saves waiting out the interval, and
    // comparing with the earlier state works in either phase of the blink.
    const bool shown = r->lblCaseSensitive->isVisible();
    QMetaObject::invokeMethod(r->Timer1, "timeout");
    EXPECT_NE(r->lblCaseSensitive->isVisible(), shown);
    QTest::keyClicks(r->txtWhat, "a");
    EXPECT_TRUE(r->cmdReplace->isEnabled() && r->cmdReplaceAll->isEnabled());
    // The replacement contains the searched text, so a pass that looked again at its own output
    // would never finish. Each of the three letters is replaced once, which gives six.
    r->txtWith->setText("aa");
    script.message();
    r->cmdReplaceAll->click();
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("aaaaaa"));
    ASSERT_EQ(script.messages(), QStringList{"Finished!"});
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Information);
    // Five of the six letters match from the start and become "b"; the sixth stays, which leaves
    // "ba".
    r->txtWhat->setText("aaaaa");
    r->txtWith->setText("b");
    r->cmdReplace->click();
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("ba"));
    EXPECT_EQ(doc->Tag, "True");
    r->txtWhat->setText("B");  // replacements always match case: nothing, and no message
    r->cmdReplace->click();
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("ba"));
    r->cmdCancel->click();
    EXPECT_FALSE(r->isVisible());
    EXPECT_FALSE(r->Timer1->isActive());
}

TEST_F(FolvarTest, ReplaceWorksBeyondSixteenBitPositions) {
    // Mended: positions used to stop at 32,767 and leave large documents unchanged.
    frmFolvarin* w = start();
    ScriptedPrompts script;
    // The first "<b>" starts at 100000, the 50000 letters y follow from 100003, and the second
    // "<b>" starts at 150003.
    QByteArray text(100000, 'x');
    text += "<b>";
    text += QByteArray(50000, 'y');
    text += "<b>";
    frmTemplate* doc = documentWith(w, text, 0);
    // Old and new text are equally long, so the second tag keeps its offset and can be checked at
    // 150003 to prove it was left alone.
    w->findReplace().ReplaceFirst("<b>", "<B>");
    EXPECT_EQ(doc->txtInput->bytesAt(100000, 3), QByteArray("<B>"));
    EXPECT_EQ(doc->txtInput->bytesAt(150003, 3), QByteArray("<b>"));
    script.message();
    w->findReplace().ReplaceAll("y", "zz");
    EXPECT_EQ(script.messages(), QStringList{"Finished!"});
    // Each of the 50000 letters y grows by one byte, while the tag replaced earlier kept its
    // length.
    EXPECT_EQ(doc->txtInput->byteLength(), text.size() + 50000);
    EXPECT_EQ(doc->txtInput->bytesAt(doc->txtInput->byteLength() - 5, 5), QByteArray("zz<b>"));
}

// From UNIX puts a CR before each LF without looking at what precedes it, so text that already has
// CR LF gains a second CR. To UNIX and To Mac change only CR LF pairs: a lone CR or a lone LF
// passes through.
TEST_F(FolvarTest, LineEndConversions) {
    struct Case {
        const char* command;
        QByteArray in, out;
    } cases[] = {
        {"mnuConvertFromUNIX", "a\r\nb\r\n", "a\r\r\nb\r\r\n"},  // already CR LF
        {"mnuConvertFromUNIX", "a\nb\n", "a\r\nb\r\n"},
        {"mnuConvertToUNIX", "a\r\nb\rc\n", "a\nb\rc\n"},
        {"mnuConvertFromMac", "a\rb\r", "a\r\nb\r\n"},
        {"mnuConvertToMac", "a\r\nb\n", "a\rb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each row gets a main window of its own; the earlier ones stay open until TearDown.
        frmFolvarin* w = start();
        ScriptedPrompts script;
        frmTemplate* doc = documentWith(w, c.in, 0);
        // Clears the changed mark, so the "True" checked below can come only from the conversion.
        doc->Tag = "False";
        script.message();
        trigger(w, c.command);
        EXPECT_EQ(doc->txtInput->bytes(), c.out);
        EXPECT_EQ(script.messages(), QStringList{"Finished!"});
        EXPECT_EQ(doc->Tag, "True");
    }
}

TEST_F(FolvarTest, ToUnixThenSaveEndsTheFileWithOneCrLf) {
    put(file("dos.htm"), "<P>\r\none\r\ntwo");
    frmFolvarin* w = start();
    ScriptedPrompts script;
    // The file name answers mnuOpen and the message answers the conversion. Saving needs no
    // answer, as the document already has a path.
    script.openFile(file("dos.htm")).message();
    trigger(w, "mnuOpen");
    trigger(w, "mnuConvertToUNIX");
    trigger(w, "mnuSave");
    // The converted text ends in "two" with no line end. Saving adds CR LF there, even though the
    // lines above it now end in LF alone.
    EXPECT_EQ(contents(file("dos.htm")), QByteArray("<P>\none\ntwo\r\n"));
}

TEST_F(FolvarTest, TextToolsWithoutADocumentDoNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;  // nothing may show
    // With a text to repeat, Find Next does not fall back to opening its dialog, so the call gets
    // as far as needing a document.
    w->findReplace().state().findText = "x";
    for (const char* c : {"mnuFindAgain", "mnuConvertToUNIX", "mnuConvertFromMac", "mnuTimeDate"})
        trigger(w, c);
    w->findReplace().ReplaceAll("a", "b");
    w->findReplace().ReplaceFirst("a", "b");
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(FolvarTest, TimeDateInsertsTheDateAndTime) {
    struct Case {
        QDateTime at;
        bool lower;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)), false,
         "Sunday, January 02, 2000 at 3:04:05 AM"},
        {QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)), true,
         "sunday, january 02, 2000 at 3:04:05 am"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 0)), false,
         "Friday, December 31, 1999 at 11:59:00 PM"},
        {QDateTime(QDate(2024, 7, 4), QTime(0, 0, 9)), false,
         "Thursday, July 04, 2024 at 12:00:09 AM"},
        {QDateTime(QDate(2024, 7, 4), QTime(12, 30, 0)), false,
         "Thursday, July 04, 2024 at 12:30:00 PM"},
    };
    // Day and month names follow the system's language, so the English strings above can match
    // only under an English or C locale.
    if (QLocale::system().language() != QLocale::English &&
        QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "names are checked in English";
    // The rows cover both ends of the 12-hour clock: hour 0 prints as 12 AM and hour 12 as 12 PM.
    // The day keeps two digits, as in "02", while the hour has no leading zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        chance::FixedSource clock(c.at);
        chance::install(&clock);
        frmFolvarin* w = start();
        // The setting for lower-case tags also applies to the inserted date, down to "am".
        w->setLowerCaseTags(c.lower);
        frmTemplate* doc = documentWith(w, "[]", 1);
        trigger(w, "mnuTimeDate");
        // Removes the clock before the checks and before the local object it points to goes out of
        // scope at the end of the pass.
        chance::install(nullptr);
        EXPECT_EQ(doc->txtInput->bytes(), "[" + QByteArray(c.text) + "]");
        // The caret ends up behind the inserted text: one byte for "[" plus the length of the
        // date.
        EXPECT_EQ(doc->txtInput->caretPos(), 1 + qstrlen(c.text));
    }
}
