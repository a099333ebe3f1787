/*
 * Holds the tag vocabulary as constant tables and carries out a chosen entry. The menu code walks
 * the tables to build actions and connect buttons, and each control later hands its entry to
 * runTagEntry. From there a fixed entry goes straight to the inserter, while the asking kinds
 * first get an answer from the user and build the opening text around it. Captions, prompts and
 * reasons are only marked for translation in the tables; they are translated when used, so the
 * context TagTable must be the same in both places.
 */
#include "tag_table.h"

#include <prompts.h>

#include <QCoreApplication>

namespace {

// Title of the message box of every refusal, and also the prompt title of cmdAlign.
constexpr const char* kTitle = "The Dunmere Folvarin";

// Shorthands that keep the tables one line per entry.
constexpr TagEntry fixed(const char* name, const char* menu, const char* caption, const char* open,
                         const char* close = "") {
    // The values are matched to the fields of TagEntry by position. All fields but kind are plain
    // strings, so swapping two of them in the struct would still compile and put texts in the
    // wrong place; change these helpers together with it.
    return {name, menu, caption, TagKind::Fixed, open, "", close, "", "", ""};
}
// An entry whose answer lands between before and after. The three go in together as opening text,
// ahead of the selection: mnuLOOP answered with 3 gives LOOP=3 with a space on either side. It
// takes no closing text, so an entry that asks and also closes, like cmdAnchor, is written out in
// full.
constexpr TagEntry asking(const char* name, const char* menu, const char* caption,
                          const char* prompt, const char* before, const char* after,
                          const char* title = "") {
    return {name, menu, caption, TagKind::Prompted, before, after, "", prompt, title, ""};
}
// Takes the same parts as asking plus a reason, which must come before the optional title. The
// reason is the complete third line of the refusal, its leading number included, because
// refusalMessage adds no numbering of its own.
constexpr TagEntry refusing(const char* name, const char* menu, const char* caption,
                            const char* prompt, const char* before, const char* after,
                            const char* reason, const char* title = "") {
    return {name, menu, caption, TagKind::Refusing, before, after, "", prompt, title, reason};
}
// Only the menu and the kind carry meaning here. The kind is what fillTagsMenu, connectTagButtons,
// findTagEntry and runTagEntry test to tell a line from a real entry.
constexpr TagEntry separator(const char* menu) {
    return {"", menu, "", TagKind::Separator, "", "", "", "", "", ""};
}

// Order counts twice: submenus appear in it, and a parent has to precede its children. mnuIE
// therefore stands before the five submenus placed in it. The names are also the keys that the
// menu field of an entry refers to; an entry naming a menu that is not listed here gets no action.
constexpr TagMenu kMenus[] = {
    {"mnuLists", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "&Lists")},
    {"mnuFontOpt", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "&Font Options")},
    {"mnuParagraph", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "&Paragraph")},
    {"mnuCharacters", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "C&haracters")},
    {"mnuTableOps", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "Table Options")},
    {"mnuOther", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "&Other")},
    {"mnuIE", "mnuTags", QT_TRANSLATE_NOOP("TagTable", "&Internet Explorer")},
    {"mnuBack", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "Background Properties")},
    {"mnuBackgroundSound", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "Background Sound")},
    {"mnuFontOptions", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "Font Options")},
    {"mnuIMGOpt", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "IMG Options")},
    {"mnuMarquee", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "Marquee")},
};

