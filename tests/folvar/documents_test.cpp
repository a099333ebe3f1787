// File commands, the recent-file ring, closing and exit.
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "folvar_fixture.h"

using prompts::Answer;

// A save writes the text followed by "\r\n" even when there is no text, so the new file holds
// exactly two bytes. Once it is written, the chosen path becomes the caption and Tag goes to
// "False", the value that stands for unchanged throughout these tests.
TEST_F(FolvarTest, EmptyDocumentIsSavedAsOneLineEnd) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    script.saveFile(file("empty.htm"));
    trigger(w, "mnuNew");
    trigger(w, "mnuSave");  // untitled: Save As
    EXPECT_EQ(contents(file("empty.htm")), QByteArray("\r\n"));
    frmTemplate* doc = w->activeDocument();
    EXPECT_EQ(doc->caption(), file("empty.htm"));
    EXPECT_EQ(doc->Tag, "False");
}

TEST_F(FolvarTest, OpenAndSaveAddsOneLineEndEachTime) {
    // The explicit length keeps the bytes after the embedded NUL. Without it the QByteArray would
    // end at "c", with 5 bytes instead of 8. The lone "\r", the lone "\n" and "\xff" check that
    // loading neither converts line ends nor decodes characters.
    const QByteArray original("a\rb\nc\0d\xff", 8);
    put(file("page.htm"), original);
    frmFolvarin* w = start();
    QByteArray expected = original;
    // The line end is added without looking at what the text already ends with. The file therefore
    // grows from 8 bytes to 10 in the first round and to 12 in the second, and the second round
    // must load the 10 bytes as they stand.
    for (int round = 0; round < 2; ++round) {
        ScriptedPrompts script;
        script.openFile(file("page.htm"));
        trigger(w, "mnuOpen");
        frmTemplate* doc = w->activeDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->txtInput->bytes(), expected);
        EXPECT_EQ(doc->caption(), file("page.htm"));
        EXPECT_EQ(doc->windowTitle(), file("page.htm"));
        EXPECT_EQ(doc->Tag, "False");
        trigger(w, "mnuSave");
        expected += "\r\n";
        EXPECT_EQ(contents(file("page.htm")), expected);
        // Tag is "False" after the save, so this close asks nothing and the next round reads the
        // file afresh from disk.
        trigger(w, "mnuClose");
    }
}

TEST_F(FolvarTest, OpenOffersTheFilterListWithHtmlChosen) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    script.openFile(QString());  // cancelled
    trigger(w, "mnuOpen");
    // An ASSERT, because the next check indexes the first entry and must not run on an empty list.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text,
              "All Files (*.*) (*);;HTML Files (*.htm);(*.html);(*.shtml) (*.htm *.html "
              "*.shtml);;Text Files (*.txt) (*.txt)");
    EXPECT_EQ(w->openDocumentCount(), 0);
}

