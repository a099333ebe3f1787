// The homepage written from filled answers, line by line.
#include <bullets_page.h>
#include <complete_page.h>
#include <email_page.h>
#include <gtest/gtest.h>
#include <interview.h>
#include <links_page.h>
#include <paragraph_page.h>
#include <picture_page.h>
#include <title_page.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "support/tolmund_testing.h"

namespace {

using Lines = QList<QByteArray>;

// Seven comment lines that open the page right after <HTML>. Each is 54 characters wide, which
// WritesEachAnswerSetExactly checks before it uses them.
const Lines kBanner = {
    "<!===================================================>",
    "<!      This page was created by Tolmund             >",
    "<!===================================================>",
    "<! For additional Tolmund information you            >",
    "<! can stop by our homepage which is located         >",
    "<! at: https://example.com/                          >",
    "<!===================================================>",
};

// The head up to and including <BODY>.
Lines Top(const QByteArray& title = "A Tolmund-created Homepage") {
    // Comes to twelve lines: <HTML>, the seven of the banner, and four from <HEAD> to <BODY>. The
    // title goes in exactly as given, with no escaping, because the page is expected to carry it
    // that way.
    Lines l{"<HTML>"};
    l += kBanner;
    l += Lines{"<HEAD>", "<TITLE>" + title + "</TITLE>", "</HEAD>", "<BODY>"};
    return l;
}

// The head of a page whose title page was left alone: both boxes on, no subheading.
Lines DefaultHead() {
    // Adds seven lines to the twelve of Top(), so this head is 19 lines long. The blank entries
    // count: the comparison is made on whole line lists, and a missing empty line fails it.
    return Top() + Lines{"<CENTER>", "",         "<H1>A Tolmund-created Homepage</H1>", "", "",
                         "<HR>",     "</CENTER>"};
}

// Closes each expected page. The leading empty entry is the blank line before the rule, and
// WrittenParagraph in pages_test.cpp relies on that blank line and <HR> to find where a paragraph
// ends.
const Lines kFooter = {
    "",
    "<HR>",
    "This page was created using ",
    "<A HREF=\"https://example.com/\">Tolmund Version 1.1</A><BR>",
    "<I>Written with Tolmund, the homepage interview.</I>",
    "</BODY>",
    "</HTML>",
};

// The fixed block written when m_bIncludeFavorites is set: a blank line, the heading and eight
// links. The suggestion that goes ahead of it is not part of this list, so the case that uses it
// adds those lines itself.
const Lines kFavorites = {
    "",
    "<H3>Tolmund's Favorite Links</H3>",
    "<A HREF=\"https://www.w3.org/\">World Wide Web Consortium</A><BR>",
    "<A HREF=\"https://html.spec.whatwg.org/\">HTML Living Standard</A><BR>",
    "<A HREF=\"https://developer.mozilla.org/\">MDN Web Docs</A><BR>",
    "<A HREF=\"https://www.wikipedia.org/\">Wikipedia</A><BR>",
    "<A HREF=\"https://archive.org/\">Internet Archive</A><BR>",
    "<A HREF=\"https://www.gutenberg.org/\">Project Gutenberg</A><BR>",
    "<A HREF=\"https://www.openstreetmap.org/\">OpenStreetMap</A><BR>",
    "<A HREF=\"https://www.ietf.org/\">Internet Engineering Task Force</A><BR>",
};

// Sets the two flags that the title page has ticked when it is shown. A CInterview whose pages
// were never shown has them off, as the case with both title boxes off proves by changing nothing
// and expecting neither <CENTER> nor <HR>. Cases that skip this helper must therefore expect a
// bare heading.
void DefaultTitlePage(CInterview& iv) {
    iv.m_pTitle->m_bCenterHeadings = true;
    iv.m_pTitle->m_bHorizontalLine = true;
}

// One row of the table: answers edits a fresh interview, and expected is the complete file as
// lines without their CR LF.
struct Case {
    const char* name;
    std::function<void(CInterview&)> answers;
    Lines expected;
};

std::vector<Case> Cases() {
    // Built once and shared by the rows that leave the title alone; rows that change the title or
    // its flags start from Top() instead.
    const Lines head = DefaultHead();
    return {
        {"untouched answers", DefaultTitlePage, head + kFooter},
        {"both title boxes off", [](CInterview&) {},
         Top() + Lines{"", "<H1>A Tolmund-created Homepage</H1>", "", ""} + kFooter},
        {"subheading",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The title has to turn up twice, in <TITLE> and in <H1>. The subheading adds a
             // suggestion, the <H2> line and one more blank line between the heading block and the
             // rule.
             iv.m_pTitle->m_strTitle = QStringLiteral("My Page");
             iv.m_pTitle->m_strSubheading = QStringLiteral("All about me");
         },
         Top("My Page") +
             Lines{"<CENTER>", "", "<H1>My Page</H1>", "", "",
                   "<! ** Suggestion: If you want less emphasis here you can use H3 instead ** >",
                   "<H2>All about me</H2>", "", "<HR>", "</CENTER>"} +
             kFooter},
        {"markup in the title stays as typed",
         [](CInterview& iv) {
             // Only the rule is switched on here, so <HR> is expected without <CENTER> around the
             // headings. That shows the two flags work independently.
             iv.m_pTitle->m_bHorizontalLine = true;
             iv.m_pTitle->m_strTitle = QStringLiteral("Fish & <Chips> \"here\"");
         },
         Top("Fish & <Chips> \"here\"") +
             Lines{"", "<H1>Fish & <Chips> \"here\"</H1>", "", "", "<HR>"} + kFooter},
        {"three-line paragraph",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             iv.m_pParagraph->m_bIncludeParagraph = true;
             // The CR LF pairs inside the text split it into three entries in the expected list,
             // since the file is compared line by line. The <b> tags pass through unescaped, as
             // markup in the title does.
             iv.m_pParagraph->m_strParagraph = QStringLiteral("one\r\ntwo <b>bold</b>\r\nthree");
         },
         head +
             Lines{"", "",
                   "<! ** Suggestion: If you ever need preformatted text use the PRE and /PRE "
                   "tags. ** >",
                   "<P>", "one", "two <b>bold</b>", "three"} +
             kFooter},
        {"included empty paragraph",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The flag alone decides whether the section is written: with no text the suggestion
             // and <P> still appear, followed by one empty line for the empty paragraph.
             iv.m_pParagraph->m_bIncludeParagraph = true;
         },
         head +
             Lines{"", "",
                   "<! ** Suggestion: If you ever need preformatted text use the PRE and /PRE "
                   "tags. ** >",
                   "<P>", ""} +
             kFooter},
        {"paragraph typed but not included",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The reverse of the previous case: text without the flag leaves no trace in the
             // page.
             iv.m_pParagraph->m_strParagraph = QStringLiteral("left out");
         },
         head + kFooter},
        {"list title without items",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // A bullet section depends on having items, so a list title by itself writes nothing,
             // not even its <H3>.
             iv.m_pBullets->m_strListTitle = QStringLiteral("Things");
         },
         head + kFooter},
        {"items without a list title",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // An item with a line break stays one bullet: <LI> goes before its first line only,
             // and the second line follows bare. Without a list title the section starts with one
             // blank line.
             iv.m_pBullets->m_items = {QStringLiteral("first"), QStringLiteral("two\r\nlines")};
         },
         head +
             Lines{"",
                   "<! ** Suggestion: You can add additional bullet items by copying the "
                   "examples. ** >",
                   "<UL>", "<LI>first", "<LI>two", "lines", "</UL>"} +
             kFooter},
        {"items with a list title",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             iv.m_pBullets->m_strListTitle = QStringLiteral("Things");
             // An empty item is kept and gives a bare <LI>. The list title puts <H3> first and
             // brings a second blank line before the suggestion.
             iv.m_pBullets->m_items = {QStringLiteral("a"), QString()};
         },
         head +
             Lines{"<H3>Things</H3>", "", "",
                   "<! ** Suggestion: You can add additional bullet items by copying the "
                   "examples. ** >",
                   "<UL>", "<LI>a", "<LI>", "</UL>"} +
             kFooter},
        {"all four pairs",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             auto& l = *iv.m_pLinks;
             // All four pairs filled: the heading, the suggestion and then the links in the order
             // of their numbers.
             l.m_strLinkTitle1 = "One", l.m_strLinkURL1 = "http://one/";
             l.m_strLinkTitle2 = "Two", l.m_strLinkURL2 = "http://two/";
             l.m_strLinkTitle3 = "Three", l.m_strLinkURL3 = "http://three/";
             l.m_strLinkTitle4 = "Four", l.m_strLinkURL4 = "http://four/";
         },
         head +
             Lines{"", "<H3>Favorite Links</H3>", "",
                   "<! ** Suggestion: Add additional links simply by copying the examples "
                   "below. ** >",
                   "<A HREF=\"http://one/\">One</A><BR>", "<A HREF=\"http://two/\">Two</A><BR>",
                   "<A HREF=\"http://three/\">Three</A><BR>",
                   "<A HREF=\"http://four/\">Four</A><BR>"} +
             kFooter},
        {"only pair 3 complete",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // Pair 3 alone gives its link line and nothing else, neither heading nor blank line.
             // The URL set for pair 4 has no title, so that pair is dropped.
             iv.m_pLinks->m_strLinkTitle3 = "Three";
             iv.m_pLinks->m_strLinkURL3 = "http://three/";
             iv.m_pLinks->m_strLinkURL4 = "http://url-without-title/";
         },
         head + Lines{"<A HREF=\"http://three/\">Three</A><BR>"} + kFooter},
        {"pair 1 without URL",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // A title in pair 1 is enough for the heading, though the pair lacks its URL and so
             // yields no link line.
             iv.m_pLinks->m_strLinkTitle1 = "One";
         },
         head + Lines{"", "<H3>Favorite Links</H3>"} + kFooter},
        {"pair 2 complete gets the heading but no suggestion",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // Among these cases the suggestion appears just where pair 1 is complete. Pair 2
             // brings the heading and its own link, but not the suggestion.
             iv.m_pLinks->m_strLinkTitle2 = "Two";
             iv.m_pLinks->m_strLinkURL2 = "http://two/";
         },
         head + Lines{"", "<H3>Favorite Links</H3>", "<A HREF=\"http://two/\">Two</A><BR>"} +
             kFooter},
        {"favourites without personal links",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The favourites do not depend on the user's own links: the section has its own
             // suggestion and heading, and no Favorite Links heading is expected before it.
             iv.m_pLinks->m_bIncludeFavorites = true;
         },
         head +
             Lines{"", "",
                   "<! ** Suggestion: You can delete this if you no longer want them. ** >"} +
             kFavorites + kFooter},
        {"e-mail box without address",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The e-mail section needs both the flag and an address. This case and the next each
             // leave one out and expect the plain page.
             iv.m_pEmail->m_bIncludeEmail = true;
         },
         head + kFooter},
        {"address without e-mail box",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             iv.m_pEmail->m_strEmail = "me@example.org";
         },
         head + kFooter},
        {"e-mail link",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             iv.m_pEmail->m_bIncludeEmail = true;
             // The mixed case must survive in both the mailto: target and the visible text, so the
             // address may not be folded to lower case on the way.
             iv.m_pEmail->m_strEmail = "Me@Example.org";
         },
         head +
             Lines{"", "<HR>", "",
                   "<! ** Most browsers recognize the mailto: tag. If not, users still see your "
                   "address. ** >",
                   "You can reach me by e-mail at: <a "
                   "href=\"mailto:Me@Example.org\">Me@Example.org</a>"} +
             kFooter},
        {"centred picture",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             iv.m_pPicture->m_bIncludePicture = true;
             // Centring wraps the note and the image together: <CENTER> comes after the first
             // blank line and </CENTER> directly after <IMG>.
             iv.m_pPicture->m_bCenterPicture = true;
             iv.m_pPicture->m_strImage = "me.gif";
         },
         head +
             Lines{"", "<CENTER>", "",
                   "<! ** Note: if you move this file you'll have to move the image file as "
                   "well. ** >",
                   "<IMG SRC=\"me.gif\" alt=\"[IMAGE]\">", "</CENTER>"} +
             kFooter},
        {"picture with an empty name",
         [](CInterview& iv) {
             DefaultTitlePage(iv);
             // The writer does not check the name: with the flag set it writes an <IMG> with an
             // empty SRC. Asking the user about a missing name is the picture page's task, when
             // Next is pressed.
             iv.m_pPicture->m_bIncludePicture = true;
         },
         head +
             Lines{"", "",
                   "<! ** Note: if you move this file you'll have to move the image file as "
                   "well. ** >",
                   "<IMG SRC=\"\" alt=\"[IMAGE]\">"} +
             kFooter},
        {"every section in order",
         [](CInterview& iv) {
             // DefaultTitlePage is not called, so the headings have no <CENTER> and no rule, and
             // the one <HR> before the footer belongs to the e-mail section. The fields are filled
             // in the order in which their sections must appear.
             iv.m_pPicture->m_bIncludePicture = true;
             iv.m_pPicture->m_strImage = "p.gif";
             iv.m_pParagraph->m_bIncludeParagraph = true;
             iv.m_pParagraph->m_strParagraph = "Hi.";
             iv.m_pBullets->m_items = {"b"};
             iv.m_pLinks->m_strLinkTitle1 = "L", iv.m_pLinks->m_strLinkURL1 = "u";
             iv.m_pEmail->m_bIncludeEmail = true;
             iv.m_pEmail->m_strEmail = "e@x";
         },
         Top() +
             Lines{"", "<H1>A Tolmund-created Homepage</H1>", "", "",
                   // picture
                   "", "",
                   "<! ** Note: if you move this file you'll have to move the image file as "
                   "well. ** >",
                   "<IMG SRC=\"p.gif\" alt=\"[IMAGE]\">",
                   // paragraph
                   "", "",
                   "<! ** Suggestion: If you ever need preformatted text use the PRE and /PRE "
                   "tags. ** >",
                   "<P>", "Hi.",
                   // bullets
                   "",
                   "<! ** Suggestion: You can add additional bullet items by copying the "
                   "examples. ** >",
                   "<UL>", "<LI>b", "</UL>",
                   // links
                   "", "<H3>Favorite Links</H3>", "",
                   "<! ** Suggestion: Add additional links simply by copying the examples "
                   "below. ** >",
                   "<A HREF=\"u\">L</A><BR>",
                   // e-mail
                   "", "<HR>", "",
                   "<! ** Most browsers recognize the mailto: tag. If not, users still see your "
                   "address. ** >",
                   "You can reach me by e-mail at: <a href=\"mailto:e@x\">e@x</a>"} +
             kFooter},
    };
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty temporary
// directory, which QTemporaryDir removes at the end. The directory checks further down depend on
// nothing else being in it.
class PageWriter : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Only joins the names; nothing is created, so a test can also name a path that does not
    // exist.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(PageWriter, WritesEachAnswerSetExactly) {
    // Checks the expected data itself first: a banner line mistyped here would otherwise show up
    // as a failure of the writer in each case.
    for (const QByteArray& line : kBanner) ASSERT_EQ(line.size(), 54) << line.constData();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new interview for each row keeps answers from leaking into the next. The file name
        // stays the same, so each page after the first is written over the one before it, and a
        // leftover tail from a longer page would fail the comparison.
        CInterview iv;
        c.answers(iv);
        iv.m_pComplete->m_strFileName = path("home.htm");
        // Nothing is queued, because a successful write must not prompt; the empty shown() list
        // below confirms that.
        ScriptedPrompts script;
        ASSERT_TRUE(iv.WritePage());
        EXPECT_TRUE(script.shown().empty());
        const QByteArray bytes = ReadBytes(path("home.htm"));
        // Checks on the raw bytes that the last line also ends in CR LF, before the content is
        // compared as a list of lines.
        EXPECT_TRUE(bytes.endsWith("</HTML>\r\n"));
        EXPECT_EQ(CrLfLines(bytes), c.expected);
    }
}

