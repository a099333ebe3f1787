/*
 * Holds the tag commands as constant data and the one function that carries them out. kMenus
 * describes the submenus and kEntries the commands, both handed out as spans from which the menus
 * and button connections are built. When a command fires, runTagEntry looks at the entry's kind,
 * asks for a value where the kind needs one, and passes an opening and a closing text to the
 * inserter. A new command of an existing kind therefore needs just a table row, plus a button if
 * it has no menu.
 */
#include "tag_table.h"

#include <prompts.h>

namespace {

// Used as the title of the refusal message and of the cmdAlign prompt.
constexpr const char* kTitle = "The Dunmere Folvarin";

// Shorthands that keep the tables one line per entry.
constexpr TagEntry fixed(const char* name, const char* menu, const char* caption, const char* open,
                         const char* close = "") {
    // The opening text is stored as before, since runTagEntry passes before and close straight to
    // the inserter for this kind. The after text is not read, and close is empty for commands that
    // insert a single piece, such as the character codes.
    return {name, menu, caption, TagKind::Fixed, open, "", close, "", "", ""};
}
// The typed answer lands between before and after, and close stays empty, so nothing follows the
// selection. Answering 3 to the LOOP prompt gives the opening text " LOOP=3 " with its blanks. An
// empty answer does not stop this kind: before and after are then inserted with nothing between
// them.
constexpr TagEntry asking(const char* name, const char* menu, const char* caption,
                          const char* prompt, const char* before, const char* after,
                          const char* title = "") {
    return {name, menu, caption, TagKind::Prompted, before, after, "", prompt, title, ""};
}
// Builds its text as asking does, so 2 for COLSPAN gives " COLSPAN=2 ", but an empty answer
// inserts nothing and shows a message instead. The reason is the third line of that message and
// has to bring its own number, because refusalMessage adds none.
constexpr TagEntry refusing(const char* name, const char* menu, const char* caption,
                            const char* prompt, const char* before, const char* after,
                            const char* reason, const char* title = "") {
    return {name, menu, caption, TagKind::Refusing, before, after, "", prompt, title, reason};
}
// Carries nothing but its menu. The empty name is why findTagEntry has to leave this kind out.
constexpr TagEntry separator(const char* menu) {
    return {"", menu, "", TagKind::Separator, "", "", "", "", "", ""};
}

// Each row gives a submenu's object name, its parent's name and its caption. Rows are added in
// this order, so a parent has to stand above its children: mnuIE comes before mnuBack and the
// other submenus inside it. The root name mnuTags has no row, as fillTagsMenu registers it itself.
constexpr TagMenu kMenus[] = {
    {"mnuLists", "mnuTags", "&Lists"},
    {"mnuFontOpt", "mnuTags", "&Font Options"},
    {"mnuParagraph", "mnuTags", "&Paragraph"},
    {"mnuCharacters", "mnuTags", "C&haracters"},
    {"mnuTableOps", "mnuTags", "Table Options"},
    {"mnuOther", "mnuTags", "&Other"},
    {"mnuIE", "mnuTags", "&Internet Explorer"},
    {"mnuBack", "mnuIE", "Background Properties"},
    {"mnuBackgroundSound", "mnuIE", "Background Sound"},
    {"mnuFontOptions", "mnuIE", "Font Options"},
    {"mnuIMGOpt", "mnuIE", "IMG Options"},
    {"mnuMarquee", "mnuIE", "Marquee"},
};

// A null menu marks a tool strip button, which is found by its object name; the caption is not
// applied to it there. Otherwise the menu must be a name from kMenus or mnuTags, or the entry is
// left out. Entries appear in table order, but below the submenus of the same menu, because those
// are added first: mnuMAP ends up under Marquee. Names should stay unique, since findTagEntry
// stops at the first match.
constexpr TagEntry kEntries[] = {
    // Tool strip buttons.
    fixed("cmdBold", nullptr, "B", "<B>", "</B>"),
    fixed("cmdItalic", nullptr, "i", "<I>", "</I>"),
    fixed("cmdUnderline", nullptr, "u", "<U>", "</U>"),
    fixed("cmdBreak", nullptr, "Break", "<BR>"),
    fixed("cmdCenter", nullptr, "Center", "<CENTER>", "</CENTER>"),
    fixed("cmdPre", nullptr, "PRE", "<PRE>", "</PRE>"),
    fixed("cmdP", nullptr, "P", "<P>", "</P>"),
    fixed("cmdH1", nullptr, "H1", "<H1>", "</H1>"),
    fixed("cmdH2", nullptr, "H2", "<H2>", "</H2>"),
    fixed("cmdH3", nullptr, "H3", "<H3>", "</H3>"),
    fixed("cmdH4", nullptr, "H4", "<H4>", "</H4>"),
    fixed("cmdH5", nullptr, "H5", "<H5>", "</H5>"),
    fixed("cmdH6", nullptr, "H6", "<H6>", "</H6>"),
    {"cmdAnchor", nullptr, "Anchor", TagKind::Anchor, "<A NAME= \"", "\">", "</A>",
     "Enter An Anchor Name", "Anchor", ""},
    refusing("cmdAlign", nullptr, "Align",
             "Enter an Align Value:\r(for example TOP, LEFT, BOTTOM, etc.)", " ALIGN=", "",
             "3. I'm just in a bad mood.", kTitle),

    // Lists.
    fixed("mnuDefinition", "mnuLists", "&Definition List", "<DL>\r\n<DT>", "\r\n</DL>"),
    fixed("mnuUnordered", "mnuLists", "&Unordered List", "<UL>\r\n<LI>", "\r\n</UL>"),
    fixed("mnuOrdered", "mnuLists", "O&rdered List", "<OL>\r\n<LI>", "\r\n</OL>"),
    fixed("mnuMenu", "mnuLists", "&Menu", "<MENU>", "</MENU>"),
    separator("mnuLists"),
    fixed("mnuLI", "mnuLists", "<LI>", "<LI>"),
    fixed("mnuDT", "mnuLists", "<DT>", "<DT>"),
    fixed("mnuDD", "mnuLists", "<DD>", "<DD>"),

    // Font options.
    fixed("mnuBIG", "mnuFontOpt", "<BIG>", "<BIG>", "</BIG>"),
    fixed("mnuSMALL", "mnuFontOpt", "<SMALL>", "<SMALL>", "</SMALL>"),
    fixed("mnuBlink", "mnuFontOpt", "<BLINK>", "<BLINK>", "</BLINK>"),
    fixed("mnuSUB", "mnuFontOpt", "<SUB>", "<SUB>", "</SUB>"),
    fixed("mnuSUP", "mnuFontOpt", "<SUP>", "<SUP>", "</SUP>"),
    fixed("mnuEM", "mnuFontOpt", "<EM>", "<EM>", "</EM>"),
    fixed("mnuStrong", "mnuFontOpt", "<STRONG>", "<STRONG>", "</STRONG>"),
    fixed("mnuS", "mnuFontOpt", "<S>", "<S>", "</S>"),
    fixed("mnuCODE", "mnuFontOpt", "<CODE>", "<CODE>", "</CODE>"),
    fixed("mnuSAMP", "mnuFontOpt", "<SAMP>", "<SAMP>", "</SAMP>"),
    fixed("mnuKBD", "mnuFontOpt", "<KBD>", "<KBD>", "</KBD>"),
    fixed("mnuCITE", "mnuFontOpt", "<CITE>", "<CITE>", "</CITE>"),
    fixed("mnuTT", "mnuFontOpt", "<TT>", "<TT>", "</TT>"),
    asking("mnuBASE", "mnuFontOpt", "Base Font Size", "Input Font Size:", "<BASEFONT SIZE=\"",
           "\">", "Base Font Size"),

    // Paragraph.
    fixed("mnuDIV", "mnuParagraph", "<DIV>", "<DIV>", "</DIV>"),
    fixed("mnuBlockQuote", "mnuParagraph", "Block Quote", "<BLOCKQUOTE>", "</BLOCKQUOTE>"),

    // Characters.
    fixed("mnuSpace", "mnuCharacters", "Space", "&#160;"),
    fixed("mnuExclamation", "mnuCharacters", "Exclamation Mark", "&#33;"),
    fixed("mnuQuotation", "mnuCharacters", "Quotation Mark", "&#34;"),
    fixed("mnuNumber", "mnuCharacters", "Number Sign", "&#35;"),
    fixed("mnuDollar", "mnuCharacters", "Dollar Sign", "&#36;"),
    fixed("mnuPercent", "mnuCharacters", "Percent Sign", "&#37;"),
    fixed("mnuAmpersand", "mnuCharacters", "Ampersand", "&#38;"),
    fixed("mnuApostrophe", "mnuCharacters", "Apostrophe", "&#39;"),
    fixed("mnuLeftP", "mnuCharacters", "Left Parenthesis", "&#40;"),
    fixed("mnuRightP", "mnuCharacters", "Right Parenthesis", "&#41;"),
    fixed("mnuAsterisk", "mnuCharacters", "Asterisk", "&#42;"),
    fixed("mnuPlusSign", "mnuCharacters", "Plus Sign", "&#43;"),
    fixed("mnuLessThan", "mnuCharacters", "Less Than", "&#60;"),
    fixed("mnuEqual", "mnuCharacters", "Equal Sign", "&#61;"),
    fixed("mnuGreaterThan", "mnuCharacters", "Grater Than", "&#62;"),
    fixed("mnuQuestion", "mnuCharacters", "Question Mark", "&#63;"),
    fixed("mnuAT", "mnuCharacters", "Commercial At ", "&#64;"),
    fixed("mnuLeftSQ", "mnuCharacters", "Left Square Bracket", "&#91;"),
    fixed("mnuRightSQ", "mnuCharacters", "Right Square Bracket", "&#93;"),
    fixed("mnuTilde", "mnuCharacters", "Tilde", "&#126;"),
    fixed("mnuInEx", "mnuCharacters", "Inverted Exclamation", "&#161;"),
    fixed("mnuCent", "mnuCharacters", "Cent Sign", "&#162;"),
    fixed("mnuCopyright", "mnuCharacters", "Copyright", "&#169;"),
    fixed("mnuRegistered", "mnuCharacters", "Registered", "&#174;"),
    fixed("mnuOneFourth", "mnuCharacters", "Fraction One-Fourth", "&#188;"),
    fixed("mnuOneHalf", "mnuCharacters", "Fraction One-Half", "&#189;"),
    fixed("mnuThreeFourths", "mnuCharacters", "Fraction Three-Fourths", "&#190;"),

    // Table options.
    refusing("mnuALIGNagian", "mnuTableOps", "ALIGN", "Enter ALIGN Value: LEFT, CENTER, or RIGHT",
             " ALIGN=", " ", "3. I am too tired."),
    refusing("mnuValignAgain", "mnuTableOps", "VALIGN",
             "Enter VALIGN Value: TOP, MIDDLE, or BOTTOM", " VALIGN=", " ",
             "3. I don't feel like it."),
    refusing("mnuColspan", "mnuTableOps", "COLSPAN",
             "Enter COLSPAN value:  it specifies how many columns of the table a cell should span",
             " COLSPAN=", " ", "3. I only do things when I want to."),
    refusing("mnuRowSpan", "mnuTableOps", "ROWSPAN",
             "Enter COLSPAN value:  it specifies how many rows of the table a cell should span",
             " ROWSPAN=", " ", "3. No one has fed me today."),
    fixed("mnuNowRap", "mnuTableOps", "NOWRAP", " NOWRAP "),

    // Other.
    fixed("mnuNOBR", "mnuOther", "<NOBR>", "<NOBR>", "</NOBR>"),
    fixed("mnuWBR", "mnuOther", "<WBR>", "<WBR>"),
    fixed("mnuComment", "mnuOther", "Comment", "<!-- Insert Comment Here -->"),

    // Internet Explorer.
    fixed("mnuBGPROP", "mnuBack", "BGPROPERTIES=FIXED", " BGPROPERTIES=FIXED"),
    asking("mnuLeftMargin", "mnuBack", "LEFTMARGIN", "Insert Left Margin Value", " LEFTMARGIN=\"",
           "\""),
    asking("mnuTopMargin", "mnuBack", "TOPMARGIN", "Insert Top Margin Value", " TOPMARGIN=\"",
           "\""),
    asking("mnuBGSOUND", "mnuBackgroundSound", "<BGSOUND>", "Give URL name:", "<BGSOUND SRC=\"",
           "\">"),
    asking("mnuFace", "mnuFontOptions", "FACE", "Font Name:", " FACE=\"", "\" "),
    fixed("mnuControls", "mnuIMGOpt", "CONTROLS", " CONTROLS "),
    asking("mnuDYN", "mnuIMGOpt", "DYNSRC", "Input DYNSRC URL:", " DYNSRC=\"", "\" "),
    asking("mnuLOOP", "mnuIMGOpt", "LOOP", "How many loops? or type INFINITE", " LOOP=", " "),
    fixed("mnuFileOpen", "mnuIMGOpt", "START=FILEOPEN", " START=FILEOPEN "),
    fixed("mnuMouseOver", "mnuIMGOpt", "START=MOUSEOVER", " START=MOUSEOVER "),
    fixed("mnuMar", "mnuMarquee", "<MARQUEE>", "<MARQUEE>", "</MARQUEE>"),
    asking("mnuAligns", "mnuMarquee", "ALIGN", "Insert value: TOP, MIDDLE, or BOTTOM",
           " ALIGN=", " "),
    // The attribute word really is BEHAVE.
    asking("mnuBehavior", "mnuMarquee", "BEHAVIOR", "Insert value: SCROLL, SLIDE, or ALTERNATE",
           " BEHAVE=", " "),
    asking("mnuDirection", "mnuMarquee", "DIRECTION", "Insert value: LEFT or RIGHT",
           " DIRECTION=", " "),
    asking("mnuH", "mnuMarquee", "HEIGHT", "Height amount:", " HEIGHT=", " "),
    asking("mnuScrollAm", "mnuMarquee", "SCROLLAMOUNT",
           "SCROLLAMOUNT value:", " SCROLLAMOUNT=", " "),
    asking("mnuScrollD", "mnuMarquee", "SCROLLDELAY", "SCROLLDELAY value:", " SCROLLDELAY=", " "),
    asking("mnuWidthAgain", "mnuMarquee", "WIDTH", "WIDTH amount:", " WIDTH=", " "),
    fixed("mnuMAP", "mnuIE", "<MAP>", "<MAP>", "</MAP>"),
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep pointers
// to its entries, as the menu and button slots do.
std::span<const TagEntry> tagEntries() { return kEntries; }
std::span<const TagMenu> tagMenus() { return kMenus; }

// Searches the table from the top, with letter case counting, and returns a pointer into it or
// nullptr for an unknown name. Separators are passed over so that an empty name does not match one
// of them.
const TagEntry* findTagEntry(const QString& name) {
    for (const TagEntry& e : kEntries)
        if (e.kind != TagKind::Separator && name == QLatin1String(e.name)) return &e;
    return nullptr;
}

// Joins seven pieces with single carriage returns, the line break the prompt texts use too; the
// empty pieces become blank lines. The first two reasons are fixed and numbered here, so
// thirdReason has to start with its own "3.".
QString refusalMessage(const QString& thirdReason) {
    return QStringList{"I wasn't able to complete this request.",
                       "",
                       "Possible reasons:",
                       "",
                       "1. No data was entered.",
                       "2. You pressed Cancel.",
                       thirdReason}
        .join(QChar('\r'));
}

// Runs one command to its end. Fixed entries insert at once, the asking kinds share the code below
// the switch, and a refused answer returns before insert is called, which leaves the document as
// it was.
void runTagEntry(const TagEntry& e, const TagInserter& insert) {
    switch (e.kind) {
        // Separators have no action connected to them, so this case just keeps a direct call
        // harmless.
        case TagKind::Separator:
            return;
        case TagKind::Fixed:
            insert(QString::fromUtf8(e.before), QString::fromUtf8(e.close));
            return;
        case TagKind::Prompted:
        case TagKind::Refusing:
        case TagKind::Anchor:
            break;
    }
    // An empty answer does not tell a cancelled prompt from one confirmed without text, which is
    // why both messages below name the two causes together.
    const QString answer = prompts::ask(QString::fromUtf8(e.prompt), QString::fromUtf8(e.title));
    if (answer.isEmpty() && e.kind == TagKind::Refusing) {
        prompts::show(refusalMessage(QString::fromUtf8(e.reason)), kTitle, prompts::Icon::Critical);
        return;
    }
    // The anchor has a message of its own, without the list of reasons, and its reason field stays
    // empty.
    if (answer.isEmpty() && e.kind == TagKind::Anchor) {
        prompts::show("No Data or Cancel Button Pressed!", {}, prompts::Icon::Critical);
        return;
    }
    // Prompted and Refusing entries have an empty close, so their whole text goes in ahead of the
    // selection. The anchor is the asking kind with a closing text: the answer becomes part of the
    // opening tag and the selection ends up between the two.
    insert(QString::fromUtf8(e.before) + answer + QString::fromUtf8(e.after),
           QString::fromUtf8(e.close));
}