TEST_F(FolvarTest, SaveAsAsksBeforeOverwritingFilesOfTwoBytesOrMore) {
    struct Case {
        QByteArray existing;
        // The question depends on the size of the existing file: 0 bytes and 1 byte are
        // overwritten silently, while 2 bytes and 6 bytes ask first.
        bool asks;
    } cases[] = {{"", false}, {"x", false}, {"xy", true}, {"longer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing.constData());
        const QString target = file("target.htm");
        // Written anew for each case, since the case before leaves the 5 bytes "new\r\n" in the
        // target, and these alone would bring up the question.
        put(target, c.existing);
        frmFolvarin* w = start();
        ScriptedPrompts script;
        trigger(w, "mnuNew");
        type(w->activeDocument(), "new");
        if (c.asks) {
            // No shows the dialog again; the second time Yes writes.
            script.saveFile(target).message(Answer::No).saveFile(target).message(Answer::Yes);
        } else {
            script.saveFile(target);
        }
        trigger(w, "mnuSaveAs");
        EXPECT_EQ(contents(target), QByteArray("new\r\n"));
        if (c.asks) {
            // messages() holds the texts of the message boxes, while shown() also counts the file
            // dialogs. With No and then Yes the sequence is file dialog, question, file dialog,
            // question, so the first question is shown()[1] although it is messages()[0].
            ASSERT_EQ(script.messages().size(), 2);
            EXPECT_EQ(script.messages()[0], "Overwrite File?");
            EXPECT_EQ(script.shown()[1].title, "Overwrite");
            EXPECT_EQ(script.shown()[1].icon, prompts::Icon::Question);
            EXPECT_EQ(script.shown()[1].buttons, prompts::Buttons::YesNo);
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
        }
    }
}

TEST_F(FolvarTest, SaveAsCancelledWritesNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    // One cancelled dialog is queued for two Save As commands. The first command has no document
    // and must leave the answer unused, so that it is still there for the second. After the cancel
    // the caption, the changed mark and the recent entries all stay as they were.
    script.saveFile(QString());
    trigger(w, "mnuSaveAs");  // no document: nothing asked
    trigger(w, "mnuNew");
    type(w->activeDocument(), "x");
    trigger(w, "mnuSaveAs");
    EXPECT_EQ(w->activeDocument()->caption(), QString());
    EXPECT_EQ(w->activeDocument()->Tag, "True");
    EXPECT_EQ(w->recentEntry(0), QString());
}

TEST_F(FolvarTest, FifthOpenOverwritesEntryZeroAndDuplicatesStay) {
    frmFolvarin* w = start();
    const QStringList names = {"a.htm", "b.htm", "a.htm", "c.htm", "d.htm"};
    for (const QString& n : names) put(file(n), "x");
    EXPECT_FALSE(action(w, "mnuSep10")->isVisible());
    ScriptedPrompts script;
    // Four opens fill entries 0 to 3 in order and bring the next slot back round to 0. Opening
    // a.htm a second time takes entry 2 as well: an existing path is neither moved nor reused.
    for (int i = 0; i < 4; ++i) {
        script.openFile(file(names[i]));
        trigger(w, "mnuOpen");
    }
    EXPECT_TRUE(action(w, "mnuSep10")->isVisible());
    EXPECT_EQ(w->recentEntry(0), file("a.htm"));
    EXPECT_EQ(w->recentEntry(2), file("a.htm"));
    EXPECT_EQ(w->nextRecentSlot(), 0);
    // The fifth goes to entry 0, through Save As this time.
    script.saveFile(file("e.htm"));
    // e.htm does not exist yet, so no overwrite question comes up. The active document is the last
    // one opened, and its new path replaces a.htm in entry 0, while the copy of a.htm in entry 2
    // is untouched by this.
    trigger(w, "mnuSaveAs");
    EXPECT_EQ(w->recentEntry(0), file("e.htm"));
    EXPECT_EQ(w->recentEntry(1), file("b.htm"));
    EXPECT_EQ(w->nextRecentSlot(), 1);
    EXPECT_TRUE(action(w, "mnuFileArray0")->isVisible());
    EXPECT_EQ(action(w, "mnuFileArray0")->text(), file("e.htm"));
}

// When any entry is filled, the next slot is the one after the last filled entry, wrapping from 3
// to 0, and the stored number is ignored: p0 alone with a stored "3" gives 1. The stored number
// counts just when all entries are empty, and then it must be a number within the ring, otherwise
// the slot is 0. Gaps are not filled first: p2 alone gives 3, not 0.
TEST_F(FolvarTest, RingStartsAfterTheLastFilledEntry) {
    struct Case {
        QStringList entries;
        QString storedNum;
        int theNum;
    } cases[] = {
        {{"", "", "", ""}, "2", 2},       {{"", "", "", ""}, "junk", 0},
        {{"", "", "", ""}, "9", 0},  // out of the ring's range
        {{"p0", "", "", ""}, "3", 1},     {{"p0", "p1", "", ""}, "0", 2},
        {{"p0", "p1", "p2", ""}, "0", 3}, {{"p0", "p1", "p2", "p3"}, "2", 0},
        {{"", "", "p2", ""}, "1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join(',').toStdString() + " / " + c.storedNum.toStdString());
        for (int i = 0; i < 4; ++i)
            store("Menu Array Values", QStringLiteral("MenuArray%1").arg(i), c.entries[i]);
        // The ring is read from the settings at start, so the entries and the number must be
        // stored before start() is called.
        store("Menu Array Values", "TheNum", c.storedNum);
        frmFolvarin* w = start();
        EXPECT_EQ(w->nextRecentSlot(), c.theNum);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(action(w, QStringLiteral("mnuFileArray%1").arg(i).toLatin1())->isVisible(),
                      !c.entries[i].isEmpty());
        // The separator follows entry 0 alone. In the last case p2 is visible in the menu while
        // the separator stays hidden.
        EXPECT_EQ(action(w, "mnuSep10")->isVisible(), !c.entries[0].isEmpty());
    }
}

TEST_F(FolvarTest, FullRingAtExitPutsTheNextPathIntoEntryZero) {
    for (const char* n : {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm", "6.htm"}) put(file(n), "x");
    frmFolvarin* w = start();
    {
        ScriptedPrompts script;
        for (const char* n : {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm", "6.htm"}) {
            script.openFile(file(n));
            trigger(w, "mnuOpen");
        }
    }
    // Six opens use the slots 0, 1, 2, 3, 0, 1. The ring then holds 5.htm, 6.htm, 3.htm, 4.htm,
    // and slot 2 comes next.
    EXPECT_EQ(w->nextRecentSlot(), 2);
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Menu Array Values", "TheNum"), "2");
    EXPECT_EQ(stored("Menu Array Values", "MenuArray0"), file("5.htm"));
    EXPECT_EQ(stored("Menu Array Values", "MenuArray3"), file("4.htm"));

    frmFolvarin* again = start();
    // The stored "2" does not survive the restart, because a full ring starts again at 0. The next
    // open therefore replaces 5.htm in entry 0 and not 3.htm, which has been there longest.
    EXPECT_EQ(again->nextRecentSlot(), 0);
    ScriptedPrompts script;
    script.openFile(file("1.htm"));
    trigger(again, "mnuOpen");
    EXPECT_EQ(again->recentEntry(0), file("1.htm"));
    EXPECT_EQ(again->recentEntry(1), file("6.htm"));
}

TEST_F(FolvarTest, RecentEntryOfDeletedFileOpensEmptyWindowWithItsPath) {
    // The file exists first and is then removed, so the stored entry points to a path that is
    // valid but has nothing behind it. Opening it shows no error.
    put(file("gone.htm"), "old text");
    store("Menu Array Values", "MenuArray0", file("gone.htm"));
    QFile::remove(file("gone.htm"));
    frmFolvarin* w = start();
    trigger(w, "mnuFileArray0");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), file("gone.htm"));
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray());
    EXPECT_EQ(doc->Tag, "False");
    // Entry 0 was filled at start, which already puts the next slot at 1. Opening through the menu
    // entry adds no second copy of the path.
    EXPECT_EQ(w->nextRecentSlot(), 1);  // the ring is not touched
    // A later Save creates the file.
    trigger(w, "mnuSave");
    EXPECT_EQ(contents(file("gone.htm")), QByteArray("\r\n"));
}

TEST_F(FolvarTest, TypingWithoutClickingMarksTheDocumentChanged) {
    // Mended: every change of the text counts, not only a click in it.
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    doc->txtInput->setFocus();
    // Sends real key events to the text widget with no mouse click before them, so the changed
    // mark can come from the text change alone.
    QTest::keyClicks(doc->txtInput, "typed");
    EXPECT_EQ(doc->txtInput->bytes(), QByteArray("typed"));
    EXPECT_EQ(doc->Tag, "True");
    script.message(Answer::No);
    trigger(w, "mnuClose");
    ASSERT_EQ(script.messages(), QStringList{"Do you want to save?"});
    EXPECT_EQ(script.shown()[0].title, "Save Document?");
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Question);
    EXPECT_EQ(w->openDocumentCount(), 0);
}

TEST_F(FolvarTest, ClickInTheTextMarksTheDocumentChanged) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    EXPECT_EQ(doc->Tag, "False");
    // In a Qt scroll area the viewport receives the mouse events, so the click has to be sent
    // there and not to txtInput itself. The text stays empty, which shows that a click marks the
    // document changed without any edit.
    QTest::mouseClick(doc->txtInput->viewport(), Qt::LeftButton);
    EXPECT_EQ(doc->Tag, "True");
}

