// Every tag button and Tags menu entry, driven through the menu and buttons as the user would.
#include <edit_box.h>
#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "tag_menu.h"

using prompts::Icon;

namespace {

// A Tags menu and a strip of tag buttons, both inserting into one document.
struct Fixture {
    // Declared ahead of the menu and the strip, whose handlers write to it. Members are destroyed
    // in reverse order, so the box outlives both.
    EditBox box;
    // Read at the moment of insertion, so a test can set it after the fixture is built.
    bool lower = false;
    QMenu tags;
    QWidget strip;
    // Works in a fixed order: the insertion function first, then the menu, then the named buttons,
    // and the connections last, when the buttons exist to be found.
    Fixture() {
        // Captures this, so the handlers stay tied to this one object. A Fixture must stay where
        // it was built and not be copied or moved.
        const TagInserter insert = [this](const QString& o, const QString& c) {
            InsertTags(&box, lower, o, c);
        };
        fillTagsMenu(&tags, insert);
        // The buttons get no caption or other property, so the object name is what
        // connectTagButtons has to tell them apart.
        for (const char* name :
             {"cmdBold", "cmdItalic", "cmdUnderline", "cmdBreak", "cmdCenter", "cmdPre", "cmdP",
              "cmdH1", "cmdH2", "cmdH3", "cmdH4", "cmdH5", "cmdH6", "cmdAnchor", "cmdAlign"}) {
            // The strip is the parent, which deletes the button later and lets findChild reach it.
            auto* b = new QPushButton(&strip);
            b->setObjectName(name);
        }
        connectTagButtons(&strip, insert);
    }
    // "ab" + selected + "cd" with selected selected.
    void setDocument(const QByteArray& selected) {
        // The selection starts at byte 2, just past "ab". For "W" the text is "abWcd" with bytes 2
        // to 3 selected; for an empty argument it is "abcd" with a bare caret at 2.
        box.setBytes("ab" + selected + "cd");
        box.selectBytes(2, selected.size());
    }
    // Chooses the menu entry or clicks the button of that name; false when there is none.
    bool choose(const QString& name) {
        // findChild searches submenus as well, so an entry is found at whatever depth it sits. The
        // handler runs before trigger or click returns: scripted answers must be queued before
        // choose is called, and the text can be checked right after it.
        if (auto* a = tags.findChild<QAction*>(name)) {
            a->trigger();
            return true;
        }
        if (auto* b = strip.findChild<QPushButton*>(name)) {
            b->click();
            return true;
        }
        return false;
    }
    // The text with '|' at the caret.
    QByteArray textWithCaret() const {
        // Marks a copy, so the box keeps its text. With "ab<B>W</B>cd" and the caret at byte 6 the
        // result is "ab<B>W|</B>cd".
        QByteArray t = box.bytes();
        t.insert(box.caretPos(), '|');
        return t;
    }
};

// One command with the text it should leave behind. The prompt and title count only where answer
// is set; there an empty title is itself a requirement, while in the other rows it is just a
// filler.
struct Row {
    // Object name of the action or button, as choose looks it up.
    const char* name;
    const char* caption;  // in its menu; nullptr for a button
    const char* answer;   // typed into the prompt; nullptr when none is asked
    // Compared exactly, so line breaks written as '\r' and double blanks belong to the
    // expectation.
    const char* prompt;
    const char* title;
    const char* expected;  // document "ab" W "cd" after the command, '|' at the caret
};

// The expected texts follow two patterns. An opening and closing pair encloses W and leaves the
// caret before the closing part, as in "<B>W|</B>". A lone tag, entity or attribute goes in front
// of W and leaves the caret behind it, as in "&#33;W|". Attributes bring their own leading blank,
// and many a trailing one as well, so that they can be dropped inside a tag. Captions include the
// '&' of the keyboard shortcut. A new named menu entry needs a row here, or
// EveryMenuEntryIsInTheTable fails.
const Row kRows[] = {
    {"cmdBold", nullptr, nullptr, "", "", "ab<B>W|</B>cd"},
    {"cmdItalic", nullptr, nullptr, "", "", "ab<I>W|</I>cd"},
    {"cmdUnderline", nullptr, nullptr, "", "", "ab<U>W|</U>cd"},
    {"cmdBreak", nullptr, nullptr, "", "", "ab<BR>W|cd"},
    {"cmdCenter", nullptr, nullptr, "", "", "ab<CENTER>W|</CENTER>cd"},
    {"cmdPre", nullptr, nullptr, "", "", "ab<PRE>W|</PRE>cd"},
    {"cmdP", nullptr, nullptr, "", "", "ab<P>W|</P>cd"},
    {"cmdH1", nullptr, nullptr, "", "", "ab<H1>W|</H1>cd"},
    {"cmdH2", nullptr, nullptr, "", "", "ab<H2>W|</H2>cd"},
    {"cmdH3", nullptr, nullptr, "", "", "ab<H3>W|</H3>cd"},
    {"cmdH4", nullptr, nullptr, "", "", "ab<H4>W|</H4>cd"},
    {"cmdH5", nullptr, nullptr, "", "", "ab<H5>W|</H5>cd"},
    {"cmdH6", nullptr, nullptr, "", "", "ab<H6>W|</H6>cd"},
    {"cmdAnchor", nullptr, "top", "Enter An Anchor Name", "Anchor", "ab<A NAME= \"top\">W|</A>cd"},
    {"cmdAlign", nullptr, "TOP", "Enter an Align Value:\r(for example TOP, LEFT, BOTTOM, etc.)",
     "The Dunmere Folvarin", "ab ALIGN=TOPW|cd"},

    {"mnuDefinition", "&Definition List", nullptr, "", "", "ab<DL>\r\n<DT>W|\r\n</DL>cd"},
    {"mnuUnordered", "&Unordered List", nullptr, "", "", "ab<UL>\r\n<LI>W|\r\n</UL>cd"},
    {"mnuOrdered", "O&rdered List", nullptr, "", "", "ab<OL>\r\n<LI>W|\r\n</OL>cd"},
    {"mnuMenu", "&Menu", nullptr, "", "", "ab<MENU>W|</MENU>cd"},
    {"mnuLI", "<LI>", nullptr, "", "", "ab<LI>W|cd"},
    {"mnuDT", "<DT>", nullptr, "", "", "ab<DT>W|cd"},
    {"mnuDD", "<DD>", nullptr, "", "", "ab<DD>W|cd"},

    {"mnuBIG", "<BIG>", nullptr, "", "", "ab<BIG>W|</BIG>cd"},
    {"mnuSMALL", "<SMALL>", nullptr, "", "", "ab<SMALL>W|</SMALL>cd"},
    {"mnuBlink", "<BLINK>", nullptr, "", "", "ab<BLINK>W|</BLINK>cd"},
    {"mnuSUB", "<SUB>", nullptr, "", "", "ab<SUB>W|</SUB>cd"},
    {"mnuSUP", "<SUP>", nullptr, "", "", "ab<SUP>W|</SUP>cd"},
    {"mnuEM", "<EM>", nullptr, "", "", "ab<EM>W|</EM>cd"},
    {"mnuStrong", "<STRONG>", nullptr, "", "", "ab<STRONG>W|</STRONG>cd"},
    {"mnuS", "<S>", nullptr, "", "", "ab<S>W|</S>cd"},
    {"mnuCODE", "<CODE>", nullptr, "", "", "ab<CODE>W|</CODE>cd"},
    {"mnuSAMP", "<SAMP>", nullptr, "", "", "ab<SAMP>W|</SAMP>cd"},
    {"mnuKBD", "<KBD>", nullptr, "", "", "ab<KBD>W|</KBD>cd"},
    {"mnuCITE", "<CITE>", nullptr, "", "", "ab<CITE>W|</CITE>cd"},
    {"mnuTT", "<TT>", nullptr, "", "", "ab<TT>W|</TT>cd"},
    {"mnuBASE", "Base Font Size", "3", "Input Font Size:", "Base Font Size",
     "ab<BASEFONT SIZE=\"3\">W|cd"},

    {"mnuDIV", "<DIV>", nullptr, "", "", "ab<DIV>W|</DIV>cd"},
    {"mnuBlockQuote", "Block Quote", nullptr, "", "", "ab<BLOCKQUOTE>W|</BLOCKQUOTE>cd"},

    {"mnuSpace", "Space", nullptr, "", "", "ab&#160;W|cd"},
    {"mnuExclamation", "Exclamation Mark", nullptr, "", "", "ab&#33;W|cd"},
    {"mnuQuotation", "Quotation Mark", nullptr, "", "", "ab&#34;W|cd"},
    {"mnuNumber", "Number Sign", nullptr, "", "", "ab&#35;W|cd"},
    {"mnuDollar", "Dollar Sign", nullptr, "", "", "ab&#36;W|cd"},
    {"mnuPercent", "Percent Sign", nullptr, "", "", "ab&#37;W|cd"},
    {"mnuAmpersand", "Ampersand", nullptr, "", "", "ab&#38;W|cd"},
    {"mnuApostrophe", "Apostrophe", nullptr, "", "", "ab&#39;W|cd"},
    {"mnuLeftP", "Left Parenthesis", nullptr, "", "", "ab&#40;W|cd"},
    {"mnuRightP", "Right Parenthesis", nullptr, "", "", "ab&#41;W|cd"},
    {"mnuAsterisk", "Asterisk", nullptr, "", "", "ab&#42;W|cd"},
    {"mnuPlusSign", "Plus Sign", nullptr, "", "", "ab&#43;W|cd"},
    {"mnuLessThan", "Less Than", nullptr, "", "", "ab&#60;W|cd"},
    {"mnuEqual", "Equal Sign", nullptr, "", "", "ab&#61;W|cd"},
    {"mnuGreaterThan", "Grater Than", nullptr, "", "", "ab&#62;W|cd"},
    {"mnuQuestion", "Question Mark", nullptr, "", "", "ab&#63;W|cd"},
    {"mnuAT", "Commercial At ", nullptr, "", "", "ab&#64;W|cd"},
    {"mnuLeftSQ", "Left Square Bracket", nullptr, "", "", "ab&#91;W|cd"},
    {"mnuRightSQ", "Right Square Bracket", nullptr, "", "", "ab&#93;W|cd"},
    {"mnuTilde", "Tilde", nullptr, "", "", "ab&#126;W|cd"},
    {"mnuInEx", "Inverted Exclamation", nullptr, "", "", "ab&#161;W|cd"},
    {"mnuCent", "Cent Sign", nullptr, "", "", "ab&#162;W|cd"},
    {"mnuCopyright", "Copyright", nullptr, "", "", "ab&#169;W|cd"},
    {"mnuRegistered", "Registered", nullptr, "", "", "ab&#174;W|cd"},
    {"mnuOneFourth", "Fraction One-Fourth", nullptr, "", "", "ab&#188;W|cd"},
    {"mnuOneHalf", "Fraction One-Half", nullptr, "", "", "ab&#189;W|cd"},
    {"mnuThreeFourths", "Fraction Three-Fourths", nullptr, "", "", "ab&#190;W|cd"},

    {"mnuALIGNagian", "ALIGN", "CENTER", "Enter ALIGN Value: LEFT, CENTER, or RIGHT", "",
     "ab ALIGN=CENTER W|cd"},
    {"mnuValignAgain", "VALIGN", "TOP", "Enter VALIGN Value: TOP, MIDDLE, or BOTTOM", "",
     "ab VALIGN=TOP W|cd"},
    {"mnuColspan", "COLSPAN", "2",
     "Enter COLSPAN value:  it specifies how many columns of the table a cell should span", "",
     "ab COLSPAN=2 W|cd"},
    {"mnuRowSpan", "ROWSPAN", "3",
     "Enter COLSPAN value:  it specifies how many rows of the table a cell should span", "",
     "ab ROWSPAN=3 W|cd"},
    {"mnuNowRap", "NOWRAP", nullptr, "", "", "ab NOWRAP W|cd"},

    {"mnuNOBR", "<NOBR>", nullptr, "", "", "ab<NOBR>W|</NOBR>cd"},
    {"mnuWBR", "<WBR>", nullptr, "", "", "ab<WBR>W|cd"},
    {"mnuComment", "Comment", nullptr, "", "", "ab<!-- Insert Comment Here -->W|cd"},

    {"mnuBGPROP", "BGPROPERTIES=FIXED", nullptr, "", "", "ab BGPROPERTIES=FIXEDW|cd"},
    {"mnuLeftMargin", "LEFTMARGIN", "10", "Insert Left Margin Value", "",
     "ab LEFTMARGIN=\"10\"W|cd"},
    {"mnuTopMargin", "TOPMARGIN", "20", "Insert Top Margin Value", "", "ab TOPMARGIN=\"20\"W|cd"},
    {"mnuBGSOUND", "<BGSOUND>", "a.wav", "Give URL name:", "", "ab<BGSOUND SRC=\"a.wav\">W|cd"},
    {"mnuFace", "FACE", "Arial", "Font Name:", "", "ab FACE=\"Arial\" W|cd"},
    {"mnuControls", "CONTROLS", nullptr, "", "", "ab CONTROLS W|cd"},
    {"mnuDYN", "DYNSRC", "m.avi", "Input DYNSRC URL:", "", "ab DYNSRC=\"m.avi\" W|cd"},
    {"mnuLOOP", "LOOP", "INFINITE", "How many loops? or type INFINITE", "",
     "ab LOOP=INFINITE W|cd"},
    {"mnuFileOpen", "START=FILEOPEN", nullptr, "", "", "ab START=FILEOPEN W|cd"},
    {"mnuMouseOver", "START=MOUSEOVER", nullptr, "", "", "ab START=MOUSEOVER W|cd"},
    {"mnuMar", "<MARQUEE>", nullptr, "", "", "ab<MARQUEE>W|</MARQUEE>cd"},
    {"mnuAligns", "ALIGN", "MIDDLE", "Insert value: TOP, MIDDLE, or BOTTOM", "",
     "ab ALIGN=MIDDLE W|cd"},
    {"mnuBehavior", "BEHAVIOR", "SLIDE", "Insert value: SCROLL, SLIDE, or ALTERNATE", "",
     "ab BEHAVE=SLIDE W|cd"},
    {"mnuDirection", "DIRECTION", "LEFT", "Insert value: LEFT or RIGHT", "",
     "ab DIRECTION=LEFT W|cd"},
    {"mnuH", "HEIGHT", "40", "Height amount:", "", "ab HEIGHT=40 W|cd"},
    {"mnuScrollAm", "SCROLLAMOUNT", "5", "SCROLLAMOUNT value:", "", "ab SCROLLAMOUNT=5 W|cd"},
    {"mnuScrollD", "SCROLLDELAY", "90", "SCROLLDELAY value:", "", "ab SCROLLDELAY=90 W|cd"},
    {"mnuWidthAgain", "WIDTH", "50%", "WIDTH amount:", "", "ab WIDTH=50% W|cd"},
    {"mnuMAP", "<MAP>", nullptr, "", "", "ab<MAP>W|</MAP>cd"},
};

// Runs the whole table against one fixture. The document and the script are renewed for each row,
// so no row depends on the one before.
TEST(TagEntries, EachEntryInsertsItsTextAroundTheSelection) {
    Fixture f;
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        ScriptedPrompts script;
        // Queued before choose, because the question is asked while the command runs.
        if (r.answer) script.input(r.answer);
        f.setDocument("W");
        // Stops the test on an unknown name; otherwise the text comparison would fail with the
        // unchanged "abWcd" and hide the cause.
        ASSERT_TRUE(f.choose(r.name));
        EXPECT_EQ(f.textWithCaret(), QByteArray(r.expected));
        // The caret position alone would not reveal that W is still selected.
        EXPECT_EQ(f.box.selectionLength(), 0);
        if (r.answer) {
            // An assertion and not an expectation, since the lines below index the first prompt.
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].text, QString(r.prompt));
            EXPECT_EQ(script.shown()[0].title, QString(r.title));
            // A null QString equals an empty one, so this asks for a prompt that opens with
            // nothing filled in.
            EXPECT_EQ(script.shown()[0].defaultAnswer, QString());
        }
        if (r.caption) {
            // Rows with a caption name menu entries, and choose has just found this one by the
            // same search, so the pointer is not null.
            auto* a = f.tags.findChild<QAction*>(r.name);
            EXPECT_EQ(a->text(), QString(r.caption));
        }
    }
}

