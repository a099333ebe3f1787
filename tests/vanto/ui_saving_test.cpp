/*
 * Checks how pages are saved, closed, kept as revisions and searched, mostly through a real main
 * window. A typical test writes a page into the working directory, loads it into a child window,
 * changes it and saves it, then compares the bytes on disk, the document's saved flag and the
 * contents of the revision directory. Dialogs and messages are answered by a ScriptedPrompts
 * object, whose answers have to be queued before the call that brings up the prompt. A few tests
 * leave the window out and call locationKind, Document or WriteRevision directly. Revisions can
 * still be on their way to disk when a save returns, so counting them waits for the writer first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>

#include "child_form.h"
#include "clock.h"
#include "document.h"
#include "documents.h"
#include "edit_box.h"
#include "notices.h"
#include "revisions.h"
#include "saving.h"
#include "support/savedlg_fixture.h"
#include "support/vanto_fixture.h"
#include "text_files.h"
#include "text_tools.h"

namespace {
QByteArray bytesOf(const QString& path) { return textfiles::readWhole(path).value_or("<none>"); }

// Puts the bytes on disk exactly as given, replacing what was at that path, and then loads them
// the way the program does. The false argument adds no line end, which matters because the tests
// count the line ends that saving adds.
ChildForm* openLocal(VantoFixture& f, const QString& path, const QByteArray& text) {
    EXPECT_TRUE(textfiles::writeWhole(path, text, false));
    ChildForm* w = f.w->documents().createWindow();
    f.w->documents().LoadLocalDocument(path, w);
    return w;
}

// Waits for the background writer before listing the directory, otherwise a revision still being
// written could be missed. The pattern takes only names that begin with a digit, which leaves the
// index file revision.zvn out of the count.
int revisionCount(const WorkingDir& dir) {
    WaitForRevisions();
    return static_cast<int>(QDir(dir.path("revision")).entryList({"[0-9]*"}, QDir::Files).size());
}
}  // namespace

// The kind follows from the location, the remote file name and the list of drives together. A
// drive needs its colon and must be in the list, in either case: c:\web\index.htm is local through
// drive C, while Contact.htm with a file name is remote.
TEST(VantoSaving, LocationKinds) {
    const QStringList drives{"A", "C"};
    struct Case {
        const char* location;
        const char* filename;
        LocationKind kind;
    } cases[] = {
        {"", "", LocationKind::None},
        {"c:\\web\\index.htm", "", LocationKind::Local},
        {"/home/pat/index.htm", "", LocationKind::Local},
        {"Contact.htm", "Contact.htm", LocationKind::Remote},  // first letter C is no drive
        {"C:index.htm", "", LocationKind::Local},
        {"Untitled [From URL] 5", "", LocationKind::None},
        {"Q:\\x.htm", "x.htm", LocationKind::Remote},  // no drive Q here
    };
    for (const auto& c : cases)
        EXPECT_EQ(locationKind(c.location, c.filename, drives), c.kind) << c.location;
}

TEST(VantoSaving, EachLocalSaveAddsOneLineEndAndARevision) {
    VantoFixture f;
    const QString path = f.dir.path("page.htm");
    // The length is given because the text holds a NUL byte; built from the bare literal the array
    // would end after "b". The five bytes also show that neither the lone line feed nor the NUL is
    // altered by a save.
    ChildForm* w = openLocal(f, path, QByteArray("a\nb\0c", 5));
    w->document().markChanged();
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved());
    EXPECT_EQ(bytesOf(path), QByteArray("a\nb\0c\r\n", 7));
    // Nothing was changed since the first save, yet the file is written again and a second
    // revision is made. The line end goes only to the file, not into the text box, so the box
    // still holds 5 bytes and the result is again 7 bytes, not 9.
    f.w->saving().SaveActiveDocument();
    EXPECT_EQ(bytesOf(path), QByteArray("a\nb\0c\r\n", 7));
    EXPECT_EQ(revisionCount(f.dir), 2);
    // Opened again, the line end is part of the text and the next save adds another.
    ASSERT_TRUE(f.w->documents().subWindowOf(w)->close());
    // Loading reads the 7 bytes from disk into the box, so this save writes 7 + 2 = 9.
    ChildForm* again = f.w->documents().createWindow();
    f.w->documents().LoadLocalDocument(path, again);
    f.w->saving().SaveActiveDocument();
    EXPECT_EQ(bytesOf(path), QByteArray("a\nb\0c\r\n\r\n", 9));
}

TEST(VantoSaving, FailedLocalWriteKeepsTheOldFileAndTheDocumentUnsaved) {
    VantoFixture f;
    // A file where a directory should be: every write below it fails.
    const QString blocker = f.dir.path("blocker");
    EXPECT_TRUE(textfiles::writeWhole(blocker, "x", false));
    ChildForm* w = f.w->documents().newDocument();
    w->textbox->insert("text");
    // Giving the new document a local place makes Save go straight to writing; without a place it
    // would ask for one in the save dialog.
    f.w->documents().setLocation(w, blocker + "/page.htm");
    ScriptedPrompts script;
    script.message();
    f.w->saving().SaveActiveDocument();
    ASSERT_EQ(script.shown().size(), 1u);
    // Only the fixed start and the error code label are compared, since the wording between them
    // depends on the system.
    EXPECT_TRUE(script.shown()[0].text.startsWith("There was a problem saving the file.\r\n\r\n"));
    EXPECT_TRUE(script.shown()[0].text.contains("\r\n\r\nError Code: "));
    EXPECT_FALSE(w->document().isSaved());
    EXPECT_EQ(revisionCount(f.dir), 0);
}

TEST(VantoSaving, ARevisionIsWholeWhenTheSaveReturnsAndAbsentWhenItFailed) {
    VantoFixture f;
    // 12 << 20 is 12,582,912 bytes.
    const QByteArray text = QByteArray(12 << 20, 'r');  // large enough to be written alongside
    const QString path = f.dir.path("big.htm");
    ChildForm* w = openLocal(f, path, "old");
    w->textbox->setBytes(text);
    w->document().markChanged();
    f.w->saving().SaveActiveDocument();
    ASSERT_TRUE(w->document().isSaved());
    // Read before any wait for the background writer.
    const QList<QByteArray> index =
        textfiles::readLines(f.dir.path("revision\\revision.zvn")).value();
    ASSERT_EQ(index.size(), 2);
    const QByteArray revision = bytesOf(QString::fromLocal8Bit(index[1]));
    EXPECT_TRUE(revision.endsWith("-------------\r\n" + text + "\r\n"));
    EXPECT_EQ(bytesOf(path), text + "\r\n");

    // A page that cannot be written leaves neither a revision nor its temporary file.
    const QString blocker = f.dir.path("blocker");
    EXPECT_TRUE(textfiles::writeWhole(blocker, "x", false));
    f.w->documents().setLocation(w, blocker + "/page.htm");
    w->document().setFileStamp(std::nullopt);  // a place never read here: nothing to compare with
    w->document().markChanged();
    ScriptedPrompts script;
    script.message();
    f.w->saving().SaveActiveDocument();
    EXPECT_FALSE(w->document().isSaved());
    EXPECT_EQ(revisionCount(f.dir), 1);
    // The two files are the revision of the first save and the index. Hidden files are listed as
    // well, so a temporary file left behind under a dotted name would raise the count to 3.
    EXPECT_EQ(QDir(f.dir.path("revision")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(textfiles::readLines(f.dir.path("revision\\revision.zvn")).value().size(), 2);
}

// Mounts a 64 KB tmpfs to get real write errors from the system. Where mounting is not permitted
// the test is skipped, not failed.
TEST(VantoSaving, FullAndReadOnlyFileSystemsKeepTheOldFile) {
    QTemporaryDir mnt;
    const QString dir = mnt.path();
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", dir}) != 0)
        GTEST_SKIP() << "needs a small file system (mount as root)";
    // The destructor unmounts on every way out, including the early return of a failed ASSERT. It
    // is declared after mnt and so runs before it, which frees the directory before QTemporaryDir
    // tries to remove it.
    struct Unmount {
        QString d;
        ~Unmount() { QProcess::execute("umount", {d}); }
    } unmount{dir};
    const QString path = dir + "/page.htm";
    const QByteArray old = "old page\r\n";
    VantoFixture f;
    ChildForm* w = openLocal(f, path, old);
    // The old page is written before the loop, while there is room and the mount is writable. The
    // full case has to come first, because the remount to read-only is not undone.
    for (const char* mode : {"full", "read-only"}) {
        SCOPED_TRACE(mode);
        if (QByteArray(mode) == "read-only") {
            ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,ro", dir}), 0);
            // A text this short would fit into the 64 KB, so only the read-only mount can make the
            // save fail.
            w->textbox->setBytes("short");
        } else {
            // 200 * 1024 is 204,800 bytes, more than three times the 65,536 the file system holds,
            // so the write breaks off for lack of space. The old page must survive that, so it
            // cannot have been truncated beforehand.
            w->textbox->setBytes(QByteArray(200 * 1024, 'n'));
        }
        w->document().markChanged();
        ScriptedPrompts script;
        script.message();
        f.w->saving().SaveActiveDocument();
        EXPECT_FALSE(w->document().isSaved());
        EXPECT_EQ(bytesOf(path), old);
    }
}

TEST(VantoSaving, EmbeddedMarkSavesTheExpansionWithoutRevision) {
    // The expansion as the interpreter would write it, and one that cannot be written.
    struct Expander : EmbeddedOverlays {
        // Records the target even when the expansion then fails, so the test can tell that the
        // save handed over the document's own path.
        QString expandedTo;
        bool writes = true;
        bool collapse(const QString&, QString*) override { return false; }
        Result<void> expand(const QByteArray&, const QString& target) override {
            expandedTo = target;
            // Failing without a number: the save names the file access error itself.
            if (!writes) return Failure{};
            return textfiles::writeWhole(target, "expanded", true);
        }
    } expander;
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    const QString path = dir.path("e.htm");
    ASSERT_TRUE(textfiles::writeWhole(path, "<VANTO EMBEDDED>$D$", false));
    // The document is given pointers to dir and expander, so both are declared before it and
    // outlive it.
    Document doc({&dir, nullptr, &expander});
    ASSERT_TRUE(doc.open(DocumentLocation::local(path)).ok);
    doc.markChanged();
    EXPECT_TRUE(doc.save().ok);
    EXPECT_EQ(expander.expandedTo, path);
    // The file holds what the expander wrote, including the line end its true argument adds. The
    // save did not write the document's own source over it.
    EXPECT_EQ(bytesOf(path), "expanded\r\n");
    EXPECT_TRUE(doc.isSaved());
    EXPECT_EQ(revisionCount(dir), 0);

    // An expansion that could not be written is no save.
    expander.writes = false;
    doc.markChanged();
    const DocumentResult failed = doc.save();
    EXPECT_FALSE(failed.ok);
    ASSERT_TRUE(failed.error);
    // The expander's Failure has no number, so the 75 must have been filled in by the save.
    EXPECT_EQ(failed.error->number, 75);
    EXPECT_FALSE(doc.isSaved());
}

TEST(VantoSaving, NonEditableCopyIsNotSaved) {
    VantoFixture f;
    const QString path = f.dir.path("p.htm");
    openLocal(f, path, "x");
    ScriptedPrompts script;
    // Two messages are expected in this order: the notice that a copy is opened, because the first
    // window still holds the same path for editing, and then the refusal to save. The refusal is
    // therefore shown()[1].
    script.message().message();
    OpenLocalDocument(f.w->documents(), path);  // shows that it opens a copy
    f.w->saving().SaveActiveDocument();
    EXPECT_EQ(script.shown()[1].text,
              "This document cannot be changed or saved since it was opened as a copy of an "
              "already open and editable document.");
}

TEST(VantoClosing, ChangesNotSavedDialog) {
    VantoFixture f;
    const QString path = f.dir.path("c.htm");
    // Builds a handler for one of the dialog's buttons, found by object name. The click ends the
    // dialog, and the handler passes on the result it left, which decides whether the window may
    // close.
    auto press = [](const char* button) {
        return [button](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Changes Not Saved");
            d.findChild<QPushButton*>(button)->click();
            return d.result();
        };
    };
    ChildForm* w = openLocal(f, path, "abc");
    // The caret is at the start after loading, so the insertion gives "1abc", which is what the
    // Save branch later finds on disk with a line end added.
    w->textbox->insert("1");
    {  // Return keeps the window and stops the exit.
        ScriptedPrompts script;
        script.dialog(press("return"));
        // One unsaved window is enough to stop the whole exit, and it stays open with its change,
        // ready for the next block.
        EXPECT_FALSE(f.w->close());
        EXPECT_EQ(f.w->documents().windows().size(), 1);
    }
    {  // Save writes the file, then the window closes.
        ScriptedPrompts script;
        script.dialog(press("save"));
        EXPECT_TRUE(f.w->documents().subWindowOf(w)->close());
        EXPECT_EQ(bytesOf(path), "1abc\r\n");
    }
    ChildForm* u = f.w->documents().newDocument();
    u->textbox->insert("gone");
    {  // Do not save closes without writing.
        ScriptedPrompts script;
        script.dialog(press("discard"));
        EXPECT_TRUE(f.w->documents().subWindowOf(u)->close());
    }
    EXPECT_TRUE(f.w->documents().windowlist().isEmpty());
}

TEST(VantoClosing, MarkAllAsSavedThenExitAsksNothingMore) {
    VantoFixture f;
    for (int i = 0; i < 3; ++i) f.w->documents().newDocument()->textbox->insert("x");
    ScriptedPrompts script;
    // One Yes covers all three changed documents. Had any stayed unsaved, the close below would
    // bring up another prompt and the count of 1 would not hold.
    script.message(prompts::Answer::Yes);
    f.w->saving().MarkAllAsSaved();
    EXPECT_TRUE(f.w->close());
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST(VantoRevisions, ThreeSavesRestoreWithHeaders) {
    VantoFixture f;
    // Time and random draws are fixed, so all three saves happen at the same instant and the
    // revisions must still get separate names.
    chance::FixedSource fixed(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    chance::install(&fixed);
    const QString path = f.dir.path("r.htm");
    ChildForm* w = openLocal(f, path, "v");
    for (const char* v : {"v1", "v2", "v3"}) {
        w->textbox->setBytes(v);
        f.w->saving().SaveActiveDocument();
    }
    // The source is a local object known to the program by its address, so it is taken out again
    // as soon as the saves are done.
    chance::install(nullptr);
    EXPECT_EQ(revisionCount(f.dir), 3);
    WaitForRevisions();
    auto index = textfiles::readLines(f.dir.path("revision\\revision.zvn")).value();
    // Three revisions at two lines each make 6, with the page's name on the even lines.
    ASSERT_EQ(index.size(), 6);
    EXPECT_TRUE(index[0].startsWith(path.toLocal8Bit() + "  ["));
    EXPECT_TRUE(index[0].endsWith("]"));

    // Restore the second: a new, unsaved, editable document with the four header lines.
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        auto* list = d.findChild<QComboBox*>("list");
        EXPECT_EQ(list->count(), 3);
        list->setCurrentIndex(1);
        d.findChild<QPushButton*>("open")->click();
        return d.result();
    });
    f.w->actions().revisions->trigger();
    ChildForm* restored = f.w->documents().active();
    ASSERT_NE(restored, w);
    EXPECT_FALSE(restored->document().isNonEditable());
    EXPECT_FALSE(restored->document().isSaved());
    EXPECT_TRUE(restored->caption().startsWith("Untitled - Restored " + path + "  ["));
    auto lines = textfiles::splitLines(restored->textbox->bytes());
    // Four header lines and at least one line of text. The third header line is not compared; the
    // saved text starts at index 4.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "BACKUP");
    EXPECT_EQ(lines[1], path.toLocal8Bit());
    EXPECT_EQ(lines[3], "-------------");
    EXPECT_EQ(lines[4], "v2");
    // It has no place yet: saving asks for one.
    const QString target = f.dir.path("restored.htm");
    // The header is part of the restored text, so it is written along with it, and the new file
    // begins with BACKUP too.
    script.dialog([&](QDialog& d) {
        auto& s = static_cast<SaveDocumentDialog&>(d);
        chooseDrive(s, 1);  // C: [Local Drive]
        s.dirlist->setPath(f.dir.path(""));
        s.savefilename->setText("restored.htm");
        s.ok->click();
        return d.result();
    });
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(restored->document().isSaved());
    EXPECT_EQ(restored->caption(), target);
    EXPECT_TRUE(bytesOf(target).startsWith("BACKUP\r\n"));
}

TEST(VantoRevisions, DeleteAllEmptiesTheList) {
    VantoFixture f;
    // The second argument is the text and the third the name shown in the index.
    WriteRevision(f.dir, "a", "A");
    WriteRevision(f.dir, "b", "B");
    ScriptedPrompts script;
    script.dialog([](QDialog& d) {
        d.findChild<QPushButton*>("deleteAll")->click();
        return d.result();
    });
    // The confirmation comes up while the dialog's click is being handled, so this answer has to
    // be queued before the action is triggered.
    script.message(prompts::Answer::Yes);
    f.w->actions().revisions->trigger();
    script.dialog([](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("list")->count(), 0);
        d.findChild<QPushButton*>("open")->click();  // nothing chosen
        // Opening without a choice gives a message but keeps the dialog up, so the handler still
        // has to cancel it to end.
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton*>("cancel")->click();
        return d.result();
    });
    script.message();
    f.w->actions().revisions->trigger();
    EXPECT_EQ(script.messages().last(), "You do not have a version selected.");
    EXPECT_TRUE(QDir(f.dir.path("revision")).isEmpty());
}

TEST(VantoRevisions, NamesNeverRepeat) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    QDir().mkpath(dir.path("revision"));
    // The same instant and the same random draws again and again.
    for (int i = 0; i < 5; ++i) {
        // A new source in each round starts the same time and the same draws over again, so each
        // round begins with the name already taken. A name used twice would overwrite a file and
        // bring the count below 5.
        chance::FixedSource same;
        chance::install(&same);
        WriteRevision(dir, QByteArray::number(i), "t");
    }
    // The last source went out of scope with the loop body, so it must be withdrawn before
    // anything asks for the time again.
    chance::install(nullptr);
    EXPECT_EQ(revisionCount(dir), 5);
}

TEST(VantoRevisions, ARevisionTheIndexCannotNameIsNotKept) {
    QTemporaryDir tmp;
    WorkingDir dir(tmp.path());
    QDir().mkpath(dir.path("revision"));
    // The index cannot be appended to: no revision file is left that it does not name.
    QDir().mkpath(dir.path("revision\\revision.zvn"));
    // A directory now stands where the index file belongs, so the append fails and the revision
    // already prepared has to be removed again.
    WriteRevision(dir, "text", "t");
    EXPECT_EQ(revisionCount(dir), 0);
    QDir(dir.path("revision\\revision.zvn")).removeRecursively();
    // With the directory gone the same call succeeds, so the earlier failure leaves nothing behind
    // that blocks later revisions.
    WriteRevision(dir, "text", "t");
    EXPECT_EQ(revisionCount(dir), 1);
    const QList<QByteArray> index =
        textfiles::readLines(dir.path("revision\\revision.zvn")).value();
    ASSERT_EQ(index.size(), 2);
    EXPECT_TRUE(index[0].startsWith("t  ["));
    EXPECT_EQ(QDir(dir.path("revision")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(VantoTextTools, Find) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    // The matches lie at 0, 7 and 14. The search ignores case and starts one byte after the caret,
    // so from 0 it finds the "ABC" at 7, and from 13 the one at 14.
    w->textbox->setBytes("abc xx ABC yy abc");
    ScriptedPrompts script;
    script.input("abc");
    w->textbox->setCaretPos(0);  // at the start of a match: the next one is found
    f.w->textTools().Find();
    EXPECT_EQ(w->textbox->selectionStart(), 7);
    EXPECT_EQ(w->textbox->selectionLength(), 3);
    EXPECT_EQ(script.shown()[0].title, "Find");
    EXPECT_EQ(script.shown()[0].defaultAnswer, "");
    script.input("abc");
    w->textbox->setCaretPos(13);
    f.w->textTools().Find();
    // The text last searched for is proposed in the next prompt; the first prompt was empty.
    EXPECT_EQ(script.shown()[1].defaultAnswer, "abc");
    EXPECT_EQ(w->textbox->selectionStart(), 14);
    w->textbox->setCaretPos(15);  // no wrap to the start
    script.input("abc").message();
    f.w->textTools().Find();
    EXPECT_EQ(script.messages().last(), "Could not find abc");
}

TEST(VantoTextTools, FindAgainFindsAMatchRightAfterThePreviousOne) {
    struct Case {
        const char* why;
        QByteArray text, needle;
        // After a hit the caret stays at the start of the match, and the next search begins one
        // byte further on. In "aaaa" this gives 1, then 2, and then fails because only one "a" is
        // left from 3. The match at 0 is skipped since the caret begins there.
        QList<qint64> starts;  // where each Find from the caret it left selects; -1 = not found
    };
    const Case cases[] = {
        {"tags in a row", "x<BR><BR>", "<BR>", {1, 5, -1}},
        {"overlapping matches", "aaaa", "aa", {1, 2, -1}},
    };
    for (const Case& c : cases) {
        // A fresh window for each case keeps the caret and the remembered search text of one case
        // out of the next.
        VantoFixture f;
        ChildForm* w = f.w->documents().newDocument();
        w->textbox->setBytes(c.text);
        w->textbox->setCaretPos(0);
        for (qint64 expected : c.starts) {
            ScriptedPrompts script;
            script.input(QString::fromLatin1(c.needle));
            if (expected < 0) script.message();
            f.w->textTools().Find();
            if (expected < 0) {
                EXPECT_EQ(script.messages().value(0),
                          "Could not find " + QString::fromLatin1(c.needle))
                    << c.why;
                continue;
            }
            EXPECT_EQ(w->textbox->selectionStart(), expected) << c.why;
            EXPECT_EQ(w->textbox->selectionLength(), c.needle.size()) << c.why;
            EXPECT_EQ(w->textbox->caretPos(), expected) << c.why;
        }
    }
}

TEST(VantoTextTools, FindFoldsLettersBeyondAscii) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    // The Kelvin sign is three bytes that fold to one letter: the selection is the match.
    w->textbox->setBytes("x caf\xe9 CAF\xc9 caf\xc3\xa9 CAF\xc3\x89 50 \xe2\x84\xaa");
    ScriptedPrompts script;
    // The needle is matched as UTF-8. The words at 2 and 7 end in a single byte E9 or C9 and are
    // passed over, so the first hit is at 12, five bytes long. From 12 the next is the capital
    // form at 18.
    const struct {
        const char* needle;
        qint64 caret, at, length;
    } cases[] = {
        {"caf\xc3\xa9", 0, 12, 5},
        {"caf\xc3\xa9", 12, 18, 5},
        {"\xc3\x89T\xc3\x89", 0, -1, 0},
        {"K", 0, 27, 3},
    };
    for (const auto& c : cases) {
        w->textbox->setCaretPos(c.caret);
        script.input(QString::fromUtf8(c.needle));
        if (c.at < 0) script.message();
        f.w->textTools().Find();
        if (c.at < 0) {
            EXPECT_EQ(script.messages().last(), "Could not find " + QString::fromUtf8(c.needle));
            continue;
        }
        EXPECT_EQ(w->textbox->selectionStart(), c.at) << c.needle;
        EXPECT_EQ(w->textbox->selectionLength(), c.length) << c.needle;
    }
    // Each accented letter takes two bytes, so the first word fills 0 to 4 and the second starts
    // at 6. The caret at 0 skips the first, and the second is found by folding its capitals.
    w->textbox->setBytes("\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89");
    w->textbox->setCaretPos(0);
    script.input(QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    f.w->textTools().Find();
    EXPECT_EQ(w->textbox->selectionStart(), 6);
    EXPECT_EQ(w->textbox->selectionLength(), 5);
}

TEST(VantoTextTools, ReplaceIsExactAndProposesTheReplacementNext) {
    VantoFixture f;
    ChildForm* w = f.w->documents().newDocument();
    ChildForm* other = f.w->documents().newDocument();
    other->textbox->setBytes("abc");
    // The document created last would otherwise be the one worked on; Replace without "inall"
    // changes only the active one.
    f.w->documents().activate(w);
    w->textbox->setBytes("aaaa abc ABC");
    ScriptedPrompts script;
    // Fills in the replace dialog and confirms it. The values are captured by copy because the
    // handler runs later, after fill has returned.
    auto fill = [](const QString& o, const QString& n, bool all) {
        return [=](QDialog& d) {
            d.findChild<QLineEdit*>("theold")->setText(o);
            d.findChild<QLineEdit*>("thenew")->setText(n);
            d.findChild<QCheckBox*>("inall")->setChecked(all);
            d.findChild<QPushButton*>("ok")->click();
            return d.result();
        };
    };
    // "aaaa" becomes "aa" and not "a": matches are taken from left to right without overlap, and
    // the result is not searched again. The second dialog turns only the lower-case "abc" into
    // "x", since Replace, unlike Find, respects case.
    script.dialog(fill("aa", "a", false)).dialog(fill("abc", "x", false));
    f.w->textTools().Replace();
    EXPECT_EQ(w->textbox->bytes(), "aa abc ABC");
    f.w->textTools().Replace();
    EXPECT_EQ(w->textbox->bytes(), "aa x ABC");
    EXPECT_EQ(other->textbox->bytes(), "abc");
    EXPECT_FALSE(w->document().isSaved());
    EXPECT_TRUE(other->document().isSaved());

    script.dialog([](QDialog& d) {
        // The last replacement is offered as the next text to look for.
        EXPECT_EQ(d.findChild<QLineEdit*>("theold")->text(), "x");
        d.findChild<QLineEdit*>("thenew")->setText("");  // an empty replacement is refused
        d.findChild<QPushButton*>("ok")->click();
        EXPECT_TRUE(d.isVisible());
        d.findChild<QLineEdit*>("theold")->setText("zzz");
        d.findChild<QLineEdit*>("thenew")->setText("q");
        d.findChild<QCheckBox*>("inall")->setChecked(true);
        d.findChild<QPushButton*>("ok")->click();
        return d.result();
    });
    f.w->textTools().Replace();
    EXPECT_FALSE(other->document().isSaved());  // marked changed even without a match
    // Find and Replace share the remembered text, so the "q" just used as a replacement is what
    // Find proposes.
    script.input("");
    f.w->textTools().Find();
    EXPECT_EQ(script.shown().back().defaultAnswer, "q");
}

TEST(VantoTextTools, AffixAndAppend) {
    EXPECT_EQ(TextTools::shownClipboard(QString(70, 'a')), QString(70, 'a'));
    // 34 + 3 + 34 = 71 characters, one over the limit of 70. The first and last 34 are kept and
    // the middle gives way to four dots.
    const QString s71 = QString(34, 'a') + "MID" + QString(34, 'b');
    EXPECT_EQ(TextTools::shownClipboard(s71), QString(34, 'a') + "...." + QString(34, 'b'));

    VantoFixture f;
    ChildForm* a = f.w->documents().newDocument();
    ChildForm* b = f.w->documents().newDocument();
    a->textbox->setBytes("A");
    b->textbox->setBytes("B");
    QApplication::clipboard()->setText("<hr>");
    ScriptedPrompts script;
    // One Yes for each of the two calls; each then changes both open documents, not just the
    // active one.
    script.message(prompts::Answer::Yes).message(prompts::Answer::Yes);
    f.w->textTools().AffixToAll();
    f.w->textTools().AppendToAll();
    EXPECT_EQ(a->textbox->bytes(), "<hr>A<hr>");
    EXPECT_EQ(b->textbox->bytes(), "<hr>B<hr>");
    EXPECT_EQ(script.shown()[0].text,
              "This will affix the current text in the clipboard to the beginning of all "
              "currently loaded documents. The current clipboard text is:\r\n\r\n<hr>\r\n\r\nDo "
              "you want to contine?");
    EXPECT_EQ(script.shown()[0].icon, prompts::Icon::Question);
}

TEST(VantoSaving, EmbeddedOverlayRoundTripsThroughTheDisk) {
    VantoFixture f;
    EXPECT_TRUE(textfiles::writeLines(f.dir.path("overlay\\00000000.var"), {"name=Pat"}));
    // The variable must be loaded before the save, because the expansion takes the value "Pat"
    // from it.
    f.w->variables().LoadGlobalVariables(f.dir.path("overlay\\00000000.var"));
    const QString path = f.dir.path("emb.htm");
    ChildForm* w = openLocal(f, path, "<VANTO EMBEDDED>Hi $G$[*name*]!");
    // Opening collapses through the transfer file, which ends the text with a line end.
    EXPECT_EQ(w->textbox->bytes(), "<VANTO EMBEDDED>Hi $G$[*name*]!\r\n");
    // LENGTH="3" is the size of the "Pat" that follows the mark, which lets opening drop exactly
    // the expanded text and put $G$[*name*] back. The line ends add up: one from opening, a second
    // from this save, a third from opening again.
    w->document().markChanged();
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved());
    EXPECT_EQ(bytesOf(path).toStdString(),
              "<VANTO EMBEDDED>Hi <VANTO LENGTH=\"3\" TYPE=\"G$[*name*]\"></VANTO>Pat!\r\n\r\n");
    EXPECT_EQ(revisionCount(f.dir), 0);
    ASSERT_TRUE(f.w->documents().subWindowOf(w)->close());
    ChildForm* again = f.w->documents().createWindow();
    f.w->documents().LoadLocalDocument(path, again);
    EXPECT_EQ(again->textbox->bytes().toStdString(), "<VANTO EMBEDDED>Hi $G$[*name*]!\r\n\r\n\r\n");
    // The text in the box differs from the file by the collapse and the extra line end, yet a page
    // just opened counts as saved.
    EXPECT_TRUE(again->document().isSaved());
}

TEST(VantoSaving, EmbeddedOverlayThatReachesOutAsksFirst) {
    VantoFixture f;
    const QString secret = f.dir.path("secret.txt");
    EXPECT_TRUE(textfiles::writeWhole(secret, "private", false));
    const QString path = f.dir.path("page.htm");
    // This overlay puts the contents of another file into the page, which is why the save has to
    // ask before expanding it.
    const QByteArray source = "<VANTO EMBEDDED>$K$[*" + secret.toLocal8Bit() + "*]";
    ChildForm* w = openLocal(f, path, source);
    ScriptedPrompts script;
    // No stops the whole save: the file keeps its source and the document stays unsaved. The
    // refusal is not remembered, so the next save asks again.
    script.message(prompts::Answer::No);
    w->document().markChanged();
    f.w->saving().SaveActiveDocument();
    EXPECT_FALSE(w->document().isSaved());
    EXPECT_EQ(bytesOf(path), source);
    script.message(prompts::Answer::Yes);
    f.w->saving().SaveActiveDocument();
    EXPECT_TRUE(w->document().isSaved());
    EXPECT_TRUE(bytesOf(path).contains("private"));
    w->document().markChanged();
    // Only the two earlier prompts are counted, so the Yes holds for later saves from this window.
    f.w->saving().SaveActiveDocument();  // asked once per window
    EXPECT_EQ(script.shown().size(), 2u);
}