TEST_F(FolvarTest, CtrlWInTheTextClosesTheDocument) {
    // Mended: the document window's own Close key made Ctrl+W ambiguous, so it did nothing.
    frmFolvarin* w = start();
    // Qt matches shortcuts against the active window. If the key were sent before the window is
    // active, Ctrl+W could do nothing and the test would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    frmTemplate* other = w->activeDocument();
    trigger(w, "mnuNew");
    // A QPointer, because closing may delete the document. It turns null in that case, where a
    // plain pointer would dangle when it is checked below.
    QPointer<frmTemplate> doc = w->activeDocument();
    doc->txtInput->setFocus();
    QTest::keyClick(doc->txtInput, Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->openDocumentCount(), 1);
    // Either outcome is accepted: the window is already deleted, or it is closed and still waiting
    // for its deletion.
    EXPECT_TRUE(!doc || doc->closed());
    EXPECT_EQ(w->documents(), QList<frmTemplate*>{other});
    EXPECT_TRUE(other->txtInput->bytes().isEmpty());
}

TEST_F(FolvarTest, SaveOverAFileChangedElsewhereAsksFirst) {
    // Mended: a save threw away what someone else had written to the file since it was opened.
    const struct {
        const char* button;
        QByteArray page;  // page.htm afterwards
        bool copied;      // the document went to copy.htm
    } cases[] = {
        {"Cancel", "theirs, longer", false},
        {"Save &As", "theirs, longer", true},
        {"&Overwrite", "edited mine\r\n", false},
    };
    // A fixed time far in the past makes the "Now" line of the message predictable. It also
    // differs clearly from the time remembered at opening, which two writes in quick succession
    // might not.
    const QDateTime theirTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QFile::remove(file("copy.htm"));
        put(file("page.htm"), "mine");
        // Taken before the document is opened and the file is rewritten, since this is the time
        // that the message must show as "Then".
        const QString then =
            QFileInfo(file("page.htm")).lastModified().toString("yyyy-MM-dd hh:mm:ss");
        frmFolvarin* w = start();
        ScriptedPrompts script;
        frmTemplate* doc = openThrough(w, script, file("page.htm"));
        type(doc, "edited ");
        doc->Tag = "True";
        put(file("page.htm"), "theirs, longer");
        {
            QFile f(file("page.htm"));
            // setFileTime needs an open file, and ReadWrite opens it without truncating the
            // contents just written. The time is set after put() because writing would renew it,
            // and the block closes the file before the save begins.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(theirTime, QFileDevice::FileModificationTime));
        }
        // This handler runs while the dialog is up, so it can check that the file on disk is still
        // untouched before any button is chosen.
        script.dialog([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            EXPECT_EQ(box.windowTitle(), "File Changed");
            EXPECT_EQ(box.text(),
                      "The file page.htm in " + QDir::toNativeSeparators(dir.path()) +
                          " has been changed by someone else since it was opened here.\n\n"
                          "Then: " +
                          then +
                          "\nNow: 2001-02-03 04:05:06\n\n"
                          "Overwrite it with this document?");
            // Cancel is both the default and the Escape button, so neither Enter nor Escape
            // overwrites the other person's text.
            EXPECT_EQ(box.defaultButton()->text(), "Cancel");
            EXPECT_EQ(box.escapeButton(), box.defaultButton());
            EXPECT_EQ(contents(file("page.htm")), QByteArray("theirs, longer"))
                << "nothing written yet";
            for (QAbstractButton* b : box.buttons())
                if (b->text() == c.button) b->click();
            return box.result();
        });
        // Just the Save As choice leads to a file dialog. copy.htm was removed at the top of the
        // loop, so no overwrite question follows it.
        if (c.copied) script.saveFile(file("copy.htm"));
        trigger(w, "mnuSave");
        EXPECT_TRUE(script.done());
        EXPECT_EQ(contents(file("page.htm")), c.page);
        EXPECT_EQ(QFile::exists(file("copy.htm")), c.copied);
        if (c.copied) {
            EXPECT_EQ(contents(file("copy.htm")), QByteArray("edited mine\r\n"));
        }
        // The document stays changed just when its text went nowhere. Cancel leaves the other text
        // in page.htm and makes no copy, so Tag is "True". Save As wrote copy.htm and Overwrite
        // wrote page.htm, so both give "False".
        EXPECT_EQ(doc->Tag, c.page == "theirs, longer" && !c.copied ? "True" : "False");
        if (QByteArray(c.button) != "Cancel") {
            // The state after the save is the one remembered: the next save asks nothing.
            trigger(w, "mnuSave");
            EXPECT_TRUE(script.done());
        }
        // The Cancel case still has Tag at "True" here. Resetting it keeps a later close of this
        // window from asking whether to save.
        doc->Tag = "False";
    }
}

