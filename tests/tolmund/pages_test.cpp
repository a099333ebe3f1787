// Each page and small dialog on its own: what it shows, what it takes, its buttons and checks.
#include <artwork.h>
#include <bitmap_button.h>
#include <bullet_text_dlg.h>
#include <bullets_page.h>
#include <complete_page.h>
#include <email_page.h>
#include <gtest/gtest.h>
#include <links_page.h>
#include <page_writer.h>
#include <paragraph_page.h>
#include <picture_page.h>
#include <resource.h>
#include <splash_page.h>
#include <title_page.h>
#include <welcome_page.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <memory>

#include "support/tolmund_testing.h"

namespace {

using prompts::Answer;

bool Checked(QDialog& d, int id) { return Ctl<QCheckBox>(d, id)->isChecked(); }
QString Text(QDialog& d, int id) { return Ctl<QLineEdit>(d, id)->text(); }

// Sends the key where a real keyboard would, to the focused control, from which an unhandled key
// travels up to the dialog. When nothing has the focus, the dialog gets it directly.
void KeyToFocus(QDialog& d, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* w = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(w, key, mods);
}

TEST(TitlePage, BothBoxesAreCheckedOnEveryShowing) {
    CTitlePage page;
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select a Title for your WEB page");
        EXPECT_TRUE(Checked(d, IDC_TITLE_HRULE));
        EXPECT_TRUE(Checked(d, IDC_TITLE_CENTER));
        // Clears both boxes so that the second showing can prove they are ticked again even though
        // the stored answers are false.
        Check(d, IDC_TITLE_HRULE, false);
        Check(d, IDC_TITLE_CENTER, false);
        Retype(d, IDC_TITLE_TITLE, "Mine & <yours>");
        Retype(d, IDC_TITLE_SUBHEADING, "sub");
        return Press(d, IDC_NEXT);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_FALSE(page.m_bHorizontalLine);
    EXPECT_FALSE(page.m_bCenterHeadings);
    EXPECT_EQ(page.m_strTitle, "Mine & <yours>");
    EXPECT_EQ(page.m_strSubheading, "sub");

    // The second step is queued only after the first DoModal has returned, and it uses the same
    // page object. The texts must come back from the members, while the two boxes must ignore
    // them.
    script.dialog([&](QDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_TITLE_HRULE));
        EXPECT_TRUE(Checked(d, IDC_TITLE_CENTER));
        EXPECT_EQ(Text(d, IDC_TITLE_TITLE), "Mine & <yours>");
        EXPECT_EQ(Text(d, IDC_TITLE_SUBHEADING), "sub");
        Retype(d, IDC_TITLE_TITLE, "");
        // Previous takes the answers as Next does: the emptied title and the two ticked boxes are
        // in the members afterwards.
        return Press(d, IDC_PREVIOUS);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
    EXPECT_TRUE(page.m_bHorizontalLine);
    EXPECT_TRUE(page.m_bCenterHeadings);
    EXPECT_EQ(page.m_strTitle, "") << "an empty title is allowed";
}

TEST(TitlePage, EnterMeansNext) {
    CTitlePage page;
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        Type(Ctl<QLineEdit>(d, IDC_TITLE_TITLE), "T");
        // Return in the line edit has to reach the default button, so the page closes with
        // ID_PAGE_NEXT and the typed T is taken.
        QTest::keyClick(Ctl<QLineEdit>(d, IDC_TITLE_TITLE), Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_strTitle, "T");
}

// Every page ends with IDCANCEL on Cancel, Escape and the close box, taking nothing.
TEST(AllPages, CancelEscapeAndCloseBoxEndWithCancel) {
    using Make = std::function<std::unique_ptr<CWizardPage>()>;
    // Holds factories and not pages, because each combination of page and way out needs a page
    // that has not been shown before.
    const std::pair<const char*, Make> pages[] = {
        {"splash", [] { return std::make_unique<CSplashPage>(); }},
        {"welcome", [] { return std::make_unique<CWelcomePage>(); }},
        {"title", [] { return std::make_unique<CTitlePage>(); }},
        {"picture", [] { return std::make_unique<CPicturePage>(); }},
        {"paragraph", [] { return std::make_unique<CParagraphPage>(); }},
        {"bullets", [] { return std::make_unique<CBulletsPage>(); }},
        {"links", [] { return std::make_unique<CLinksPage>(); }},
        {"email", [] { return std::make_unique<CEmailPage>(); }},
        {"complete", [] { return std::make_unique<CCompletePage>(); }},
    };
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Cancel button", [](QDialog& d) { Press(d, IDCANCEL); }},
        {"Escape", [](QDialog& d) { KeyToFocus(d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [name, make] : pages) {
        for (const auto& [how, act] : ways) {
            const bool complete = std::string(name) == "complete";
            // The completion page has no Cancel button, so there is nothing to press; Escape and
            // the close box are still tried on it.
            if (complete && std::string(how) == "Cancel button") continue;
            SCOPED_TRACE(std::string(name) + " / " + how);
            auto page = make();
            ScriptedPrompts script;
            script.dialog([&](QDialog& d) {
                // Pages without a line edit, such as the splash page, give null here and are
                // closed without typing. On the others the text is there to show that leaving this
                // way does not take it.
                if (auto* e = d.findChild<QLineEdit*>()) Type(e, "typed");
                act(d);
                // The action must have closed the dialog by itself. Returning d.result() then
                // passes on the result that the action set, not one made up by the test.
                EXPECT_FALSE(d.isVisible());
                return d.result();
            });
            EXPECT_EQ(page->DoModal(), IDCANCEL);
            // The cast gives null for the other pages. The title and completion pages are the two
            // whose members are checked for the typed text.
            if (auto* t = dynamic_cast<CTitlePage*>(page.get())) {
                EXPECT_EQ(t->m_strTitle, "");
            }
            if (auto* c = dynamic_cast<CCompletePage*>(page.get())) {
                EXPECT_EQ(c->m_strFileName, "");
            }
        }
    }
}

TEST(AllPages, FrameButtonsAndPictures) {
    struct Row {
        std::function<std::unique_ptr<CWizardPage>()> make;
        const char* caption;
        QSize picture;
    };
    // The side picture's size on all pages but the splash page. The step below also uses it to
    // recognise the splash page, so giving that page a picture of this size would break the button
    // checks.
    const QSize tall(165, 317);
    const Row rows[] = {
        {[] { return std::make_unique<CSplashPage>(); }, "Tolmund", QSize(360, 300)},
        {[] { return std::make_unique<CWelcomePage>(); }, "Welcome", tall},
        {[] { return std::make_unique<CTitlePage>(); }, "Select a Title for your WEB page", tall},
        {[] { return std::make_unique<CPicturePage>(); },
         "Select a picture to include on your page", tall},
        {[] { return std::make_unique<CParagraphPage>(); }, "Add some text to your WEB page", tall},
        {[] { return std::make_unique<CBulletsPage>(); }, "Add a bullet list to your homepage",
         tall},
        {[] { return std::make_unique<CLinksPage>(); },
         "Add links to your favorite locations on the WEB", tall},
        {[] { return std::make_unique<CEmailPage>(); },
         "Provide users with a way to send you e-mail", tall},
        {[] { return std::make_unique<CCompletePage>(); }, "Interview complete", tall},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        auto page = r.make();
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), r.caption);
            auto* picture = Ctl<CBitmapButton>(d, IDC_PAGE_PICTURE);
            EXPECT_EQ(picture->upBitmap().size(), r.picture);
            // The button's text is the base name of its artwork, and adding U gives the name of
            // the unpressed picture. The drawing must get by with 16 colours or fewer.
            EXPECT_LE(LoadBitmap(picture->text() + "U").colorCount(), 16);
            auto* next = Ctl<QPushButton>(d, IDC_NEXT);
            const bool splash = r.picture != tall;
            const bool complete = std::string(r.caption) == "Interview complete";
            EXPECT_EQ(next->text(), splash ? "&Begin >" : "&Next >");
            // On the completion page Next is present but disabled, and Done is the default button
            // in its place, so Enter finishes the interview there.
            EXPECT_EQ(next->isDefault(), !complete);
            EXPECT_EQ(next->isEnabled(), !complete);
            // Uses findChild directly because the button may rightly be absent: Previous is
            // missing on the splash page, Cancel on the completion page.
            EXPECT_EQ(d.findChild<QPushButton*>(ControlName(IDC_PREVIOUS)) != nullptr, !splash);
            EXPECT_EQ(d.findChild<QPushButton*>(ControlName(IDCANCEL)) != nullptr, !complete);
            if (complete) {
                EXPECT_EQ(Ctl<QPushButton>(d, IDC_DONE)->text(), "Done");
                EXPECT_TRUE(Ctl<QPushButton>(d, IDC_DONE)->isDefault());
            }
            QTest::mouseClick(picture, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << "the picture does nothing";
            // Closes through done() instead of a button, as no single button is present on each
            // page in a state to end it with this result.
            d.done(IDCANCEL);
            return d.result();
        });
        page->DoModal();
    }
}