TEST_F(PageWriter, UntouchedInterviewGivesTwentySixLines) {
    CInterview iv;
    DefaultTitlePage(iv);
    iv.m_pComplete->m_strFileName = path("home.htm");
    ASSERT_TRUE(iv.WritePage());
    // Twelve lines up to <BODY>, seven for the centred heading block and seven for the footer make
    // 26. The number is written out so that a change made to both the lists above and the writer
    // still gets noticed.
    EXPECT_EQ(CrLfLines(ReadBytes(path("home.htm"))).size(), 26);
}

TEST_F(PageWriter, DeclaresACharsetOnlyWhenThePageLeavesAscii) {
    const QByteArray utf8 =
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">";
    const QByteArray cp1252 =
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">";
    // Each row gives the charset line expected after <HEAD> and a piece of the page as raw bytes,
    // which shows that the content really is in the encoding declared.
    const struct {
        const char* name;
        std::function<void(CInterview&)> answers;
        QByteArray meta;  // empty: no charset line
        QByteArray holds;
    } cases[] = {
        {"ASCII everywhere",
         [](CInterview& iv) {
             iv.m_pTitle->m_strTitle = "Plain & <simple>";
             iv.m_pLinks->m_bIncludeFavorites = true;
         },
         "", "<TITLE>Plain & <simple></TITLE>"},
        {"typed letters are UTF-8",
         [](CInterview& iv) {
             // The two letters are C3 A9 and E2 82 AC in UTF-8, and the same bytes are expected
             // inside <TITLE>.
             iv.m_pTitle->m_strTitle = QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac");
         },
         utf8, "<TITLE>Caf\xc3\xa9 \xe2\x82\xac</TITLE>"},
        {"a non-ASCII letter late in the page",
         [](CInterview& iv) {
             iv.m_pEmail->m_bIncludeEmail = true;
             // The only non-ASCII letter sits in the last section, yet the charset line belongs
             // near the top. The choice therefore has to take in the whole page, not just what
             // comes before the line.
             iv.m_pEmail->m_strEmail = QString::fromUtf8("\xc3\xa5sa@x");
         },
         utf8, "mailto:\xc3\xa5sa@x"},
        {"imported Latin-1 bytes",
         [](CInterview& iv) {
             iv.m_pParagraph->m_bIncludeParagraph = true;
             // Sets up what an import leaves behind: the raw bytes, the text shown for them, and a
             // paragraph equal to that text, meaning nothing was edited. E9 with no continuation
             // byte after it is not valid UTF-8, so windows-1252 is expected and the byte is
             // written as it was.
             iv.m_pParagraph->m_importedBytes = "caf\xe9";
             iv.m_pParagraph->m_strImported = iv.m_pParagraph->m_strParagraph =
                 QString::fromLatin1("caf\xe9");
         },
         cp1252, "<P>\r\ncaf\xe9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInterview iv;
        c.answers(iv);
        iv.m_pComplete->m_strFileName = path("home.htm");
        ASSERT_TRUE(iv.WritePage());
        const QByteArray bytes = ReadBytes(path("home.htm"));
        EXPECT_TRUE(bytes.contains(c.holds));
        const Lines lines = CrLfLines(bytes);
        const qsizetype head = lines.indexOf("<HEAD>");
        ASSERT_GE(head, 0);
        if (c.meta.isEmpty()) {
            EXPECT_FALSE(bytes.contains("<META"));
            EXPECT_TRUE(lines[head + 1].startsWith("<TITLE>"));
        } else {
            // The declaration must stand directly after <HEAD>, ahead of the title, so that a
            // browser knows the charset before it reads the first text that may need it.
            EXPECT_EQ(lines[head + 1], c.meta);
            EXPECT_EQ(bytes.count("<META"), 1);
        }
    }
}

TEST_F(PageWriter, RewritingReplacesTheWholeFile) {
    const QString file = path("home.htm");
    // The old file is far longer than the new page, so a write that did not shorten the file would
    // leave a long run of x behind the page.
    WriteBytes(file, QByteArray(100000, 'x'));
    CInterview iv;
    iv.m_pComplete->m_strFileName = file;
    ASSERT_TRUE(iv.WritePage());
    const QByteArray bytes = ReadBytes(file);
    EXPECT_TRUE(bytes.startsWith("<HTML>\r\n"));
    // Looks for five x in a row instead of a single one, because the page has an x of its own in
    // the example.com address.
    EXPECT_FALSE(bytes.contains('x' + QByteArray("xxxx")));
    // Nothing of the writing is left beside the page.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"home.htm"});
}

TEST_F(PageWriter, FailureWarnsAndReportsFailure) {
    struct Bad {
        const char* name;
        QString file;
    };
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // Two targets that cannot be opened as a file: one lies in directories that do not exist, the
    // other is the directory made just above.
    const Bad bads[] = {{"missing directory", path("no/such/dir/home.htm")},
                        {"a directory", path("sub")}};
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.name);
        CInterview iv;
        iv.m_pComplete->m_strFileName = b.file;
        ScriptedPrompts script;
        // Queues the reply to the one warning expected. No page is open here, so the warning is
        // entry 0 of shown().
        script.message();
        EXPECT_FALSE(iv.WritePage());
        ASSERT_EQ(script.shown().size(), 1u);
        const auto& shown = script.shown()[0];
        EXPECT_EQ(shown.text,
                  "An error was encountered writing to the file specified in the completion "
                  "screen. Please enter another file name as well as check disk space and "
                  "permissions.");
        EXPECT_EQ(shown.title, "Error writing to specified file");
        EXPECT_EQ(shown.icon, prompts::Icon::Exclamation);
        EXPECT_EQ(shown.buttons, prompts::Buttons::Ok);
    }
    // Tests the first part of no/such/dir, which shows that the failed write did not create any of
    // the missing directories.
    EXPECT_FALSE(QFile::exists(path("no")));
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
    // With both failures over, the directory must hold just what the test put there, with no
    // half-written or hidden file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"sub"});
}

}  // namespace
