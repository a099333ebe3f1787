// The whole interview driven page by page through the scripted prompts.
#include <gtest/gtest.h>
#include <interview.h>
#include <resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/tolmund_testing.h"

namespace {

using prompts::Answer;
using Lines = QList<QByteArray>;

// Runs CInterview against a queue of scripted steps and then compares the files it left with the
// expected homepage. A test queues its steps first, because Run works through the dialogs, message
// boxes and file picker before it returns; checks inside a step therefore execute during Run, and
// those on files and on the script's log come after it. The lines here are the page that results
// when no question is answered, which several tests reuse as their baseline.
const Lines kNextOnlyPage = {
    "<HTML>",
    "<!===================================================>",
    "<!      This page was created by Tolmund             >",
    "<!===================================================>",
    "<! For additional Tolmund information you            >",
    "<! can stop by our homepage which is located         >",
    "<! at: https://example.com/                          >",
    "<!===================================================>",
    "<HEAD>",
    "<TITLE>A Tolmund-created Homepage</TITLE>",
    "</HEAD>",
    "<BODY>",
    "<CENTER>",
    "",
    "<H1>A Tolmund-created Homepage</H1>",
    "",
    "",
    "<HR>",
    "</CENTER>",
    "",
    "<HR>",
    "This page was created using ",
    "<A HREF=\"https://example.com/\">Tolmund Version 1.1</A><BR>",
    "<I>Written with Tolmund, the homepage interview.</I>",
    "</BODY>",
    "</HTML>",
};

const char* const kWriteError =
    "An error was encountered writing to the file specified in the completion screen. Please "
    "enter another file name as well as check disk space and permissions.";

// Gives each test an empty folder and a script of its own, plus helpers that queue the common
// steps. Nothing happens when a helper is called; its step waits until Run shows the matching
// dialog.
class Interview : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompts script;
    QString path(const QString& name) const { return dir.filePath(name); }

    // Presses Next (Begin on the opening screen) on the next n pages.
    void Next(int n) {
        // Counts depend on the order of the pages: opening, welcome, title, picture, paragraph,
        // bullets, links, e-mail, completion. From the start, Next(8) therefore stops at the
        // completion page and Next(3) at the picture page.
        for (int i = 0; i < n; ++i) script.dialog(Pressing(IDC_NEXT));
    }
    // On the completion page: types the name and presses Done.
    void Done(const QString& name) {
        // The name is captured by value because the step runs later, inside Run, when this
        // function's parameter is gone.
        script.dialog(Pressing(IDC_DONE, [name](QDialog& d) {
            EXPECT_EQ(d.objectName(), "CCompletePage");
            Retype(d, IDC_COMPLETE_FILENAME, name);
        }));
    }
    void Summary(const QString& file, const QString& picture) {
        // Both texts are copied into the step for the same reason as in Done. The picture text is
        // the path of the picture in use, or "not included".
        script.dialog([file, picture](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Tolmund Summary");
            EXPECT_EQ(Ctl<QLabel>(d, IDC_SUMMARY_FILE)->text(), file);
            EXPECT_EQ(Ctl<QLabel>(d, IDC_SUMMARY_PICTURE)->text(), picture);
            return Press(d, IDOK);
        });
    }
    QStringList Dialogs() const {
        QStringList out;
        // The log also holds prompts that are not dialogs; leaving them out lets a test count
        // pages however many messages came between them.
        for (const auto& s : script.shown())
            if (s.kind == ScriptedPrompts::Kind::Dialog) out << s.text;
        return out;
    }
};

TEST_F(Interview, NextOnlyWritesTheTwentySixLinesAndShowsTheSummary) {
    Next(8);
    Done(path("home.htm"));
    Summary(path("home.htm"), "not included");
    CInterview iv;
    iv.Run();
    EXPECT_EQ(Dialogs(), QStringList({"CSplashPage", "CWelcomePage", "CTitlePage", "CPicturePage",
                                      "CParagraphPage", "CBulletsPage", "CLinksPage", "CEmailPage",
                                      "CCompletePage", "CSummaryDlg"}));
    const QByteArray bytes = ReadBytes(path("home.htm"));
    QByteArray expected;
    // The last line ends in CR LF too, and the comparison is on raw bytes, so a missing final line
    // end or a bare LF fails here.
    for (const QByteArray& l : kNextOnlyPage) expected += l + "\r\n";
    EXPECT_EQ(bytes, expected);
}