TEST(AllPages, EveryPageHasTheSameSizeAndItsControlsFit) {
    // Mended: each page grew to what its controls asked, so the window jumped from page to page.
    const std::function<std::unique_ptr<CWizardPage>()> makers[] = {
        [] { return std::make_unique<CSplashPage>(); },
        [] { return std::make_unique<CWelcomePage>(); },
        [] { return std::make_unique<CTitlePage>(); },
        [] { return std::make_unique<CPicturePage>(); },
        [] { return std::make_unique<CParagraphPage>(); },
        [] { return std::make_unique<CBulletsPage>(); },
        [] { return std::make_unique<CLinksPage>(); },
        [] { return std::make_unique<CEmailPage>(); },
        [] { return std::make_unique<CCompletePage>(); },
    };
    // Collects each size as text such as 640x480. Equal sizes fall together in the set, so one
    // entry at the end means that all nine pages agree, and the texts themselves serve as the
    // failure message.
    QSet<QString> sizes;
    for (const auto& make : makers) {
        auto page = make();
        ScriptedPrompts script;
        script.dialog([&](QDialog& d) {
            // Lets pending layout and resize events run first, since the size read right after
            // showing might not be the final one.
            QApplication::processEvents();
            SCOPED_TRACE(d.objectName().toStdString());
            const QSize size = d.size();
            sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // The layout's minimum is what the controls ask for. It must fit inside the common
            // size, or the shared size would have been bought by squeezing controls.
            const QSize needed = d.layout()->minimumSize();
            EXPECT_LE(needed.width(), size.width());
            EXPECT_LE(needed.height(), size.height());
            d.done(IDCANCEL);
            return d.result();
        });
        page->DoModal();
    }
    EXPECT_EQ(sizes.size(), 1) << sizes.values().join(' ').toStdString();
}