TEST_F(FolvarTest, CloseWithYesSavesAndCloses) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    type(w->activeDocument(), "keep me");
    // The answers are used in order. The save question comes first, and as the document has no
    // path yet, Yes leads on to Save As.
    script.message(Answer::Yes).saveFile(file("kept.htm"));
    trigger(w, "mnuClose");
    EXPECT_EQ(contents(file("kept.htm")), QByteArray("keep me\r\n"));
    EXPECT_EQ(w->openDocumentCount(), 0);
}

TEST_F(FolvarTest, CloseWithYesWhenTheSaveFailsKeepsTheWindow) {
    // Mended: a save that did not happen no longer closes the window and loses the text.
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    type(w->activeDocument(), "precious");
    script.message(Answer::Yes).saveFile(QString());  // Save As cancelled
    trigger(w, "mnuClose");
    ASSERT_EQ(w->openDocumentCount(), 1);
    EXPECT_EQ(w->activeDocument()->txtInput->bytes(), QByteArray("precious"));

    // An exit stops at the same window.
    script.message(Answer::Yes).saveFile(QString());
    EXPECT_FALSE(exit(w));
    EXPECT_EQ(w->openDocumentCount(), 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FolvarTest, SaveThatCannotWriteSaysSoAndLeavesTheFileWhole) {
    // Mended: a failed save used to say nothing.
    put(file("page.htm"), "on disk");
    frmFolvarin* w = start();
    ScriptedPrompts script;
    frmTemplate* doc = openThrough(w, script, file("page.htm"));
    type(doc, "edited ");
    // The file's directory becomes read-only, so nothing can be written beside or over it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file("page.htm"), QFile::ReadOwner);
    // Tries the permissions out, because a user such as root can write regardless of them.
    // WriteOnly truncates a file that it manages to open, so that branch has to put the contents
    // back as well as the permissions before it skips.
    const bool writable = QFile(file("page.htm")).open(QIODevice::WriteOnly);
    if (writable) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file("page.htm"), QFile::ReadOwner | QFile::WriteOwner);
        put(file("page.htm"), "on disk");
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    script.message();
    trigger(w, "mnuSave");
    // The permissions come back before the first ASSERT, since a failing one leaves the function
    // at once and the directory would remain read-only.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(file("page.htm"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(file("page.htm")))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(script.messages()[0].contains("Permission denied"));
    // Index 1, because opening the document put its file dialog at index 0.
    EXPECT_EQ(script.shown()[1].icon, prompts::Icon::Critical);
    EXPECT_EQ(doc->Tag, "True");
    EXPECT_EQ(contents(file("page.htm")), QByteArray("on disk"));
}