// The reverse of the test above: it starts from the menu and looks for the row, so an entry added
// without an expectation is noticed.
TEST(TagEntries, EveryMenuEntryIsInTheTable) {
    Fixture f;
    QStringList names;
    for (const Row& r : kRows) names << r.name;
    int characters = 0;
    for (QAction* a : f.tags.findChildren<QAction*>()) {
        // The search also returns separators, the actions that open submenus, and unnamed actions.
        // None of these is an insertion command that could have a row.
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
        EXPECT_TRUE(names.contains(a->objectName())) << a->objectName().toStdString();
        // Counts direct children of the characters menu, so it relies on the entries being
        // parented to the menu that shows them.
        if (a->parent()->objectName() == "mnuCharacters") ++characters;
    }
    // Matches the rows from mnuSpace to mnuThreeFourths. The loop would pass on an empty menu;
    // this number would not.
    EXPECT_EQ(characters, 27);
}

// Object names of a menu's actions in order, "-" for a separator.
QStringList layout(const QMenu* menu) {
    // Uses actions() and not findChildren, because it returns the entries in display order and
    // leaves out those of nested submenus.
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? "-" : a->objectName());
    return out;
}

TEST(TagEntries, MenuLayout) {
    Fixture f;
    // These are the names of the actions that open the submenus. The lookups further down use the
    // same names for the QMenu objects, so both must carry them.
    EXPECT_EQ(layout(&f.tags), (QStringList{"mnuLists", "mnuFontOpt", "mnuParagraph",
                                            "mnuCharacters", "mnuTableOps", "mnuOther", "mnuIE"}));
    QStringList captions;
    for (QAction* a : f.tags.actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&Lists", "&Font Options", "&Paragraph", "C&haracters",
                                     "Table Options", "&Other", "&Internet Explorer"}));
    // Finds nested submenus too, such as mnuBack inside mnuIE. The result is dereferenced at once,
    // so the names passed in must exist.
    auto sub = [&](const char* name) { return f.tags.findChild<QMenu*>(name); };
    EXPECT_EQ(layout(sub("mnuLists")), (QStringList{"mnuDefinition", "mnuUnordered", "mnuOrdered",
                                                    "mnuMenu", "-", "mnuLI", "mnuDT", "mnuDD"}));
    // For the long submenus just the ends are pinned; their entries are covered by the table.
    EXPECT_EQ(layout(sub("mnuFontOpt")).last(), "mnuBASE");
    EXPECT_EQ(layout(sub("mnuCharacters")).first(), "mnuSpace");
    EXPECT_EQ(layout(sub("mnuCharacters")).last(), "mnuThreeFourths");
    EXPECT_EQ(layout(sub("mnuIE")), (QStringList{"mnuBack", "mnuBackgroundSound", "mnuFontOptions",
                                                 "mnuIMGOpt", "mnuMarquee", "mnuMAP"}));
    QStringList ieCaptions;
    for (QAction* a : sub("mnuIE")->actions()) ieCaptions << a->text();
    EXPECT_EQ(ieCaptions, (QStringList{"Background Properties", "Background Sound", "Font Options",
                                       "IMG Options", "Marquee", "<MAP>"}));
    EXPECT_EQ(layout(sub("mnuBack")), (QStringList{"mnuBGPROP", "mnuLeftMargin", "mnuTopMargin"}));
    EXPECT_EQ(layout(sub("mnuBackgroundSound")), QStringList{"mnuBGSOUND"});
    EXPECT_EQ(layout(sub("mnuFontOptions")), QStringList{"mnuFace"});
    EXPECT_EQ(layout(sub("mnuIMGOpt")),
              (QStringList{"mnuControls", "mnuDYN", "mnuLOOP", "mnuFileOpen", "mnuMouseOver"}));
    EXPECT_EQ(layout(sub("mnuMarquee")),
              (QStringList{"mnuMar", "mnuAligns", "mnuBehavior", "mnuDirection", "mnuH",
                           "mnuScrollAm", "mnuScrollD", "mnuWidthAgain"}));
}