TEST(SplashAndWelcome, BeginAndPrevious) {
    CSplashPage splash;
    CWelcomePage welcome;
    ScriptedPrompts script;
    // The steps are used up in the order they were queued: the splash page takes the first, and
    // the two showings of the welcome page take the second and third.
    script.dialog(Pressing(IDC_NEXT)).dialog(Pressing(IDC_PREVIOUS)).dialog(Pressing(IDC_NEXT));
    EXPECT_EQ(splash.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(welcome.DoModal(), ID_PAGE_PREVIOUS);
    EXPECT_EQ(welcome.DoModal(), ID_PAGE_NEXT);
}

class PicturePage : public ::testing::Test {
  protected:
    CPicturePage page;
    ScriptedPrompts script;
};

TEST_F(PicturePage, IncludeBoxEnablesNameAndLocate) {
    script.dialog([&](QDialog& d) {
        auto* image = Ctl<QLineEdit>(d, IDC_PICTURE_IMAGE);
        auto* locate = Ctl<QPushButton>(d, IDC_PICTURE_LOCATE);
        EXPECT_FALSE(Checked(d, IDC_PICTURE_INCLUDE));
        // The box is unticked at this point, yet both controls are enabled. Their state follows
        // clicks on the box, not its value when the page opens, so it takes a tick and an untick
        // to disable them.
        EXPECT_TRUE(image->isEnabled()) << "opening leaves the enabled state alone";
        EXPECT_TRUE(locate->isEnabled());
        Check(d, IDC_PICTURE_INCLUDE, true);
        EXPECT_TRUE(image->isEnabled());
        EXPECT_TRUE(page.m_bIncludePicture) << "clicking takes the answers";
        Check(d, IDC_PICTURE_INCLUDE, false);
        EXPECT_FALSE(image->isEnabled());
        EXPECT_FALSE(locate->isEnabled());
        // The centring box is not tied to the include box and stays usable when the other two
        // controls are disabled.
        EXPECT_TRUE(Ctl<QCheckBox>(d, IDC_PICTURE_CENTER)->isEnabled());
        return Press(d, IDC_NEXT);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_FALSE(page.m_bIncludePicture);
}

TEST_F(PicturePage, LocateFillsTheNameAndChecksTheBox) {
    script.dialog([&](QDialog& d) {
        // Ticked before Locate is pressed so that the member can show whether pressing it stored
        // the answers, even when the chooser is then cancelled.
        Check(d, IDC_PICTURE_CENTER, true);
        Press(d, IDC_PICTURE_LOCATE);
        EXPECT_TRUE(page.m_bCenterPicture) << "Locate takes the answers first";
        EXPECT_EQ(Text(d, IDC_PICTURE_IMAGE), "") << "a cancelled chooser changes nothing";
        EXPECT_FALSE(Checked(d, IDC_PICTURE_INCLUDE));
        Press(d, IDC_PICTURE_LOCATE);
        EXPECT_EQ(Text(d, IDC_PICTURE_IMAGE), "/pics/me.gif");
        EXPECT_TRUE(Checked(d, IDC_PICTURE_INCLUDE));
        return Press(d, IDC_NEXT);
    });
    // The replies match the two presses of Locate above: the first is the cancelled chooser, the
    // second picks a file.
    script.openFile("").openFile("/pics/me.gif");
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_strImage, "/pics/me.gif");
    EXPECT_TRUE(page.m_bIncludePicture);
    EXPECT_TRUE(page.m_bCenterPicture);
    // shown() lists the page itself along with the prompts, in order of appearance. Entry 0 is the
    // page and entry 1 the first chooser, and the size is asserted so that the index is valid.
    ASSERT_GE(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].text, "GIF images (*.GIF)") << "the chooser's filter";
}

TEST_F(PicturePage, IncludedWithoutNameAsksOnNext) {
    const QString question =
        "You marked the checkbox indicating your desire to have a picture included but haven't "
        "entered anything in the name field. Do you want to continue anyway?";
    script.dialog([&](QDialog& d) {
        Check(d, IDC_PICTURE_INCLUDE, true);
        // Press gives 0 while the dialog is still open, which is how a refused Next shows itself.
        EXPECT_EQ(Press(d, IDC_NEXT), 0);
        EXPECT_TRUE(d.isVisible()) << "No keeps the page";
        EXPECT_EQ(Press(d, IDC_NEXT), 0);
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the page";
        return Press(d, IDC_NEXT);
    });
    // One reply for each of the three presses of Next, in order. Only Yes lets the page close; No
    // and Cancel both lead back to it.
    script.message(Answer::No).message(Answer::Cancel).message(Answer::Yes);
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(script.messages(), QStringList({question, question, question}));
    const auto& shown = script.shown()[1];
    EXPECT_EQ(shown.title, "Expected entry for image file name not found");
    EXPECT_EQ(shown.icon, prompts::Icon::Question);
    EXPECT_EQ(shown.buttons, prompts::Buttons::YesNoCancel);

    // Empties the record so that the message check below covers the second showing alone. The page
    // still has the box ticked and no name, so the silence comes from Previous and not from a
    // corrected answer.
    script.clear();
    script.dialog(Pressing(IDC_PREVIOUS));
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS) << "Previous asks nothing";
    EXPECT_TRUE(script.messages().isEmpty());
}