TEST_F(FolvarTest, SaveToAPathThatCannotBeWrittenSaysSo) {
    // Also as root: the path's "directory" is a plain file.
    put(file("plain"), "x");
    // The entry goes in through the settings because no such file can be created or opened. As
    // with a deleted file, the menu entry gives an empty window with that path, and the failure
    // shows up at the save.
    store("Menu Array Values", "MenuArray0", file("plain/page.htm"));
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuFileArray0");
    frmTemplate* doc = w->activeDocument();
    type(doc, "text");
    script.message();
    trigger(w, "mnuSave");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], "The document could not be saved to " + file("plain/page.htm") +
                                        "\r\n\r\nPath not found 76");
    // Index 0 this time: the document came from the recent menu and Save already had a path, so no
    // file dialog was shown before the message.
    EXPECT_EQ(script.shown()[0].title, "The Dunmere Folvarin");
    EXPECT_EQ(doc->Tag, "True");
    EXPECT_EQ(contents(file("plain")), QByteArray("x"));
}

TEST_F(FolvarTest, SaveAsThatCannotWriteKeepsCaptionAndRing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    type(w->activeDocument(), "text");
    // The path is chosen successfully and the write fails afterwards. Caption and ring may change
    // after a successful write and not before, or the window would carry the name of a file that
    // does not exist.
    script.saveFile(file("no/such/dir/page.htm")).message();
    trigger(w, "mnuSaveAs");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("The document could not be saved to " +
                                                file("no/such/dir/page.htm") + "\r\n\r\n"));
    EXPECT_EQ(w->activeDocument()->caption(), QString());
    EXPECT_EQ(w->activeDocument()->Tag, "True");
    EXPECT_EQ(w->recentEntry(0), QString());
    EXPECT_EQ(w->nextRecentSlot(), 0);
}