// With an empty selection the caret moves from 2 past the four bytes of "<H3>" to 6, ready for
// typing the heading.
TEST(TagEntries, HeadingWithNothingSelectedPutsCaretBetweenTags) {
    Fixture f;
    f.setDocument("");
    f.choose("cmdH3");
    EXPECT_EQ(f.textWithCaret(), QByteArray("ab<H3>|</H3>cd"));
}

// These commands take an empty answer as a value and insert it, in contrast to those in
// RefusedEmptyAnswers. No message is scripted, since none is expected.
TEST(TagEntries, EmptyAnswersAreInsertedAsEmptyValues) {
    const struct {
        const char* name;
        const char* expected;
    } rows[] = {
        {"mnuH", "ab HEIGHT= W|cd"},
        {"mnuFace", "ab FACE=\"\" W|cd"},
        {"mnuBASE", "ab<BASEFONT SIZE=\"\">W|cd"},
        {"mnuBGSOUND", "ab<BGSOUND SRC=\"\">W|cd"},
    };
    Fixture f;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedPrompts script;
        script.input("");
        f.setDocument("W");
        f.choose(r.name);
        EXPECT_EQ(f.textWithCaret(), QByteArray(r.expected));
    }
}

// Blanks and quotes in the answer are neither trimmed nor escaped. The typed text lands between
// the two quotes of FACE="" as it is, followed by the attribute's own trailing blank.
TEST(TagEntries, TypedValuesAreInsertedAsTyped) {
    Fixture f;
    ScriptedPrompts script;
    script.input(" a \"b\" ");
    f.setDocument("");
    f.choose("mnuFace");
    EXPECT_EQ(f.box.bytes(), QByteArray("ab FACE=\" a \"b\" \" cd"));
}