class ParagraphPage : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    CParagraphPage page;
    ScriptedPrompts script;
    QPlainTextEdit* Box(QDialog& d) { return Ctl<QPlainTextEdit>(d, IDC_PARAGRAPH_TEXT); }
    // Shows the page, imports a file holding bytes, runs edit on the page and presses Next.
    void ImportInto(CParagraphPage& p, const QByteArray& bytes,
                    std::function<void(QDialog&)> edit = {}) {
        // The file has to exist before the page asks for it. The step may capture edit and the
        // other locals by reference because DoModal, further down, runs it before this helper
        // returns.
        WriteBytes(dir.filePath("in.txt"), bytes);
        script.dialog([&](QDialog& d) {
            Press(d, IDC_PARAGRAPH_IMPORT);
            // The edit happens after the import and before Next, so the page must reconcile the
            // changed box with the bytes it read.
            if (edit) edit(d);
            return Press(d, IDC_NEXT);
        });
        script.openFile(dir.filePath("in.txt"));
        EXPECT_EQ(p.DoModal(), ID_PAGE_NEXT);
    }
};

TEST_F(ParagraphPage, TypedLinesAreKeptWithCrLf) {
    script.dialog([&](QDialog& d) {
        Check(d, IDC_PARAGRAPH_INCLUDE, true);
        Type(Box(d), "one");
        // The box keeps a line end as a single character internally, so the CR LF in the stored
        // paragraph comes from the page when it takes the answers.
        QTest::keyClick(Box(d), Qt::Key_Return);
        QTest::keyClicks(Box(d), "two");
        EXPECT_TRUE(d.isVisible()) << "Enter starts a new line in the box";
        return Press(d, IDC_NEXT);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_TRUE(page.m_bIncludeParagraph);
    EXPECT_EQ(page.m_strParagraph, "one\r\ntwo");
}

TEST_F(ParagraphPage, ImportTakesTheFirst32768Bytes) {
    QByteArray big;
    while (big.size() < 40000) big += "A line of imported text.\r\n";
    // The line is 26 bytes long, so the loop ends at 1539 lines, or 40014 bytes, and this cuts the
    // text to 40000. The first 32768 bytes are 1260 whole lines and then 8 bytes, which means the
    // import has to stop inside a line, after "A line o".
    big.truncate(40000);
    WriteBytes(dir.filePath("big.txt"), big);
    script.dialog([&](QDialog& d) {
        Type(Box(d), "typed first");
        Press(d, IDC_PARAGRAPH_IMPORT);
        // Importing ticks the box by itself and replaces what was typed; it does not add to it.
        EXPECT_TRUE(Checked(d, IDC_PARAGRAPH_INCLUDE));
        EXPECT_FALSE(Box(d)->toPlainText().contains("typed first"));
        return Press(d, IDC_NEXT);
    });
    script.openFile(dir.filePath("big.txt"));
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(script.shown()[1].text, "Text Files (*.TXT)");
    EXPECT_TRUE(page.m_bIncludeParagraph);
    // Both sides are plain ASCII, so toLatin1 loses nothing and the byte limit can be checked as a
    // text length.
    EXPECT_EQ(page.m_strParagraph.toLatin1(), big.left(32768));
}

TEST_F(ParagraphPage, ImportedLineEndsSurviveAnUntouchedBox) {
    // Lines typed into the box are stored with CR LF. These must keep their bare LF, including the
    // one at the end, because the user left the imported text alone.
    WriteBytes(dir.filePath("lf.txt"), "unix\nlines\n");
    script.dialog([&](QDialog& d) {
        Press(d, IDC_PARAGRAPH_IMPORT);
        return Press(d, IDC_NEXT);
    });
    script.openFile(dir.filePath("lf.txt"));
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_strParagraph, "unix\nlines\n");
}

// Builds the page in memory from the answers, without an interview or a file. The other sections
// have default answers, so the paragraph is the one part that varies.
QByteArray WrittenPage(const ParagraphAnswers& paragraph) {
    const TitleAnswers title;
    const PictureAnswers picture;
    const BulletAnswers bullets;
    const LinkAnswers links;
    const EmailAnswers email;
    return CPageWriter({title, picture, paragraph, bullets, links, email}).Page();
}

// The paragraph as the page writer puts it after "<P>".
QByteArray WrittenParagraph(const ParagraphAnswers& paragraph) {
    const QByteArray page = WrittenPage(paragraph);
    // The search includes the CR LF after the tag; those five bytes are what start skips below to
    // reach the paragraph's first byte.
    const qsizetype from = page.indexOf("<P>\r\n");
    if (from < 0) return "<no paragraph>";
    const qsizetype start = from + 5;
    // The paragraph ends at its own CR LF, followed by the footer's blank line and rule. A test
    // paragraph that holds this same sequence would come back cut short.
    return page.mid(start, page.indexOf("\r\n\r\n<HR>", start) - start);
}

TEST_F(ParagraphPage, ImportedBytesReachThePageUnchanged) {
    QByteArray cut = "a";
    // One byte and 20000 letters of two bytes make 40001. The single a puts the letters out of
    // step with the even limit: 32768 bytes hold the a, 16383 whole letters and the first byte of
    // the next. That half letter at the cut must not turn the declared charset from utf-8 to
    // windows-1252.
    for (int i = 0; i < 20000; ++i) cut += "\xc3\xa9";
    // The bytes must arrive unchanged in each row; what differs is the charset declared for them.
    // One invalid sequence is enough for windows-1252. The second row mixes real UTF-8 letters
    // with bytes that UTF-8 never uses, an encoded surrogate and an overlong form.
    const struct {
        const char* name;
        QByteArray file;
        QByteArray written;  // what the page holds after the import
        QByteArray charset;  // the one the page declares
    } cases[] = {
        {"Latin-1 letters", "caf\xe9 cr\xe8me\r\nna\xefve", "caf\xe9 cr\xe8me\r\nna\xefve",
         "windows-1252"},
        {"invalid bytes among UTF-8", "\xc3\xa9t\xc3\xa9 \xff\xfe \xed\xa0\x80 \xc0\xaf",
         "\xc3\xa9t\xc3\xa9 \xff\xfe \xed\xa0\x80 \xc0\xaf", "windows-1252"},
        {"valid UTF-8", "\xe2\x82\xac and \xf0\x9f\x98\x80", "\xe2\x82\xac and \xf0\x9f\x98\x80",
         "utf-8"},
        {"the limit cuts a letter", cut, cut.left(32768), "utf-8"},
        {"a cut letter in a Latin-1 text", "caf\xe9 " + cut, ("caf\xe9 " + cut).left(32768),
         "windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each row, since an earlier import kept in the fixture's page could hide a
        // fault in the next one.
        CParagraphPage fresh;
        ImportInto(fresh, c.file);
        const QByteArray written = WrittenParagraph(fresh);
        // Compared whole but reported by size: the long case would flood the log.
        EXPECT_EQ(written.size(), c.written.size());
        EXPECT_TRUE(written == c.written) << written.left(40).toHex(' ').constData();
        // Ties the META line to its neighbours, so a declaration placed after the title or written
        // twice in a row would not match.
        EXPECT_TRUE(
            WrittenPage(fresh).contains("<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" "
                                        "CONTENT=\"text/html; charset=" +
                                        c.charset + "\">\r\n<TITLE>"));
    }
}

TEST_F(ParagraphPage, AnEditKeepsTheImportedBytesItDidNotTouch) {
    const struct {
        const char* name;
        QByteArray file;
        // A line end counts as one position here, whether the file had CR LF or LF. In the first
        // two rows the end of "end" is therefore 8: four letters, one line end and three letters.
        int at;  // where the user types, as a position in the box
        QByteArray written;
    } cases[] = {
        {"CR LF lines", "caf\xe9\r\nend \xff", 8, "caf\xe9\r\nending \xc3\xa9 \xff"},
        {"LF lines keep their LF", "caf\xe9\nend\n\xff\n", 8, "caf\xe9\nending \xc3\xa9\n\xff\n"},
        {"typed at the very start", "\xe9t\xe9", 0, "ing \xc3\xa9\xe9t\xe9"},
        {"typed at the very end", "\xe9t\xe9", 3, "\xe9t\xe9ing \xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CParagraphPage fresh;
        ImportInto(fresh, c.file, [&](QDialog& d) {
            QPlainTextEdit* box = Box(d);
            box->setFocus();
            // textCursor() returns a copy, so moving it has no effect until it is handed back with
            // setTextCursor.
            QTextCursor at = box->textCursor();
            at.setPosition(c.at);
            box->setTextCursor(at);
            // Typing "ing " after "end" and then inserting the letter gives "ending é". The new
            // letter is written as UTF-8, C3 A9, while the E9 and FF from the file stay single
            // bytes around it.
            QTest::keyClicks(box, "ing ");
            box->insertPlainText(
                QString::fromUtf8("\xc3\xa9"));  // the test keyboard types ASCII only
        });
        EXPECT_EQ(WrittenParagraph(fresh), c.written);
    }
}

TEST_F(ParagraphPage, EmptyFileOrCancelledChooserChangesNothing) {
    WriteBytes(dir.filePath("empty.txt"), "");
    script.dialog([&](QDialog& d) {
        Type(Box(d), "mine");
        // Three presses for three replies: an empty file, a cancelled chooser and a file that was
        // never written. None of them may touch the typed text or tick the box.
        Press(d, IDC_PARAGRAPH_IMPORT);
        Press(d, IDC_PARAGRAPH_IMPORT);
        Press(d, IDC_PARAGRAPH_IMPORT);
        EXPECT_EQ(Box(d)->toPlainText(), "mine");
        EXPECT_FALSE(Checked(d, IDC_PARAGRAPH_INCLUDE));
        EXPECT_EQ(page.m_strParagraph, "") << "Import takes no answers";
        // Leaving by Previous is what takes the answers, so the typed text is in the member
        // afterwards although the three imports stored nothing.
        return Press(d, IDC_PREVIOUS);
    });
    script.openFile(dir.filePath("empty.txt")).openFile("").openFile(dir.filePath("missing.txt"));
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
    EXPECT_EQ(page.m_strParagraph, "mine");
    EXPECT_FALSE(page.m_bIncludeParagraph);
}

// The bullet list, driven through its buttons and the bullet text dialog.
class BulletsPage : public ::testing::Test {
  protected:
    CBulletsPage page;
    ScriptedPrompts script;

    static QListWidget* List(QDialog& d) { return Ctl<QListWidget>(d, IDC_BULLETS_LIST); }
    // Reads the list box and not page.m_items, which is empty for as long as the page is open.
    static QStringList Shown(QDialog& d) {
        QStringList out;
        for (int i = 0; i < List(d)->count(); ++i) out << List(d)->item(i)->text();
        return out;
    }
    // Gives -1 when nothing is selected. It asks for selected items and not the current row,
    // because an item can be current in a Qt list without being selected.
    static int Selected(QDialog& d) {
        auto items = List(d)->selectedItems();
        return items.isEmpty() ? -1 : List(d)->row(items.first());
    }
    static void Select(QDialog& d, int row) {
        QListWidget* list = List(d);
        // Mouse events for a list's items go to its viewport, and visualItemRect is in viewport
        // coordinates too, so the click lands in the middle of the wanted row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(Selected(d), row);
    }
    // Inserts an item by typing it into the bullet text dialog and pressing OK.
    void Insert(QDialog& d, const QString& text) {
        // Runs while the page is already open: the step waits in the queue until the Insert button
        // opens the second dialog. Capturing d by reference is fine because that dialog has closed
        // again before this helper returns.
        script.dialog([text, &d](QDialog& b) {
            EXPECT_EQ(b.windowTitle(), "Enter bullet text");
            EXPECT_EQ(b.parentWidget(), &d) << "owned by the page";
            // For an empty item the box is not touched at all: OK is enabled at first, but it is
            // disabled once text has been typed and removed.
            if (!text.isEmpty()) Type(Ctl<QPlainTextEdit>(b, IDC_BULLET_TEXT), text);
            return Press(b, IDOK);
        });
        Press(d, IDC_BULLETS_INSERT);
    }
};

TEST_F(BulletsPage, InsertPlacesTheNewItem) {
    script.dialog([&](QDialog& d) {
        Insert(d, "first");
        EXPECT_EQ(Shown(d), QStringList{"first"});
        EXPECT_EQ(Selected(d), -1) << "the new item is not selected";
        Insert(d, "last");
        EXPECT_EQ(Shown(d), QStringList({"first", "last"})) << "no selection: at the end";
        Select(d, 0);
        Insert(d, "second");
        EXPECT_EQ(Shown(d), QStringList({"first", "second", "last"}));
        // The selection stays on "first" after the insert. That is why the empty item that follows
        // lands at position 1 again and pushes "second" down to 2.
        EXPECT_EQ(Selected(d), 0);
        Insert(d, "");
        EXPECT_EQ(Shown(d), QStringList({"first", "", "second", "last"}));
        // Cancelling the text dialog must drop what was typed, so the list still has its four
        // items.
        script.dialog([](QDialog& b) {
            Type(Ctl<QPlainTextEdit>(b, IDC_BULLET_TEXT), "dropped");
            return Press(b, IDCANCEL);
        });
        Press(d, IDC_BULLETS_INSERT);
        EXPECT_EQ(List(d)->count(), 4);
        return Press(d, IDC_NEXT);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_items, QStringList({"first", "", "second", "last"}));
}

TEST_F(BulletsPage, DeleteUpAndDown) {
    // Filled before the page opens. The items move into the list box on opening and come back to
    // this member when the page closes.
    page.m_items = {"a", "b", "c"};
    script.dialog([&](QDialog& d) {
        EXPECT_TRUE(page.m_items.isEmpty()) << "the list box holds the items while open";
        Press(d, IDC_BULLETS_DELETE);
        Press(d, IDC_BULLETS_UP);
        Press(d, IDC_BULLETS_DOWN);
        EXPECT_EQ(Shown(d), QStringList({"a", "b", "c"})) << "nothing without a selection";
        Select(d, 0);
        // The selected item is already the first, so Up leaves the order as it is.
        Press(d, IDC_BULLETS_UP);
        EXPECT_EQ(Shown(d), QStringList({"a", "b", "c"}));
        // The selection travels with the item. Pressing Down repeatedly takes a from row 0 to 1
        // and then 2, and Up brings it back to 1, without selecting it anew.
        Press(d, IDC_BULLETS_DOWN);
        EXPECT_EQ(Shown(d), QStringList({"b", "a", "c"}));
        EXPECT_EQ(Selected(d), 1);
        Press(d, IDC_BULLETS_DOWN);
        EXPECT_EQ(Shown(d), QStringList({"b", "c", "a"}));
        Press(d, IDC_BULLETS_DOWN);
        EXPECT_EQ(Shown(d), QStringList({"b", "c", "a"})) << "DOWN on the last does nothing";
        EXPECT_EQ(Selected(d), 2);
        Press(d, IDC_BULLETS_UP);
        EXPECT_EQ(Shown(d), QStringList({"b", "a", "c"}));
        EXPECT_EQ(Selected(d), 1);
        // Row 1 holds a at this point, so b and c remain. No neighbour is selected in its place,
        // and the second Delete therefore finds nothing to remove.
        Press(d, IDC_BULLETS_DELETE);
        EXPECT_EQ(Shown(d), QStringList({"b", "c"}));
        Press(d, IDC_BULLETS_DELETE);
        EXPECT_EQ(Shown(d), QStringList({"b", "c"})) << "the selection went with the item";
        return Press(d, IDC_PREVIOUS);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
    EXPECT_EQ(page.m_items, QStringList({"b", "c"}));
}

TEST_F(BulletsPage, ItemsAndTitleComeBackAndMultiLineItemsStayWhole) {
    page.m_items = {"one", "two\r\nlines"};
    script.dialog([&](QDialog& d) {
        // The line break in the second item is shown as a space, for display only. The stored item
        // must keep its CR LF, as the checks after each showing confirm.
        EXPECT_EQ(Shown(d), QStringList({"one", "two lines"})) << "one entry per item";
        EXPECT_EQ(d.focusWidget(), Ctl<QLineEdit>(d, IDC_BULLETS_TITLE));
        Retype(d, IDC_BULLETS_TITLE, "My list");
        return Press(d, IDC_NEXT);
    });
    // Queued along with the first step but used by the second DoModal, so this showing starts from
    // what the first one stored.
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(Text(d, IDC_BULLETS_TITLE), "My list");
        EXPECT_EQ(Shown(d), QStringList({"one", "two lines"}));
        Select(d, 1);
        // Moving must carry the whole item, hidden line break included, and not rebuild it from
        // the text on display.
        Press(d, IDC_BULLETS_UP);
        return Press(d, IDC_NEXT);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_items, QStringList({"one", "two\r\nlines"}));
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_items, QStringList({"two\r\nlines", "one"}));
    EXPECT_EQ(page.m_strListTitle, "My list");
}

TEST_F(BulletsPage, ArrowPicturesHavePressedForms) {
    script.dialog([&](QDialog& d) {
        for (int id : {IDC_BULLETS_UP, IDC_BULLETS_DOWN}) {
            auto* b = Ctl<CBitmapButton>(d, id);
            EXPECT_EQ(b->upBitmap().size(), QSize(26, 23));
            EXPECT_EQ(b->downBitmap().size(), QSize(26, 23));
            // Compares the pixels, because two pictures of equal size could still be the same
            // drawing and the button would then show no change when pressed.
            EXPECT_NE(b->upBitmap().toImage(), b->downBitmap().toImage());
        }
        return Press(d, IDC_NEXT);
    });
    page.DoModal();
}

TEST(BulletTextDlg, OkIsEnabledAtFirstAndFollowsTheText) {
    ScriptedPrompts script;
    {
        // Each block uses a new dialog, since the enabled state of OK depends on whether the text
        // has changed since opening. Here nothing is typed, and an empty text is accepted.
        CBulletTextDlg dlg;
        script.dialog([](QDialog& d) {
            EXPECT_TRUE(Ctl<QPushButton>(d, IDOK)->isEnabled());
            return Press(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strText, "");
    }
    {
        CBulletTextDlg dlg;
        script.dialog([](QDialog& d) {
            auto* edit = Ctl<QPlainTextEdit>(d, IDC_BULLET_TEXT);
            auto* ok = Ctl<QPushButton>(d, IDOK);
            Type(edit, "a");
            EXPECT_TRUE(ok->isEnabled());
            // Removing the only letter brings the box back to empty, but this time through a
            // change of text, and that disables OK.
            QTest::keyClick(edit, Qt::Key_Backspace);
            EXPECT_FALSE(ok->isEnabled());
            // This Return must not close the dialog and must not leave a line break either: the
            // final text starts with x, with nothing before it.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << "Enter does nothing while OK is disabled";
            QTest::keyClicks(edit, "x");
            // Ctrl+Return is the way to break a line here, because plain Return presses OK. The
            // break is stored as CR LF, as in the paragraph box.
            QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(edit, "y");
            QTest::keyClick(edit, Qt::Key_Return);
            return d.result();
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strText, "x\r\ny");
    }
    {
        CBulletTextDlg dlg;
        script.dialog([](QDialog& d) {
            Type(Ctl<QPlainTextEdit>(d, IDC_BULLET_TEXT), "no");
            return Press(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    }
}

TEST(EmailPage, SamplesShowsTheTipsAndChangesNothing) {
    CEmailPage page;
    ScriptedPrompts script;
    script.dialog([&](QDialog& d) {
        // Typed before Samples is pressed, to show two things: the button does not store the
        // address, and the text is still in the box when the tips have closed.
        Type(Ctl<QLineEdit>(d, IDC_EMAIL_ADDRESS), "me@example.org");
        Press(d, IDC_EMAIL_SAMPLES);
        EXPECT_EQ(page.m_strEmail, "");
        EXPECT_EQ(Text(d, IDC_EMAIL_ADDRESS), "me@example.org");
        Check(d, IDC_EMAIL_INCLUDE, true);
        return Press(d, IDC_NEXT);
    });
    // The page's step comes first in the queue and this one second, because the tips open from
    // within the page.
    script.dialog([](QDialog& tips) {
        EXPECT_EQ(tips.windowTitle(), "E-Mail Address Tips");
        EXPECT_EQ(tips.parentWidget() ? tips.parentWidget()->objectName() : QString(), "CEmailPage")
            << "owned by the page";
        QStringList groups;
        for (auto* g : tips.findChildren<QGroupBox*>()) groups << g->title();
        EXPECT_EQ(groups, QStringList({"CompuServe", "MCI Mail", "Prodigy"}));
        // The icon labels are found by object names made of "icon" and the resource number. A
        // picture that failed to load would leave a null pixmap.
        for (int icon : {IDI_COMPUSERVE, IDI_MCIMAIL, IDI_PRODIGY})
            EXPECT_FALSE(
                tips.findChild<QLabel*>(QStringLiteral("icon%1").arg(icon))->pixmap().isNull());
        return Press(tips, IDOK);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_NEXT);
    EXPECT_EQ(page.m_strEmail, "me@example.org");
    EXPECT_TRUE(page.m_bIncludeEmail);
}

class CompletePage : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    CCompletePage page;
    ScriptedPrompts script;
};

TEST_F(CompletePage, DoneWithoutNameWarnsAndStays) {
    script.dialog([&](QDialog& d) {
        // The name is still empty, so Done shows the warning and returns to the open page, which
        // gives 0.
        EXPECT_EQ(Press(d, IDC_DONE), 0);
        EXPECT_TRUE(d.isVisible());
        Type(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME), "home.htm");
        QTest::keyClick(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME), Qt::Key_Return);
        return d.result();
    });
    script.message();
    EXPECT_EQ(page.DoModal(), ID_PAGE_DONE) << "Enter means Done";
    EXPECT_EQ(page.m_strFileName, "home.htm");
    ASSERT_EQ(script.messages().size(), 1);
    // Entry 0 is the page itself, so the warning is entry 1.
    const auto& shown = script.shown()[1];
    EXPECT_EQ(shown.text,
              "You need to enter a valid file name into which your new WEB page HTML codes will "
              "be written. Use the \"select\" button to locate an appropriate name.");
    EXPECT_EQ(shown.title, "An entry is required for the file name field.");
    EXPECT_EQ(shown.icon, prompts::Icon::Exclamation);
}

TEST_F(CompletePage, PreviousDropsATypedName) {
    page.m_strFileName = "old.htm";
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(Text(d, IDC_COMPLETE_FILENAME), "old.htm");
        Retype(d, IDC_COMPLETE_FILENAME, "new.htm");
        // Previous does not store the typed name on this page, unlike the title, paragraph and
        // bullet pages, which take their answers on Previous too.
        return Press(d, IDC_PREVIOUS);
    });
    script.dialog([&](QDialog& d) {
        EXPECT_EQ(Text(d, IDC_COMPLETE_FILENAME), "old.htm");
        return Press(d, IDC_PREVIOUS);
    });
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
    EXPECT_EQ(page.m_strFileName, "old.htm");
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
}

TEST_F(CompletePage, SelectChoosesAName) {
    const QString existing = dir.filePath("there.htm");
    // Given known content so that the end of the first showing can prove that choosing a file, and
    // even declining to replace it, writes nothing.
    WriteBytes(existing, "old");
    script.dialog([&](QDialog& d) {
        Type(Ctl<QLineEdit>(d, IDC_COMPLETE_FILENAME), "typed.htm");
        Press(d, IDC_COMPLETE_SELECT);
        EXPECT_EQ(Text(d, IDC_COMPLETE_FILENAME), "typed.htm") << "a cancelled chooser";
        EXPECT_EQ(page.m_strFileName, "") << "Select takes no answers";
        // One press covers the whole exchange: an existing file is chosen, the confirmation is
        // refused, the chooser opens again and a new name is accepted.
        Press(d, IDC_COMPLETE_SELECT);
        EXPECT_EQ(Text(d, IDC_COMPLETE_FILENAME), dir.filePath("new.htm"));
        return Press(d, IDC_PREVIOUS);
    });
    script.saveFile("");
    // An existing file is confirmed first; No goes back to the chooser.
    script.saveFile(existing).message(Answer::No).saveFile(dir.filePath("new.htm"));
    EXPECT_EQ(page.DoModal(), ID_PAGE_PREVIOUS);
    // The name survives Previous because Select has stored it already; a name merely typed would
    // be lost, as PreviousDropsATypedName shows.
    EXPECT_EQ(page.m_strFileName, dir.filePath("new.htm")) << "Select stores the name";
    EXPECT_EQ(script.shown()[1].text, "HTML Files (*.HTM)");
    EXPECT_EQ(script.shown()[1].defaultAnswer, "homepage.htm");
    // In order of appearance, 0 is the page, 1 the cancelled chooser, 2 the chooser that returned
    // the existing file, 3 the confirmation and 4 the reopened chooser. The last one starts from
    // the name just refused, whereas the first offered homepage.htm.
    EXPECT_EQ(script.shown()[4].defaultAnswer, existing);
    EXPECT_EQ(ReadBytes(existing), "old");

    // Clears the record and goes on with the same page, which holds the name new.htm. Agreeing to
    // replace the existing file must put that name in its place, and Done then closes the page
    // without a further prompt.
    script.clear();
    script.dialog([&](QDialog& d) {
        Press(d, IDC_COMPLETE_SELECT);
        return Press(d, IDC_DONE);
    });
    script.saveFile(existing).message(Answer::Yes);
    EXPECT_EQ(page.DoModal(), ID_PAGE_DONE);
    EXPECT_EQ(page.m_strFileName, existing);
}

}  // namespace