TEST_F(FolvarTest, CommandsWithoutADocumentDoNothing) {
    frmFolvarin* w = start();
    ScriptedPrompts script;  // anything shown fails
    for (const char* name : {"mnuSave", "mnuSaveAs", "mnuClose", "mnuPrint", "mnuDefault"})
        trigger(w, name);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(FolvarTest, ClosingTheLastWindowDisablesTheBrowserButtons) {
    store("Browser Options", "Web", "/usr/bin/true");
    // Browser and DDE are both set up before the start, so that the missing document is what keeps
    // the buttons disabled.
    store("Use DDE Value", "UseDDE", "yes");
    frmFolvarin* w = start();
    QPushButton* buttons[] = {w->launchButton(), w->reloadButton(), w->updateButton()};
    for (QPushButton* b : buttons) EXPECT_FALSE(b->isEnabled());
    trigger(w, "mnuNew");
    trigger(w, "mnuNew");
    for (QPushButton* b : buttons) EXPECT_TRUE(b->isEnabled());
    // One of the two windows is still open after this, so the buttons must stay enabled. They
    // follow the number of open documents, not each single close.
    trigger(w, "mnuClose");
    for (QPushButton* b : buttons) EXPECT_TRUE(b->isEnabled());
    trigger(w, "mnuClose");
    EXPECT_EQ(w->openDocumentCount(), 0);
    for (QPushButton* b : buttons) EXPECT_FALSE(b->isEnabled());
    trigger(w, "mnuNew");
    for (QPushButton* b : buttons) EXPECT_TRUE(b->isEnabled());
}

TEST_F(FolvarTest, TheLastClosedWindowsStateGoesToTheNextWindow) {
    frmFolvarin* w = start();
    trigger(w, "mnuNew");
    w->activeDocument()->showMaximized();
    trigger(w, "mnuClose");
    // The states used here are "0" for normal, "1" for minimised and "2" for maximised. The
    // closing window puts its state into the settings, and the next new window takes it from
    // there.
    EXPECT_EQ(w->settings().TemplateWindowState, "2");
    trigger(w, "mnuNew");
    EXPECT_TRUE(w->activeDocument()->isMaximized());

    // Closed minimised: the next one opens normal.
    frmTemplate* doc = w->activeDocument();
    doc->showMinimized();
    doc->close();
    QApplication::processEvents();
    EXPECT_EQ(w->settings().TemplateWindowState, "1");
    trigger(w, "mnuNew");
    EXPECT_FALSE(w->activeDocument()->isMinimized());
    EXPECT_FALSE(w->activeDocument()->isMaximized());
    // The window open at exit is in its normal state. Closing it replaces the "1" left by the
    // minimised window, so "0" is what gets stored.
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Window Options", "TemplateWindowState"), "0");
}

TEST_F(FolvarTest, ExitWhileMaximisedKeepsTheStoredGeometry) {
    store("Window Options", "MainFormLeft", "1500");
    store("Window Options", "MainFormTop", "1200");
    store("Window Options", "MainFormWidth", "9000");
    store("Window Options", "MainFormHeight", "6000");
    frmFolvarin* w = start();
    const int dpi = w->logicalDpiX();
    // The settings hold twips, 1440 to the inch. At 96 dpi a width of 9000 becomes 9000 * 96 /
    // 1440 = 600 pixels, and a left edge of 1500 becomes 100.
    EXPECT_EQ(w->width(), 9000 * dpi / 1440);
    EXPECT_EQ(w->pos().x(), 1500 * dpi / 1440);
    w->showMaximized();
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Window Options", "MainWindowState"), "2");
    // A maximised window has the size of the screen. If that were stored, the normal size would be
    // lost, so exit writes the new state and leaves the four geometry values as they were.
    EXPECT_EQ(stored("Window Options", "MainFormLeft"), "1500");
    EXPECT_EQ(stored("Window Options", "MainFormTop"), "1200");
    EXPECT_EQ(stored("Window Options", "MainFormWidth"), "9000");
    EXPECT_EQ(stored("Window Options", "MainFormHeight"), "6000");
    frmFolvarin* again = start();
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
}

TEST_F(FolvarTest, ExitInNormalStateStoresTheGeometryInTwips) {
    frmFolvarin* w = start();
    w->setGeometry(w->geometry());  // settle the window as shown
    w->move(96, 48);
    w->resize(960, 720);
    const int dx = w->logicalDpiX(), dy = w->logicalDpiY();
    // Read back instead of assuming 96, 48, because a window manager may place the window
    // somewhere else.
    const QPoint at = w->pos();
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(stored("Window Options", "MainWindowState"), "0");
    // At 96 dpi a pixel is 15 twips, so 960 pixels are stored as 14400. The next start converts
    // this back to 960, which the size check at the end relies on.
    EXPECT_EQ(stored("Window Options", "MainFormWidth").toInt(), 960 * 1440 / dx);
    EXPECT_EQ(stored("Window Options", "MainFormHeight").toInt(), 720 * 1440 / dy);
    EXPECT_EQ(stored("Window Options", "MainFormLeft").toInt(), at.x() * 1440 / dx);
    frmFolvarin* again = start();
    EXPECT_EQ(again->size(), QSize(960, 720));
}

TEST_F(FolvarTest, EverySettingIsWrittenAtExitUnderItsSectionAndKey) {
    store("Window Options", "TextColor", "255");
    store("Window Options", "TheFontName", "Courier");
    store("Browser Options", "Web", "/opt/browser");
    frmFolvarin* w = start();
    ASSERT_TRUE(exit(w));
    const std::pair<const char*, const char*> expected[] = {
        {"Window Options/TextColor", "255"},         {"Window Options/TheFontSize", "10"},
        {"Window Options/TheFontBold", "False"},     {"Window Options/TheFontName", "Courier"},
        {"Window Options/TemplateWindowState", "0"}, {"Window Options/LowerCheck", "False"},
        {"Window Options/Background", ""},           {"Window Options/MainWindowState", "0"},
        {"Browser Options/Web", "/opt/browser"},     {"Use DDE Value/UseDDE", ""},
        {"Menu Array Values/MenuArray0", ""},        {"Menu Array Values/MenuArray3", ""},
        {"Menu Array Values/TheNum", "0"},
    };
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "The Dunmere Folvarin",
                "The Dunmere Folvarin");
    for (const auto& [key, value] : expected) {
        // contains() is needed next to the value check: a missing key also reads as an empty
        // string, so the entries expected to be empty would pass without ever having been written.
        EXPECT_TRUE(s.contains(key)) << key;
        EXPECT_EQ(s.value(key).toString(), value) << key;
    }
    // These values depend on the screen and its resolution, so the test asks just that something
    // was stored.
    for (const char* key : {"Window Options/MainFormHeight", "Window Options/MainFormWidth",
                            "Window Options/MainFormLeft", "Window Options/MainFormTop"})
        EXPECT_FALSE(s.value(key).toString().isEmpty()) << key;
}