// The keyboard alone: Enter on every page, the name typed where the focus is, Enter for Done.
TEST_F(Interview, EnterThroughThePages) {
    const auto enter = [](QDialog& d) {
        // There may be no focus widget until the window is active, so the key press has to wait
        // for that. If there still is none, the dialog itself gets the key and the step ends
        // without using a null pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr) << d.objectName().toStdString();
        QTest::keyClick(focus ? focus : &d, Qt::Key_Return);
        // The key closes the dialog through its own handling, so the step passes on the result the
        // dialog has set.
        return d.result();
    };
    for (int i = 0; i < 8; ++i) script.dialog(enter);
    const QString name = path("home.htm");
    script.dialog([&](QDialog& d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        // Typing goes to whatever has the focus, so the completion page must open with the cursor
        // in the name box for a keyboard user to get through.
        EXPECT_EQ(QApplication::focusWidget(), Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME));
        QTest::keyClicks(QApplication::focusWidget(), name);
        return enter(d);
    });
    script.dialog(enter);
    CInterview iv;
    iv.Run();
    // Eight pages, the completion page and the summary make ten.
    EXPECT_EQ(Dialogs().size(), 10);
    EXPECT_EQ(CrLfLines(ReadBytes(name)), kNextOnlyPage);
}

TEST_F(Interview, PreviousOnTheWelcomePageGoesBackToTheOpeningScreen) {
    script.dialog(Pressing(IDC_NEXT));
    script.dialog(
        Pressing(IDC_PREVIOUS, [](QDialog& d) { EXPECT_EQ(d.objectName(), "CWelcomePage"); }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) { EXPECT_EQ(d.objectName(), "CSplashPage"); }));
    script.dialog(
        Pressing(IDC_NEXT, [](QDialog& d) { EXPECT_EQ(d.objectName(), "CWelcomePage"); }));
    script.dialog(Pressing(IDCANCEL, [](QDialog& d) { EXPECT_EQ(d.objectName(), "CTitlePage"); }));
    CInterview iv;
    iv.Run();
    // Opening, welcome, opening again, welcome again and title: a page that is shown twice counts
    // twice.
    EXPECT_EQ(Dialogs().size(), 5);
}

TEST_F(Interview, CancelOnAnyPageWritesNothing) {
    // Page 0 is the opening screen and page 8 the completion page, so page also tells how many
    // Next presses come before the cancel.
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        // The fixture's script lasts through the whole loop; without clearing it, the dialogs of
        // earlier rounds would spoil the count below.
        script.clear();
        Next(page);
        script.dialog([](QDialog& d) {
            if (d.objectName() == "CCompletePage") {
                // A name is filled in first, so the check covers leaving a page that was ready to
                // be written. Escape is sent to the edit box, which must let it through to the
                // dialog.
                Retype(d, IDC_COMPLETE_FILENAME, "never.htm");
                QTest::keyClick(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME), Qt::Key_Escape);
                return d.result();
            }
            return Press(d, IDCANCEL);
        });
        {
            // The typed name is relative; with the test folder as current directory, a file
            // written by mistake would land where the check for emptiness sees it.
            InDirectory cwd(dir.path());
            CInterview iv;
            iv.Run();
        }
        // With page at 3, three pages are passed and the fourth cancelled, which makes four
        // dialogs and no summary.
        EXPECT_EQ(Dialogs().size(), page + 1);
        EXPECT_TRUE(script.messages().isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

TEST_F(Interview, DoneWithoutNameWarnsAndStays) {
    Next(8);
    script.dialog([](QDialog& d) {
        // A result of 0 means the dialog is still open. Each of these two presses brings up one
        // warning, matching the two messages queued below, and the third press closes the page.
        EXPECT_EQ(Press(d, IDC_DONE), 0);
        EXPECT_EQ(Press(d, IDC_DONE), 0);
        Retype(d, IDC_COMPLETE_FILENAME, "x");
        return Press(d, IDC_DONE);
    });
    script.message().message();
    script.dialog(Pressing(IDOK));
    InDirectory cwd(dir.path());
    CInterview iv;
    iv.Run();
    EXPECT_EQ(script.messages().size(), 2);
    // The name is used as typed, with no extension added.
    EXPECT_TRUE(QFile::exists(path("x")));
}

TEST_F(Interview, WriteFailureReturnsToTheCompletionPage) {
    // The parent folders do not exist, and the interview is not expected to create them, so
    // writing fails.
    const QString bad = path("no/such/dir/home.htm");
    Next(8);
    Done(bad);
    script.message();
    script.dialog(Pressing(IDC_DONE, [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "CCompletePage");
        // The rejected name is still in the box, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME)->text(), bad);
        Retype(d, IDC_COMPLETE_FILENAME, path("good.htm"));
    }));
    Summary(path("good.htm"), "not included");
    CInterview iv;
    iv.Run();
    EXPECT_EQ(script.messages(), QStringList{kWriteError});
    EXPECT_EQ(CrLfLines(ReadBytes(path("good.htm"))), kNextOnlyPage);
}