// These commands treat an empty answer like a cancelled prompt: they show a message and leave the
// document alone. The messages differ in their third reason only.
TEST(TagEntries, RefusedEmptyAnswers) {
    const struct {
        const char* name;
        const char* reason;
    } rows[] = {
        {"mnuALIGNagian", "3. I am too tired."},
        {"mnuValignAgain", "3. I don't feel like it."},
        {"mnuColspan", "3. I only do things when I want to."},
        {"mnuRowSpan", "3. No one has fed me today."},
        {"cmdAlign", "3. I'm just in a bad mood."},
    };
    Fixture f;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedPrompts script;
        // Queued in the order they appear: the question first, then the message it leads to.
        script.input("").message();
        f.setDocument("W");
        f.choose(r.name);
        EXPECT_EQ(f.box.bytes(), QByteArray("abWcd"));
        // Index 0 is the question and index 1 the message, so both must exist before the next
        // line.
        ASSERT_EQ(script.shown().size(), 2u);
        const auto& m = script.shown()[1];
        // A double '\r' gives an empty line. Counting those two, the text has seven lines: the
        // sentence, a blank, the heading, a blank and three reasons.
        EXPECT_EQ(m.text,
                  "I wasn't able to complete this request.\r\rPossible reasons:\r\r"
                  "1. No data was entered.\r2. You pressed Cancel.\r" +
                      QString(r.reason));
        EXPECT_EQ(m.title, "The Dunmere Folvarin");
        EXPECT_EQ(m.icon, Icon::Critical);
        // The real message box shows the seven lines, not one line with blanks.
        EXPECT_EQ(prompts::shownText(m.text).split('\n').size(), 7);
    }
}