TEST_F(FolvarTest, UnconvertibleSettingsAreSkipped) {
    // One bad value is enough to keep the stored width from being applied, although top, width and
    // height are all valid numbers.
    store("Window Options", "MainFormLeft", "left");
    store("Window Options", "MainFormTop", "100");
    store("Window Options", "MainFormWidth", "9000");
    store("Window Options", "MainFormHeight", "6000");
    store("Window Options", "TextColor", "red");
    // This one does convert to a number but is no usable colour, so the background must stay white
    // just as it would with plain text.
    store("Window Options", "Background", "-5");
    store("Window Options", "TheFontSize", "big");
    store("Window Options", "TheFontBold", "maybe");
    frmFolvarin* w = start();
    // The window stays as centred, not 9000 twips wide.
    EXPECT_NE(w->width(), 9000 * w->logicalDpiX() / 1440);
    trigger(w, "mnuNew");
    frmTemplate* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->formats()->base().color, QColor(Qt::black));
    EXPECT_EQ(doc->formats()->background(), QColor(Qt::white));
    EXPECT_EQ(doc->formats()->base().size, 10);
    EXPECT_FALSE(doc->formats()->base().bold);
}

TEST_F(FolvarTest, ExitAsksForEachChangedWindow) {
    frmFolvarin* w = start();
    ScriptedPrompts script;
    trigger(w, "mnuNew");
    type(w->activeDocument(), "one");
    trigger(w, "mnuNew");
    // The second window stays empty and unchanged. The two queued answers belong to the first and
    // the third window, and a question for this one would make the list of messages too long.
    trigger(w, "mnuNew");
    type(w->activeDocument(), "three");
    script.message(Answer::No).message(Answer::No);
    ASSERT_TRUE(exit(w));
    EXPECT_EQ(script.messages(), QStringList({"Do you want to save?", "Do you want to save?"}));
    EXPECT_EQ(w->openDocumentCount(), 0);
}

TEST_F(FolvarTest, MenusStandInTheirOrder) {
    frmFolvarin* w = start();
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Tags", "&Document", "&Window", "&Help"}));
    EXPECT_EQ(w->windowTitle(), "The Dunmere Folvarin 2.4");
    QStringList file;
    // actions() also returns hidden entries, so the separator and the four recent-file actions are
    // listed here although the ring is empty.
    for (QAction* a : w->fileMenu()->actions())
        file << (a->isSeparator() ? QString("-") : a->objectName());
    EXPECT_EQ(file, QStringList({"mnuNew", "mnuOpen", "-", "mnuSave", "mnuSaveAs", "-", "mnuClose",
                                 "-", "mnuPrint", "-", "mnuExit", "-", "mnuFileArray0",
                                 "mnuFileArray1", "mnuFileArray2", "mnuFileArray3"}));
    EXPECT_EQ(action(w, "mnuNew")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(action(w, "mnuClose")->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(action(w, "mnuFindAgain")->shortcut(), QKeySequence("F3"));
    EXPECT_EQ(action(w, "mnuTile")->shortcut(), QKeySequence("Shift+F4"));
}