TEST_F(Interview, WriteFailureThenPreviousAndCancel) {
    Next(8);
    Done(path("no/dir/home.htm"));
    script.message();
    script.dialog(Pressing(IDC_PREVIOUS));
    // Going back works after a failed write just as it does before one, and leads to the e-mail
    // page.
    script.dialog(Pressing(IDCANCEL, [](QDialog& d) { EXPECT_EQ(d.objectName(), "CEmailPage"); }));
    CInterview iv;
    iv.Run();
    // QDir::isEmpty counts folders as well, so this also shows that the failed write did not leave
    // "no" or "no/dir" behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Interview, TitleBoxesAreCheckedAgainOnReturn) {
    Next(2);
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Check(d, IDC_TITLE_HRULE, false);
        Check(d, IDC_TITLE_CENTER, false);
        Retype(d, IDC_TITLE_TITLE, "Kept");
    }));
    script.dialog(Pressing(IDC_PREVIOUS));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        // Both boxes were cleared before leaving the page, yet they return checked, while the
        // title text is kept.
        EXPECT_TRUE(Ctl<QCheckBox>(d, IDC_TITLE_HRULE)->isChecked());
        EXPECT_TRUE(Ctl<QCheckBox>(d, IDC_TITLE_CENTER)->isChecked());
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_TITLE_TITLE)->text(), "Kept");
        Check(d, IDC_TITLE_HRULE, false);
    }));
    Next(5);
    Done(path("home.htm"));
    Summary(path("home.htm"), "not included");
    CInterview iv;
    iv.Run();
    const Lines lines = CrLfLines(ReadBytes(path("home.htm")));
    ASSERT_GE(lines.size(), 18);
    EXPECT_EQ(lines[9], "<TITLE>Kept</TITLE>");
    // Index 12 is the line after <BODY>. Centering is back because its box was checked again and
    // then left alone; the rule was cleared a second time, so the <HR> between the blank lines and
    // </CENTER> is missing.
    EXPECT_EQ(lines.mid(12, 6), Lines({"<CENTER>", "", "<H1>Kept</H1>", "", "", "</CENTER>"}));
}