// Entries of one menu appear in table order, below any submenus it has, since those are added
// first; that puts mnuMAP after the submenus of mnuIE. Texts with a leading space are attributes
// for a tag already being written, the space parting them from what precedes. List entries carry
// CR LF, so selected text x under mnuUnordered becomes the item on the second line, with the
// closing tag on a third. Characters go in as numeric references, which are plain ASCII and so do
// not depend on the local encoding.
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
    {"cmdAnchor", nullptr, QT_TRANSLATE_NOOP("TagTable", "Anchor"), TagKind::Anchor, "<A NAME= \"",
     "\">", "</A>", QT_TRANSLATE_NOOP("TagTable", "Enter An Anchor Name"),
     QT_TRANSLATE_NOOP("TagTable", "Anchor"), ""},
    refusing("cmdAlign", nullptr, QT_TRANSLATE_NOOP("TagTable", "Align"),
             QT_TRANSLATE_NOOP("TagTable",
                               "Enter an Align Value:\r(for example TOP, LEFT, BOTTOM, etc.)"),
             " ALIGN=", "", QT_TRANSLATE_NOOP("TagTable", "3. I'm just in a bad mood."), kTitle),

    // Lists.
    fixed("mnuDefinition", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "&Definition List"),
          "<DL>\r\n<DT>", "\r\n</DL>"),
    fixed("mnuUnordered", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "&Unordered List"),
          "<UL>\r\n<LI>", "\r\n</UL>"),
    fixed("mnuOrdered", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "O&rdered List"), "<OL>\r\n<LI>",
          "\r\n</OL>"),
    fixed("mnuMenu", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "&Menu"), "<MENU>", "</MENU>"),
    separator("mnuLists"),
    fixed("mnuLI", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "<LI>"), "<LI>"),
    fixed("mnuDT", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "<DT>"), "<DT>"),
    fixed("mnuDD", "mnuLists", QT_TRANSLATE_NOOP("TagTable", "<DD>"), "<DD>"),

    // Font options.
    fixed("mnuBIG", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<BIG>"), "<BIG>", "</BIG>"),
    fixed("mnuSMALL", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<SMALL>"), "<SMALL>",
          "</SMALL>"),
    fixed("mnuBlink", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<BLINK>"), "<BLINK>",
          "</BLINK>"),
    fixed("mnuSUB", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<SUB>"), "<SUB>", "</SUB>"),
    fixed("mnuSUP", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<SUP>"), "<SUP>", "</SUP>"),
    fixed("mnuEM", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<EM>"), "<EM>", "</EM>"),
    fixed("mnuStrong", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<STRONG>"), "<STRONG>",
          "</STRONG>"),
    fixed("mnuS", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<S>"), "<S>", "</S>"),
    fixed("mnuCODE", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<CODE>"), "<CODE>", "</CODE>"),
    fixed("mnuSAMP", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<SAMP>"), "<SAMP>", "</SAMP>"),
    fixed("mnuKBD", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<KBD>"), "<KBD>", "</KBD>"),
    fixed("mnuCITE", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<CITE>"), "<CITE>", "</CITE>"),
    fixed("mnuTT", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "<TT>"), "<TT>", "</TT>"),
    asking("mnuBASE", "mnuFontOpt", QT_TRANSLATE_NOOP("TagTable", "Base Font Size"),
           QT_TRANSLATE_NOOP("TagTable", "Input Font Size:"), "<BASEFONT SIZE=\"", "\">",
           QT_TRANSLATE_NOOP("TagTable", "Base Font Size")),

    // Paragraph.
    fixed("mnuDIV", "mnuParagraph", QT_TRANSLATE_NOOP("TagTable", "<DIV>"), "<DIV>", "</DIV>"),
    fixed("mnuBlockQuote", "mnuParagraph", QT_TRANSLATE_NOOP("TagTable", "Block Quote"),
          "<BLOCKQUOTE>", "</BLOCKQUOTE>"),

    // Characters.
    fixed("mnuSpace", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Space"), "&#160;"),
    fixed("mnuExclamation", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Exclamation Mark"),
          "&#33;"),
    fixed("mnuQuotation", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Quotation Mark"),
          "&#34;"),
    fixed("mnuNumber", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Number Sign"), "&#35;"),
    fixed("mnuDollar", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Dollar Sign"), "&#36;"),
    fixed("mnuPercent", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Percent Sign"), "&#37;"),
    fixed("mnuAmpersand", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Ampersand"), "&#38;"),
    fixed("mnuApostrophe", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Apostrophe"), "&#39;"),
    fixed("mnuLeftP", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Left Parenthesis"), "&#40;"),
    fixed("mnuRightP", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Right Parenthesis"),
          "&#41;"),
    fixed("mnuAsterisk", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Asterisk"), "&#42;"),
    fixed("mnuPlusSign", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Plus Sign"), "&#43;"),
    fixed("mnuLessThan", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Less Than"), "&#60;"),
    fixed("mnuEqual", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Equal Sign"), "&#61;"),
    fixed("mnuGreaterThan", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Grater Than"), "&#62;"),
    fixed("mnuQuestion", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Question Mark"), "&#63;"),
    fixed("mnuAT", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Commercial At "), "&#64;"),
    fixed("mnuLeftSQ", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Left Square Bracket"),
          "&#91;"),
    fixed("mnuRightSQ", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Right Square Bracket"),
          "&#93;"),
    fixed("mnuTilde", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Tilde"), "&#126;"),
    fixed("mnuInEx", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Inverted Exclamation"),
          "&#161;"),
    fixed("mnuCent", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Cent Sign"), "&#162;"),
    fixed("mnuCopyright", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Copyright"), "&#169;"),
    fixed("mnuRegistered", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Registered"), "&#174;"),
    fixed("mnuOneFourth", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Fraction One-Fourth"),
          "&#188;"),
    fixed("mnuOneHalf", "mnuCharacters", QT_TRANSLATE_NOOP("TagTable", "Fraction One-Half"),
          "&#189;"),
    fixed("mnuThreeFourths", "mnuCharacters",
          QT_TRANSLATE_NOOP("TagTable", "Fraction Three-Fourths"), "&#190;"),

    // Table options.
    refusing("mnuALIGNagian", "mnuTableOps", QT_TRANSLATE_NOOP("TagTable", "ALIGN"),
             QT_TRANSLATE_NOOP("TagTable", "Enter ALIGN Value: LEFT, CENTER, or RIGHT"),
             " ALIGN=", " ", QT_TRANSLATE_NOOP("TagTable", "3. I am too tired.")),
    refusing("mnuValignAgain", "mnuTableOps", QT_TRANSLATE_NOOP("TagTable", "VALIGN"),
             QT_TRANSLATE_NOOP("TagTable", "Enter VALIGN Value: TOP, MIDDLE, or BOTTOM"),
             " VALIGN=", " ", QT_TRANSLATE_NOOP("TagTable", "3. I don't feel like it.")),
    refusing(
        "mnuColspan", "mnuTableOps", QT_TRANSLATE_NOOP("TagTable", "COLSPAN"),
        QT_TRANSLATE_NOOP(
            "TagTable",
            "Enter COLSPAN value:  it specifies how many columns of the table a cell should span"),
        " COLSPAN=", " ", QT_TRANSLATE_NOOP("TagTable", "3. I only do things when I want to.")),
    refusing(
        "mnuRowSpan", "mnuTableOps", QT_TRANSLATE_NOOP("TagTable", "ROWSPAN"),
        QT_TRANSLATE_NOOP(
            "TagTable",
            "Enter COLSPAN value:  it specifies how many rows of the table a cell should span"),
        " ROWSPAN=", " ", QT_TRANSLATE_NOOP("TagTable", "3. No one has fed me today.")),
    fixed("mnuNowRap", "mnuTableOps", QT_TRANSLATE_NOOP("TagTable", "NOWRAP"), " NOWRAP "),

    // Other.
    fixed("mnuNOBR", "mnuOther", QT_TRANSLATE_NOOP("TagTable", "<NOBR>"), "<NOBR>", "</NOBR>"),
    fixed("mnuWBR", "mnuOther", QT_TRANSLATE_NOOP("TagTable", "<WBR>"), "<WBR>"),
    fixed("mnuComment", "mnuOther", QT_TRANSLATE_NOOP("TagTable", "Comment"),
          "<!-- Insert Comment Here -->"),

    // Internet Explorer.
    fixed("mnuBGPROP", "mnuBack", QT_TRANSLATE_NOOP("TagTable", "BGPROPERTIES=FIXED"),
          " BGPROPERTIES=FIXED"),
    asking("mnuLeftMargin", "mnuBack", QT_TRANSLATE_NOOP("TagTable", "LEFTMARGIN"),
           QT_TRANSLATE_NOOP("TagTable", "Insert Left Margin Value"), " LEFTMARGIN=\"", "\""),
    asking("mnuTopMargin", "mnuBack", QT_TRANSLATE_NOOP("TagTable", "TOPMARGIN"),
           QT_TRANSLATE_NOOP("TagTable", "Insert Top Margin Value"), " TOPMARGIN=\"", "\""),
    asking("mnuBGSOUND", "mnuBackgroundSound", QT_TRANSLATE_NOOP("TagTable", "<BGSOUND>"),
           QT_TRANSLATE_NOOP("TagTable", "Give URL name:"), "<BGSOUND SRC=\"", "\">"),
    asking("mnuFace", "mnuFontOptions", QT_TRANSLATE_NOOP("TagTable", "FACE"),
           QT_TRANSLATE_NOOP("TagTable", "Font Name:"), " FACE=\"", "\" "),
    fixed("mnuControls", "mnuIMGOpt", QT_TRANSLATE_NOOP("TagTable", "CONTROLS"), " CONTROLS "),
    asking("mnuDYN", "mnuIMGOpt", QT_TRANSLATE_NOOP("TagTable", "DYNSRC"),
           QT_TRANSLATE_NOOP("TagTable", "Input DYNSRC URL:"), " DYNSRC=\"", "\" "),
    asking("mnuLOOP", "mnuIMGOpt", QT_TRANSLATE_NOOP("TagTable", "LOOP"),
           QT_TRANSLATE_NOOP("TagTable", "How many loops? or type INFINITE"), " LOOP=", " "),
    fixed("mnuFileOpen", "mnuIMGOpt", QT_TRANSLATE_NOOP("TagTable", "START=FILEOPEN"),
          " START=FILEOPEN "),
    fixed("mnuMouseOver", "mnuIMGOpt", QT_TRANSLATE_NOOP("TagTable", "START=MOUSEOVER"),
          " START=MOUSEOVER "),
    fixed("mnuMar", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "<MARQUEE>"), "<MARQUEE>",
          "</MARQUEE>"),
    asking("mnuAligns", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "ALIGN"),
           QT_TRANSLATE_NOOP("TagTable", "Insert value: TOP, MIDDLE, or BOTTOM"), " ALIGN=", " "),
    // The attribute word really is BEHAVE.
    asking("mnuBehavior", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "BEHAVIOR"),
           QT_TRANSLATE_NOOP("TagTable", "Insert value: SCROLL, SLIDE, or ALTERNATE"),
           " BEHAVE=", " "),
    asking("mnuDirection", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "DIRECTION"),
           QT_TRANSLATE_NOOP("TagTable", "Insert value: LEFT or RIGHT"), " DIRECTION=", " "),
    asking("mnuH", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "HEIGHT"),
           QT_TRANSLATE_NOOP("TagTable", "Height amount:"), " HEIGHT=", " "),
    asking("mnuScrollAm", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "SCROLLAMOUNT"),
           QT_TRANSLATE_NOOP("TagTable", "SCROLLAMOUNT value:"), " SCROLLAMOUNT=", " "),
    asking("mnuScrollD", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "SCROLLDELAY"),
           QT_TRANSLATE_NOOP("TagTable", "SCROLLDELAY value:"), " SCROLLDELAY=", " "),
    asking("mnuWidthAgain", "mnuMarquee", QT_TRANSLATE_NOOP("TagTable", "WIDTH"),
           QT_TRANSLATE_NOOP("TagTable", "WIDTH amount:"), " WIDTH=", " "),
    fixed("mnuMAP", "mnuIE", QT_TRANSLATE_NOOP("TagTable", "<MAP>"), "<MAP>", "</MAP>"),
};

}  // namespace

// Both spans refer to the tables themselves and copy nothing. Addresses of entries stay valid for
// the life of the program, which the click handlers in the menu code depend on.
std::span<const TagEntry> tagEntries() { return kEntries; }
std::span<const TagMenu> tagMenus() { return kMenus; }

// Walks the table from the start and compares names exactly, capitals included. The first match
// wins, so a second entry with the same name could not be reached through here. Separators are
// passed over, as they have no name to be found by.
const TagEntry* findTagEntry(const QString& name) {
    for (const TagEntry& e : kEntries)
        if (e.kind != TagKind::Separator && name == QLatin1String(e.name)) return &e;
    return nullptr;
}

// Joins seven items with six CRs, the blank ones leaving an empty line before and after the
// heading of the reasons. Both missing data and Cancel are listed because the caller knows only
// that the answer was empty. thirdReason is put in as it comes, so it must already be translated.
QString refusalMessage(const QString& thirdReason) {
    return QStringList{
        QCoreApplication::translate("TagTable", "I wasn't able to complete this request."),
        "",
        QCoreApplication::translate("TagTable", "Possible reasons:"),
        "",
        QCoreApplication::translate("TagTable", "1. No data was entered."),
        QCoreApplication::translate("TagTable", "2. You pressed Cancel."),
        thirdReason}
        .join(QChar('\r'));
}

// Separators and fixed entries are finished inside the switch; the three asking kinds leave it for
// the shared code below. Without a default branch, a compiler can warn when a new TagKind is not
// handled here. insert is called at most once, and not at all after a refusal.
void runTagEntry(const TagEntry& e, const TagInserter& insert) {
    switch (e.kind) {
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
    // The prompt comes before anything is inserted, so a refused entry leaves the document as it
    // was. Only emptiness is tested afterwards: an answer of a single space counts as an answer.
    const QString answer = prompts::ask(QCoreApplication::translate("TagTable", e.prompt),
                                        QCoreApplication::translate("TagTable", e.title));
    // Only this kind and Anchor stop on an empty answer. A Prompted entry goes on to the
    // insertion, where mnuLOOP without an answer still puts in LOOP= and its surrounding spaces.
    if (answer.isEmpty() && e.kind == TagKind::Refusing) {
        prompts::show(refusalMessage(QCoreApplication::translate("TagTable", e.reason)), kTitle,
                      prompts::Icon::Critical);
        return;
    }
    // An anchor has its own short message in place of the list of reasons, so its reason field is
    // not used, and the box is given no title here.
    if (answer.isEmpty() && e.kind == TagKind::Anchor) {
        prompts::show(QCoreApplication::translate("TagTable", "No Data or Cancel Button Pressed!"),
                      {}, prompts::Icon::Critical);
        return;
    }
    // The answer becomes part of the opening text, and close stays separate so that it can follow
    // the selection. For mnuLeftMargin an answer of 10 gives LEFTMARGIN="10"; for cmdAnchor an
    // answer of top gives an opening tag with NAME= "top", and the selected text ends up between
    // it and the closing tag.
    insert(QString::fromUtf8(e.before) + answer + QString::fromUtf8(e.after),
           QString::fromUtf8(e.close));
}
