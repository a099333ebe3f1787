// Documents that carry their overlay: the saved markup, opening them again, and the law that
// collapsing a saved expansion gives back the document, whatever the prompts answered.
#include <QFileInfo>
#include <QLocale>

#include "embedded_markup.h"
#include "embedded_overlay.h"
#include "support/overlay_testing.h"

using namespace overlaytest;

namespace {

// Builds the element that precedes a directive's result in a saved document. LENGTH counts the
// bytes of the result that follows the closing tag, and TYPE is the directive without its leading
// $, which collapsing puts back. The type goes in as given, so a caller whose directive holds
// quotes must pass it already escaped.
QByteArray markup(qsizetype n, const QByteArray& type) {
    return "<VANTO LENGTH=\"" + QByteArray::number(n) + "\" TYPE=\"" + type + "\"></VANTO>";
}

class OverlayEmbeddedTest : public OverlayFixture {
  protected:
    OverlayContext context() { return OverlayContext{host, vars, dir, limits}; }
    // Takes a document through both files: the expansion goes to page.htm, and collapsing that
    // file writes the transfer file. Each write ends the text with one more line break, so callers
    // expect the document plus two. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value, and the fallback text makes a missing file show up in the caller's
    // comparison.
    QByteArray saveAndReopen(const QByteArray& document) {
        host.activeText = document;
        OverlayContext ctx = context();
        const QString saved = path(QStringLiteral("page.htm"));
        EXPECT_TRUE(ExpandEmbeddedOverlay(ctx, saved));
        EXPECT_TRUE(CollapseEmbeddedOverlay(dir, saved));
        return textfiles::readWhole(dir.transferFile()).value_or("<no transfer file>");
    }
};

// The second argument of run asks for the embedded form; the text needs no mark for that, as the
// second check shows. Its directive names a variable that was not written, so the element stands
// with length 0 and no text after it.
TEST_F(OverlayEmbeddedTest, ResultMarkup) {
    writeVariables("name=Pat\r\n");
    ScriptedPrompts none;
    EXPECT_EQ(run("<VANTO EMBEDDED>Hello $G$[*name*]!", true).text,
              "<VANTO EMBEDDED>Hello " + markup(3, "G$[*name*]") + "Pat!");
    // Quotes in a directive cannot end the TYPE text early.
    EXPECT_EQ(run("$G$[*say \"hi\" &amp;*]", true).text,
              markup(0, "G$[*say &quot;hi&quot; &amp;*]"));
}

// A quote becomes &quot;, and an ampersand gets an extra amp; only where it starts something that
// would unescape to a quote: &quot; itself, or &amp; repeated before quot;. So &quot; is stored as
// &amp;quot;, while the &amp; of a web address stays readable.
TEST(OverlayTypeEscape, OnlyWhatCouldReadAsAQuoteIsEscaped) {
    struct Case {
        const char* why;
        QByteArray type;
        QByteArray escaped;
    };
    // In the last row the ampersand is followed by amp; and then a real quote, not by quot;, so
    // only the quote changes. Unescaping must then leave that &amp; alone and turn just the &quot;
    // after it back.
    const Case cases[] = {
        {"plain text", "G$[*name*]", "G$[*name*]"},
        {"a URL keeps its &amp;", "U$[*x.test/?a=1&amp;b=2*]", "U$[*x.test/?a=1&amp;b=2*]"},
        {"a bare & stays", "S$[*a & b*]", "S$[*a & b*]"},
        {"quotes", "S$[*say \"hi\"*]", "S$[*say &quot;hi&quot;*]"},
        {"a literal &quot;", "S$[*&quot;*]", "S$[*&amp;quot;*]"},
        {"a literal &amp;quot;", "S$[*&amp;quot;*]", "S$[*&amp;amp;quot;*]"},
        {"& at the end", "S$[*&", "S$[*&"},
        {"&amp; before a quote", "&amp;\"", "&amp;&quot;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(embedded::escapeType(c.type), c.escaped) << c.why;
        // Each row is also read backwards, since collapsing rebuilds the user's directive from
        // this text and any loss would alter the document.
        EXPECT_EQ(embedded::unescapeType(c.escaped), c.type) << c.why;
    }
    // Markup written by hand or by older saves with neither sequence reads as it stands.
    EXPECT_EQ(embedded::collapse(markup(1, "U$[*x.test/?a=1&amp;b=2*]") + "x"),
              "$U$[*x.test/?a=1&amp;b=2*]");
}

TEST_F(OverlayEmbeddedTest, MarkAndDateSavedAndReopened) {
    // The expected date is built with the system locale, so the test holds whatever the short
    // format looks like. It is converted to local bytes first because date.size() must be the byte
    // count that goes into LENGTH.
    const QByteArray date =
        QLocale::system().toString(QDate(2000, 1, 2), QLocale::ShortFormat).toLocal8Bit();
    host.activeText = "<VANTO EMBEDDED>$D$";
    OverlayContext ctx = context();
    ScriptedPrompts none;
    ASSERT_TRUE(ExpandEmbeddedOverlay(ctx, path(QStringLiteral("d.htm"))));
    // The mark at the start has no LENGTH, so it stays as ordinary text both here and after
    // collapsing. The line break at the end comes from the save and lies outside the counted
    // region.
    EXPECT_EQ(textfiles::readWhole(path(QStringLiteral("d.htm"))).value_or(""),
              "<VANTO EMBEDDED>" + markup(date.size(), "D$") + date + "\r\n");
    ASSERT_TRUE(CollapseEmbeddedOverlay(dir, path(QStringLiteral("d.htm"))));
    // Two line breaks are expected: the first was saved with the page and is kept as text, the
    // second is added when the transfer file is written.
    EXPECT_EQ(textfiles::readWhole(dir.transferFile()).value_or(""), "<VANTO EMBEDDED>$D$\r\n\r\n");
}

// Collapsing skips as many bytes as LENGTH says, so a misread digit would swallow text or leave
// some behind. The values are 1, 10, 100, 1000 and 10000 bytes long to cover each digit count.
TEST_F(OverlayEmbeddedTest, LengthsOfOneToFiveDigits) {
    writeVariables("a=1\r\nb=" + QByteArray(10, 'b') + "\r\nc=" + QByteArray(100, 'c') +
                   "\r\nd=" + QByteArray(1000, 'd') + "\r\ne=" + QByteArray(10000, 'e') + "\r\n");
    ScriptedPrompts none;
    // Some directives touch and others have a character between them. Where they touch, the next
    // element begins on the very byte where the previous result ends, so a length wrong by one
    // would spoil the following element too.
    const QByteArray doc = "<VANTO EMBEDDED>$G$[*a*]$G$[*b*]|$G$[*c*]$G$[*d*]$G$[*e*].";
    const QByteArray saved = run(doc, true).text;
    // The quotes on both sides belong to the search text; without them, the 1 would also be found
    // in 10 or 100.
    for (const char* n : {"\"1\"", "\"10\"", "\"100\"", "\"1000\"", "\"10000\""})
        EXPECT_TRUE(saved.contains(QByteArray("LENGTH=") + n)) << n;
    // The same document is checked in memory first and then through the files, which tells a fault
    // in collapsing from one in reading or writing.
    EXPECT_EQ(embedded::collapse(saved), doc);
    EXPECT_EQ(saveAndReopen(doc), doc + "\r\n\r\n");
}

// A lone $, a stray *] and a closing tag without its opening one are plain text to the collapse.
// The one line break added at the end comes from writing the transfer file.
TEST_F(OverlayEmbeddedTest, MarkWithoutMarkupOpensUnchanged) {
    writeFile(QStringLiteral("plain.htm"), "<VANTO EMBEDDED>\r\n<p>$ and *] and </VANTO></p>");
    ScriptedPrompts none;
    ASSERT_TRUE(CollapseEmbeddedOverlay(dir, path(QStringLiteral("plain.htm"))));
    EXPECT_EQ(textfiles::readWhole(dir.transferFile()).value_or(""),
              "<VANTO EMBEDDED>\r\n<p>$ and *] and </VANTO></p>\r\n");
}

// The source file is missing, so the failure arises before anything is written. It comes back as
// the result, and no prompt appears: showing it is left to the caller.
TEST_F(OverlayEmbeddedTest, UnreadableFileLeavesTheTransferFileAlone) {
    ScriptedPrompts p;
    const auto collapsed = CollapseEmbeddedOverlay(dir, path(QStringLiteral("gone.htm")));
    ASSERT_FALSE(collapsed);
    EXPECT_EQ(collapsed.failure().message(),
              "There was an error opening this file.\r\n\r\nFile not found");
    EXPECT_EQ(collapsed.failure().number, 53);
    EXPECT_TRUE(p.messages().isEmpty());
    // The fixture starts without a transfer file, so its absence here shows that the failed read
    // did not create one.
    EXPECT_FALSE(QFileInfo::exists(dir.transferFile()));
}

// The page can be read here, so the failure belongs to the second half of the work, and its
// heading speaks of converting instead of opening.
TEST_F(OverlayEmbeddedTest, UnwritableTransferFileNamesTheConversion) {
    ScriptedPrompts p;
    writeFile(QStringLiteral("page.htm"), "<VANTO EMBEDDED>$D$");
    // A folder where the transfer file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(dir.transferFile() + QStringLiteral("/inside")));
    const auto collapsed = CollapseEmbeddedOverlay(dir, path(QStringLiteral("page.htm")));
    ASSERT_FALSE(collapsed);
    const Failure& f = collapsed.failure();
    EXPECT_TRUE(f.message().startsWith(
        "There was an error converting the embedded overlay of this file.\r\n\r\n"))
        << f.message().toStdString();
    // The exact number depends on why the write failed, so the test asks only that there is one
    // and that the detail text ends with that same number.
    EXPECT_NE(f.number, 0);
    EXPECT_TRUE(f.detail.endsWith(QStringLiteral(" (Error Code #%1)").arg(f.number)));
    EXPECT_TRUE(p.messages().isEmpty());
}

// Saving does not change the active document, which still holds the directive. A second save
// therefore starts from the question again and does not reuse the first answer.
TEST_F(OverlayEmbeddedTest, PromptsAskAgainAtEverySave) {
    ScriptedPrompts p;
    // One answer for each save; the empty string stands for a question left unanswered.
    p.input("first").input("");
    host.activeText = "<VANTO EMBEDDED>$S$[*Title?*]";
    OverlayContext ctx = context();
    ASSERT_TRUE(ExpandEmbeddedOverlay(ctx, path(QStringLiteral("s.htm"))));
    EXPECT_EQ(textfiles::readWhole(path(QStringLiteral("s.htm"))).value_or(""),
              "<VANTO EMBEDDED>" + markup(5, "S$[*Title?*]") + "first\r\n");
    // An empty answer still writes an element, with length 0. Without it the directive would
    // vanish from the file, and opening the page again could not bring it back.
    ASSERT_TRUE(ExpandEmbeddedOverlay(ctx, path(QStringLiteral("s.htm"))));
    EXPECT_EQ(textfiles::readWhole(path(QStringLiteral("s.htm"))).value_or(""),
              "<VANTO EMBEDDED>" + markup(0, "S$[*Title?*]") + "\r\n");
}

// $N$ is expanded before $S$, so the answer arrives inside text that already has a LENGTH. That
// outer number must grow with the inner element and its result.
TEST_F(OverlayEmbeddedTest, LaterResultsInsideAnEarlierOneCountInItsLength) {
    writeFile(QStringLiteral("overlay\\1111"), "x$S$[*q*]y\r\n");
    ScriptedPrompts p;
    p.input("A");
    // The region is x, a 41-byte element, then Ay: 44 bytes in all. Counting only the visible xAy
    // would give 3, and collapsing would then leave most of the inner element in the page.
    const QByteArray region = "x" + markup(1, "S$[*q*]") + "Ay";
    EXPECT_EQ(run("<VANTO EMBEDDED>$N$[*1111*]", true).text,
              "<VANTO EMBEDDED>" + markup(region.size(), "N$[*1111*]") + region);
}

// The host must get the password while the inner TYPE is saved without it. The round trip does not
// suffer, because collapsing the outer $N$ drops the whole region, inner element included.
TEST_F(OverlayEmbeddedTest, AnIncludedDrivePasswordStaysOutOfTheMarkup) {
    // An overlay saved before its password could be left to the drive table.
    writeFile(QStringLiteral("overlay\\1111"),
              "[$R$[*f(username:u)(password:pw)(host:h)(dir:d)"
              "(file:x)*]]\r\n");
    host.remoteFiles["h/d/x"] = "foot";
    ScriptedPrompts none;
    const QByteArray page = "<VANTO EMBEDDED>$N$[*1111*]";
    const QByteArray region =
        "[" + markup(4, "R$[*f(username:u)(password:)(host:h)(dir:d)(file:x)*]") + "foot]";
    EXPECT_EQ(run(page, true).text,
              "<VANTO EMBEDDED>" + markup(region.size(), "N$[*1111*]") + region);
    // This count must be read before the calls below, which expand the page and another $R$ again
    // and may fetch once more.
    ASSERT_EQ(host.fetches.size(), 1u);
    EXPECT_EQ(host.fetches[0].password, "pw");
    EXPECT_EQ(saveAndReopen(page), page + "\r\n\r\n");
    // The page's own directive is saved as the user kept it, so that it opens as it was.
    EXPECT_EQ(run("$R$[*f(username:u)(password:pw)(host:h)(dir:d)(file:x)*]", true).text,
              markup(4, "R$[*f(username:u)(password:pw)(host:h)(dir:d)(file:x)*]") + "foot");
}

// $G$ is expanded before $S$, so its element already lies in the question's argument when the
// question is asked. The prompt shows the argument without markup, while TYPE keeps the inner
// element with its quotes escaped. Collapsing must then unescape the TYPE and collapse inside it
// as well.
TEST_F(OverlayEmbeddedTest, ADirectiveAroundAResultKeepsItInItsType) {
    writeVariables("name=Pat\r\n");
    ScriptedPrompts p;
    p.input("7");
    const QByteArray saved = run("$S$[*Hi $G$[*name*]*]", true).text;
    EXPECT_EQ(p.shown().at(0).text, "Hi Pat");
    EXPECT_EQ(
        saved,
        markup(1, "S$[*Hi <VANTO LENGTH=&quot;3&quot; TYPE=&quot;G$[*name*]&quot;></VANTO>Pat*]") +
            "7");
    EXPECT_EQ(embedded::collapse(saved), "$S$[*Hi $G$[*name*]*]");
}

// The value of v opens a question that only the page's own text closes. Expanded plainly, the two
// join into one directive and ask "a b". In the embedded form, its replacement would cross the end
// of the $G$ region, and no LENGTH could describe that, so the directive stays as text.
TEST_F(OverlayEmbeddedTest, ADirectiveCannotCloseOutsideTheResultItStandsIn) {
    writeVariables("v=$S$[*a\r\n");
    {
        ScriptedPrompts p;
        p.input("x");
        EXPECT_EQ(run("$G$[*v*] b*]").text, "x");
        EXPECT_EQ(p.shown().at(0).text, "a b");
    }
    ScriptedPrompts p;
    p.message().input("y");
    // Only the straddling one is left; a later $S$ of the same pass still asks.
    const QByteArray saved = run("$G$[*v*] b*] $S$[*c*]", true).text;
    // The position is 1 although an element stands before the $S$ in the saved text, so it is
    // counted without the markup.
    EXPECT_EQ(p.messages(), QStringList{"There was a problem with the $S$ directive at position "
                                        "1.\r\n\r\nThis $S$ directive is left "
                                        "as it stands.\r\n\r\nThe closing *] lies outside the "
                                        "inserted text the directive stands in."});
    EXPECT_EQ(p.shown().at(1).text, "c");
    // The 6 is the size of the inserted text, $S$[*a; the rest of the straddling directive follows
    // the region as page text.
    EXPECT_EQ(saved, markup(6, "G$[*v*]") + "$S$[*a b*] " + markup(1, "S$[*c*]") + "y");
    EXPECT_EQ(embedded::collapse(saved), "$G$[*v*] b*] $S$[*c*]");
}

// Text that looks like an element would be collapsed as if the save had made it. It is shielded by
// an element with an empty TYPE, whose counted bytes are given back unchanged. The 13 bytes cover
// just the tag name and the word LENGTH, enough to stop the look-alike from being recognised.
TEST_F(OverlayEmbeddedTest, MarkupInThePagesOwnTextSurvives) {
    ScriptedPrompts none;
    const QByteArray doc = "<VANTO EMBEDDED>" + markup(1, "T$") + "x $T$";
    const QByteArray saved = run(doc, true, "sel").text;
    // The 16 skips the mark at the start. Replacing $T$ does not touch the look-alike, whose TYPE
    // holds T$ after a quote and not after a $.
    EXPECT_EQ(saved, "<VANTO EMBEDDED>" + markup(13, "") +
                         doc.mid(16).replace("$T$", markup(3, "T$") + "sel"));
    EXPECT_EQ(embedded::collapse(saved), doc);
}

TEST(OverlayCollapse, MarkupThatIsNotWellFormedStaysAsItStands) {
    struct Case {
        QByteArray in, out;
    };
    // An element counts only when spelled exactly: one space between the attributes, both of them
    // present, and a decimal LENGTH no larger than the number of bytes that follow. Thus 4 before
    // abc fails, while 007 is read as 7. TYPE ends at the first quote, so it may contain a closing
    // tag.
    const Case cases[] = {
        {"a<VANTO LENGTH=\"3\" TYPE=\"G$\">bcd", "a<VANTO LENGTH=\"3\" TYPE=\"G$\">bcd"},
        {"<VANTO LENGTH=\"x\" TYPE=\"G$\"></VANTO>abc",
         "<VANTO LENGTH=\"x\" TYPE=\"G$\"></VANTO>abc"},
        {"<VANTO LENGTH=\"\" TYPE=\"G$\"></VANTO>abc",
         "<VANTO LENGTH=\"\" TYPE=\"G$\"></VANTO>abc"},
        {"<VANTO LENGTH=\"4\" TYPE=\"G$\"></VANTO>abc",
         "<VANTO LENGTH=\"4\" TYPE=\"G$\"></VANTO>abc"},
        {"<VANTO LENGTH=\"99999999999999999999999999\" TYPE=\"G$\"></VANTO>abc",
         "<VANTO LENGTH=\"99999999999999999999999999\" TYPE=\"G$\"></VANTO>abc"},
        {"<VANTO LENGTH=\"3\"></VANTO>abc", "<VANTO LENGTH=\"3\"></VANTO>abc"},
        {"<VANTO LENGTH=\"3\" TYPE=\"G$></VANTO>abc", "<VANTO LENGTH=\"3\" TYPE=\"G$></VANTO>abc"},
        {"<VANTO LENGTH=\"3\"  TYPE=\"G$\"></VANTO>abc",
         "<VANTO LENGTH=\"3\"  TYPE=\"G$\"></VANTO>abc"},
        {"a <VANTO LENGTH b", "a <VANTO LENGTH b"},
        {"<VANTO LENGTH", "<VANTO LENGTH"},
        {"<VANTO LENGTH=\"1\" TYPE=\"T$\"></VANTO>", "<VANTO LENGTH=\"1\" TYPE=\"T$\"></VANTO>"},
        // Well-formed elements around broken ones still collapse.
        {"<VANTO LENGTH=\"3\" TYPE=\"G$\"></VANTO>abc<VANTO LENGTH", "$G$<VANTO LENGTH"},
        {"<VANTO LENGTH bad <VANTO LENGTH=\"1\" TYPE=\"T$\"></VANTO>x tail",
         "<VANTO LENGTH bad $T$ tail"},
        {"<VANTO LENGTH=\"0\" TYPE=\"T$\"></VANTO>", "$T$"},
        {"<VANTO LENGTH=\"007\" TYPE=\"T$\"></VANTO>1234567!", "$T$!"},
        {"<VANTO LENGTH=\"1\" TYPE=\"G$[*</VANTO>*]\"></VANTO>x", "$G$[*</VANTO>*]"},
        {"<VANTO LENGTH=\"1\" TYPE=\"S$[*<VANTO LENGTH=&quot;0&quot; "
         "TYPE=&quot;T$&quot;></VANTO>*]\"></VANTO>a",
         "$S$[*$T$*]"},
        {"<VANTO LENGTH=\"13\" TYPE=\"\"></VANTO><VANTO LENGTH=\"1\" TYPE=\"T$\"></VANTO>x",
         "<VANTO LENGTH=\"1\" TYPE=\"T$\"></VANTO>x"},
    };
    for (const Case& c : cases) EXPECT_EQ(embedded::collapse(c.in), c.out) << c.in.constData();
}

// The searches look at many places in one step: a mark or an element is found at any offset,
// up to the very end, and a near miss or one cut short by the end is not.
TEST(OverlayCollapse, MarkAndElementsFoundAtAnyOffset) {
    // The page holds near misses that share their first bytes with the mark or with an element, so
    // a search that stops comparing too early would report them.
    const QByteArray page = "<p>Some <b>text</b> <VANTA> <V <VANTO LENGT and more of it</p>";
    for (qsizetype at = 0; at <= page.size(); ++at) {
        SCOPED_TRACE(at);
        // Cutting the page at each offset moves the mark through every alignment. The text after
        // it is at most 7 bytes and shrinks to none near the end, which also covers finds close to
        // the last byte.
        const QByteArray before = page.left(at), after = page.mid(at, 7);
        EXPECT_FALSE(embedded::hasMark(before));
        EXPECT_TRUE(embedded::hasMark(before + embedded::kMark.toByteArray()));
        EXPECT_TRUE(embedded::hasMark(before + embedded::kMark.toByteArray() + after));
        EXPECT_FALSE(embedded::hasMark(before + embedded::kMark.chopped(1).toByteArray()));
        EXPECT_EQ(embedded::collapse(before + markup(1, "T$") + "x" + after),
                  before + "$T$" + after);
        EXPECT_EQ(embedded::collapse(before + markup(1, "T$").chopped(1)),
                  before + markup(1, "T$").chopped(1));
    }
}

// Output cannot outgrow input: an element spends at least 34 bytes around its TYPE and gives back
// only one $ besides it, and unescaping only shortens text.
TEST(OverlayCollapse, ArbitraryMarkupPiecesEndAndNeverGrow) {
    const char* pieces[] = {
        "<VANTO LENGTH=\"", "\" TYPE=\"", "\"></VANTO>", "1",  "12", "0",
        "&quot;",           "&amp;",      "x",           "\"", "$",  "<VANTO LENGTH",
        "</VANTO>",         "\r\n",       "T$"};
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    QRandomGenerator rng(7);
    for (int i = 0; i < 20000; ++i) {
        QByteArray text;
        const int n = int(rng.bounded(40));
        for (int k = 0; k < n; ++k) text += pieces[rng.bounded(quint32(std::size(pieces)))];
        const QByteArray out = embedded::collapse(text);
        ASSERT_LE(out.size(), text.size()) << text.constData();
    }
}

// The law: for every document D, collapsing the saved expansion of D gives D back.
TEST_F(OverlayEmbeddedTest, CollapsingTheSavedExpansionGivesTheDocumentBack) {
    const QByteArray root = dir.root().toLocal8Bit();
    // These values aim at the hard cases: v1 holds markup-like text, v2 brings itself back, v3
    // opens a question it does not close, and half and gd are parts of a code that neighbouring
    // text may complete.
    const QByteArray variables =
        "name=Pat\r\n"
        "v1=$T$ <VANTO LENGTH=\"3\" TYPE=\"x\"></VANTO>abc $S$[*vq*]\r\n"
        "v2=[$G$[*v2*]]\r\n"
        "v3=$S$[*a\r\n"
        "v4=\"q\" & &quot; &amp;\r\n"
        "v5=$Z$[*0*]$D$$N$[*1111*]\r\n"
        "half=$G\r\n"
        "gd=G$\r\n";
    writeFile(QStringLiteral("overlay\\1111"), "x$G$[*v1*]y$S$[*ns*]$T$\r\n");
    writeFile(QStringLiteral("overlay\\2222"), "n$N$[*2222*]\r\n");
    writeFile(QStringLiteral("overlay\\3333"), "$B$[*" + root + "b.htm*]$Q$[*(a@x.test:s)*]\r\n");
    // The included file carries an element of its own, so look-alike markup also arrives through a
    // result and not just from the page.
    writeFile(QStringLiteral("k.txt"), "k" + markup(2, "K$") + "ab$S$[*kq*]");
    host.urls["u"] = "$S$[*from url*] $T$ \"x\"";
    host.remoteFiles["h/d/f"] = "remote $Z$[*1*]";

    // Whole directives are mixed with loose pieces, so random neighbours can join into new ones.
    // For example, $$G$[*gd*] expands to $G$, and a following [* then opens its argument.
    const QList<QByteArray> fragments = {
        "plain",
        "\r\n",
        "\"",
        "&quot;",
        "&amp;",
        "&",
        "<VANTO LENGTH",
        markup(5, "G$"),
        "</VANTO>",
        "*]",
        "[*",
        "$",
        "$G",
        "G$",
        "(",
        ")",
        ":",
        "<VANTO EMBEDDED>",
        QByteArray(1, '\0'),
        "\xff",
        "$G$[*v1*]",
        "$G$[*v2*]",
        "$G$[*v3*]",
        "$G$[*v4*]",
        "$G$[*v5*]",
        "$G$[*half*]",
        "$$G$[*gd*]",
        "$G$[*name*]",
        "$S$[*q*]",
        "$S$[*a $G$[*name*] b*]",
        "$T$",
        "$D$",
        "$I$",
        "$H$",
        "$P$",
        "$Z$[*0*]",
        "$Z$[*2*]",
        "$N$[*1111*]",
        "$N$[*2222*]",
        "$N$[*3333*]",
        "$N$[*0000*]",
        "$E$[*c(v1:$T$ and $S$[*in*])(NAME:x\"y)*]",
        "$Y$[*q(Yes:$T$)(No:n)*]",
        "$L$[*t(a:$D$)\r\n(b:2)*]",
        "$M$[*m*]",
        "$K$[*" + root + "k.txt*]",
        "$K$[*" + root + "none*]",
        "$U$[*u*]",
        "$R$[*(username:u)(password:p)(host:h)(dir:d)(file:f)*]",
        "$B$[*" + root + "b.htm*]",
        "$B$[*/no/dir/x*]",
        "$W$[*(username:u)(password:p)(host:h)(dir:d)(file:f)*]",
        "$Q$[*g(a@b.test:s)*]",
        "$S$[*never",
        "$G$[*x",
        "$M$[*",
    };
    QRandomGenerator rng(2024);
    for (int i = 0; i < 1500; ++i) {
        QByteArray doc;
        const int n = 2 + int(rng.bounded(10));
        // The index is below n, so the mark is put in at least once per document, at the start or
        // between two fragments.
        const int markAt = int(rng.bounded(quint32(n)));
        for (int k = 0; k < n; ++k) {
            if (k == markAt) doc += "<VANTO EMBEDDED>";
            doc += fragments[rng.bounded(quint32(fragments.size()))];
        }
        // $E$ can set variables during a round, so they are written afresh to keep each document's
        // outcome independent of the ones before it.
        writeVariables(variables);
        AnyPrompts anyone{quint32(i)};
        // Each tenth document goes through the files and the others stay in memory, where no line
        // breaks are added.
        if (i % 10 == 0) {
            ASSERT_EQ(saveAndReopen(doc), doc + "\r\n\r\n") << i << ": " << doc.toStdString();
        } else {
            const QByteArray saved = run(doc, true, kSaveSelection.toByteArray()).text;
            ASSERT_EQ(embedded::collapse(saved), doc) << i << ": " << doc.toStdString();
        }
    }
}

}  // namespace