// Every page answered, then a walk back to the title page and forward again: the answers come
// back on every page and the homepage holds every section.
TEST_F(Interview, AnswersSurviveGoingBackAndForth) {
    QDir(dir.path()).mkdir("Art");
    QDir(dir.path()).mkdir("Web");
    WriteBytes(path("Art/me.gif"), QByteArray(30000, 'g'));
    Next(2);
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) { Retype(d, IDC_TITLE_TITLE, "Home"); }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Press(d, IDC_PICTURE_LOCATE);
        Check(d, IDC_PICTURE_CENTER, true);
    }));
    // The picker opens while the step above presses Locate, so its answer is queued right after
    // that step. The bullet dialog further down, opened by Insert, follows its page in the same
    // way.
    script.openFile(path("Art/me.gif"));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Check(d, IDC_PARAGRAPH_INCLUDE, true);
        Type(Ctl<QPlainTextEdit>(d, IDC_PARAGRAPH_TEXT), "Hello");
    }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Retype(d, IDC_BULLETS_TITLE, "Likes");
        Press(d, IDC_BULLETS_INSERT);
    }));
    script.dialog(
        Pressing(IDOK, [](QDialog& b) { Type(Ctl<QPlainTextEdit>(b, IDC_BULLET_TEXT), "tea"); }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Retype(d, IDC_LINKS_TITLE1, "Mine");
        Retype(d, IDC_LINKS_URL1, "http://mine/");
    }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        Retype(d, IDC_EMAIL_ADDRESS, "me@example.org");
        Check(d, IDC_EMAIL_INCLUDE, true);
    }));
    script.dialog(Pressing(IDC_PREVIOUS,
                           [&](QDialog& d) { Retype(d, IDC_COMPLETE_FILENAME, "dropped.htm"); }));
    // Back: e-mail, links, bullets, paragraph, picture, to the title page.
    script.dialog(Pressing(IDC_PREVIOUS, [](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_EMAIL_ADDRESS)->text(), "me@example.org");
        EXPECT_TRUE(Ctl<QCheckBox>(d, IDC_EMAIL_INCLUDE)->isChecked());
    }));
    script.dialog(Pressing(IDC_PREVIOUS, [](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_LINKS_URL1)->text(), "http://mine/");
    }));
    script.dialog(Pressing(IDC_PREVIOUS, [](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_BULLETS_TITLE)->text(), "Likes");
        EXPECT_EQ(Ctl<QListWidget>(d, IDC_BULLETS_LIST)->count(), 1);
    }));
    script.dialog(Pressing(IDC_PREVIOUS, [](QDialog& d) {
        EXPECT_EQ(Ctl<QPlainTextEdit>(d, IDC_PARAGRAPH_TEXT)->toPlainText(), "Hello");
    }));
    script.dialog(Pressing(IDC_PREVIOUS, [this](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_PICTURE_IMAGE)->text(), path("Art/me.gif"));
        // The test never ticks this box; locating a picture did it.
        EXPECT_TRUE(Ctl<QCheckBox>(d, IDC_PICTURE_INCLUDE)->isChecked());
    }));
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_TITLE_TITLE)->text(), "Home");
    }));
    // Picture, paragraph, bullets, links and e-mail are passed without touching them, so what the
    // homepage holds comes from the answers given the first time.
    Next(5);
    script.dialog(Pressing(IDC_DONE, [this](QDialog& d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME)->text(), "")
            << "the typed name was dropped";
        Retype(d, IDC_COMPLETE_FILENAME, path("Web/home.htm"));
    }));
    script.message(Answer::Yes);  // copy the picture beside the page
    // The picture comes from Art and the page goes to Web, so after the copy the summary names the
    // new file and the page refers to it by its bare name, me.gif.
    Summary(path("Web/home.htm"), path("Web/me.gif"));
    CInterview iv;
    iv.Run();
    EXPECT_EQ(ReadBytes(path("Web/me.gif")), QByteArray(30000, 'g'));
    const Lines lines = CrLfLines(ReadBytes(path("Web/home.htm")));
    for (const char* l :
         {"<TITLE>Home</TITLE>", "<IMG SRC=\"me.gif\" alt=\"[IMAGE]\">", "Hello", "<H3>Likes</H3>",
          "<LI>tea", "<A HREF=\"http://mine/\">Mine</A><BR>",
          "You can reach me by e-mail at: <a href=\"mailto:me@example.org\">me@example.org</a>"})
        EXPECT_TRUE(lines.contains(l)) << l;
}

// Scripted answers that also note which window owned each message.
class OwnerNotingPrompts : public ScriptedPrompts {
  public:
    using ScriptedPrompts::message;
    // Notes the owner, then hands over to the base class so the queued answers are still used. The
    // using declaration above is needed because this override would otherwise hide the overload
    // that queues answers. A control given as parent counts as its page, since window() goes up to
    // the top-level widget.
    prompts::Answer message(QWidget* parent, const QString& text, const QString& title,
                            prompts::Icon icon, prompts::Buttons buttons) override {
        owners << (parent ? parent->window()->objectName() : QStringLiteral("<none>"));
        return ScriptedPrompts::message(parent, text, title, icon, buttons);
    }
    QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override {
        owners << (parent ? parent->window()->objectName() : QStringLiteral("<none>"));
        return ScriptedPrompts::openFileName(parent, title, dir, filter);
    }
    // Messages and file pickers share this list, in the order they were asked.
    QStringList owners;
};