TEST(TagEntries, AlignPromptIsShownOnTwoLines) {
    EXPECT_EQ(prompts::shownText("Enter an Align Value:\r(for example TOP, LEFT, BOTTOM, etc.)"),
              "Enter an Align Value:\n(for example TOP, LEFT, BOTTOM, etc.)");
    // A '\r\n' pair becomes one break and a lone '\r' becomes one as well. The pair has to be
    // treated as a unit: converting its '\r' separately would put an empty line between a and b.
    EXPECT_EQ(prompts::shownText("a\r\nb\r\rc"), "a\nb\n\nc");
}

// The anchor command refuses an empty name too, but with a short message of its own.
TEST(TagEntries, AnchorWithoutNameIsRefused) {
    Fixture f;
    ScriptedPrompts script;
    script.input("").message();
    f.setDocument("W");
    f.choose("cmdAnchor");
    EXPECT_EQ(f.box.bytes(), QByteArray("abWcd"));
    // messages() leaves out the question, while shown() includes it; hence index 1 for the icon.
    ASSERT_EQ(script.messages(), QStringList{"No Data or Cancel Button Pressed!"});
    EXPECT_EQ(script.shown()[1].icon, Icon::Critical);
}

TEST(TagEntries, LowerCaseTags) {
    Fixture f;
    // Set after the handlers were connected, which works because they read the field when they
    // run.
    f.lower = true;
    f.setDocument("WORD");
    f.choose("mnuComment");
    // The comment's wording belongs to the inserted text and is lowered; the selected WORD is not.
    EXPECT_EQ(f.textWithCaret(), QByteArray("ab<!-- insert comment here -->WORD|cd"));

    ScriptedPrompts script;
    script.input("HELVETICA");
    f.setDocument("WORD");
    f.choose("mnuFace");
    // The typed HELVETICA is lowered along with the attribute, because the answer has become part
    // of the inserted text by then.
    EXPECT_EQ(f.textWithCaret(), QByteArray("ab face=\"helvetica\" WORD|cd"));

    // The script is still alive but has no answer left, which suits a command that asks nothing.
    f.setDocument("WORD");
    f.choose("cmdBold");
    EXPECT_EQ(f.textWithCaret(), QByteArray("ab<b>WORD|</b>cd"));
}

}  // namespace