TEST(InterviewMessages, EveryMessageIsOwnedByThePageItConcerns) {
    // Mended: the boxes had no owner, so they could stand apart from the page or behind it.
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkdir("Art");
    d.mkdir("Web");
    d.mkdir("Web/taken.htm");  // a directory where the page should go: the write fails
    d.mkdir("Other");
    WriteBytes(dir.filePath("Art/me.gif"), "GIF89a");
    // This takes the place of the fixture's script, which is why the test does not use the
    // Interview fixture.
    OwnerNotingPrompts script;
    for (int i = 0; i < 3; ++i) script.dialog(Pressing(IDC_NEXT));
    script.dialog([](QDialog& d) {
        Check(d, IDC_PICTURE_INCLUDE, true);
        EXPECT_EQ(Press(d, IDC_NEXT), 0) << "included without a name: the question keeps the page";
        Press(d, IDC_PICTURE_LOCATE);
        return Press(d, IDC_NEXT);
    });
    // The question about the missing name comes first, from the first Next; the picker follows
    // when Locate is pressed.
    script.message(prompts::Answer::No).openFile(dir.filePath("Art/me.gif"));
    for (int i = 0; i < 4; ++i) script.dialog(Pressing(IDC_NEXT));
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(Press(d, IDC_DONE), 0);  // no name yet
        Retype(d, IDC_COMPLETE_FILENAME, dir.filePath("Web/taken.htm"));
        return Press(d, IDC_DONE);
    });
    script.message().message(prompts::Answer::Yes).message();  // no name; copy; write error
    script.dialog(Pressing(IDC_DONE, [&](QDialog& d) {
        Retype(d, IDC_COMPLETE_FILENAME, dir.filePath("Other/home.htm"));
    }));
    script.message(prompts::Answer::Yes);
    script.dialog(Pressing(IDOK));
    CInterview iv;
    iv.Run();
    // Two entries come from the picture page, the question and the picker. Four come from the
    // completion page: the missing name, the copy question, the write error, and the copy question
    // again for the second folder.
    EXPECT_EQ(script.owners, QStringList({"CPicturePage", "CPicturePage", "CCompletePage",
                                          "CCompletePage", "CCompletePage", "CCompletePage"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("Other/home.htm")));
}

TEST_F(Interview, PictureDeclinedIsLeftOut) {
    QDir(dir.path()).mkdir("Art");
    WriteBytes(path("Art/me.gif"), "GIF");
    Next(3);
    script.dialog(Pressing(IDC_NEXT, [](QDialog& d) { Press(d, IDC_PICTURE_LOCATE); }));
    script.openFile(path("Art/me.gif"));
    Next(4);
    Done(path("home.htm"));
    // No leaves the picture out of the page altogether instead of linking to it where it is, so
    // the result equals the page without answers.
    script.message(Answer::No);
    Summary(path("home.htm"), "not included");
    CInterview iv;
    iv.Run();
    EXPECT_EQ(CrLfLines(ReadBytes(path("home.htm"))), kNextOnlyPage);
    EXPECT_FALSE(QFile::exists(path("me.gif")));
}

TEST_F(Interview, DoneAgainAfterAFailedWriteKeepsThePicture) {
    QDir d(dir.path());
    d.mkdir("Art");
    d.mkdir("Web");
    d.mkdir("Web/taken.htm");  // a directory where the page should go: the write fails
    d.mkdir("Other");
    WriteBytes(path("Art/me.gif"), "GIF89a");
    Next(3);
    script.dialog(Pressing(IDC_NEXT, [](QDialog& p) { Press(p, IDC_PICTURE_LOCATE); }));
    script.openFile(path("Art/me.gif"));
    Next(4);
    Done(path("Web/taken.htm"));
    script.message(Answer::Yes).message();  // copy; the write error
    Done(path("Other/home.htm"));
    // The copy question comes again because the new name lies in another folder; the earlier Yes
    // is not carried over.
    script.message(Answer::Yes);
    Summary(path("Other/home.htm"), path("Other/me.gif"));
    CInterview iv;
    iv.Run();
    // Entry 0 is the copy question, so the write error is entry 1.
    EXPECT_EQ(script.messages()[1], kWriteError);
    EXPECT_EQ(ReadBytes(path("Other/me.gif")), "GIF89a");
    EXPECT_TRUE(CrLfLines(ReadBytes(path("Other/home.htm")))
                    .contains("<IMG SRC=\"me.gif\" alt=\"[IMAGE]\">"));
}

}  // namespace
