// The six element dialogs: fields in, markup out, and how they open and close.
#include <edit_box.h>
#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "browser_link.h"
#include "dlg_body.h"
#include "dlg_embed.h"
#include "dlg_font.h"
#include "dlg_graphiclink.h"
#include "dlg_hrinput.h"
#include "dlg_links.h"

using prompts::Icon;

namespace {

// One document with "W" selected between "ab" and "cd", and the inserter the dialogs use.
struct Doc {
    EditBox box;
    // Captures this, so the Doc must outlive any dialog that can still insert, and must not be
    // moved meanwhile.
    TagInserter insert = [this](const QString& o, const QString& c) {
        InsertTags(&box, false, o, c);
    };
    // Byte 2 with length 1 is the "W". Tags that wrap it leave "ab" and "cd" untouched on either
    // side, which shows that the markup went in at the selection.
    Doc() {
        box.setBytes("abWcd");
        box.selectBytes(2, 1);
    }
    // Marks the caret in a copy, so that text and caret position can be compared in one string.
    QByteArray textWithCaret() const {
        QByteArray t = box.bytes();
        t.insert(box.caretPos(), '|');
        return t;
    }
};

// Deletes what closed dialogs left for deletion.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Red and the mixed values would show swapped red and blue parts, which white and black can't. The
// value 0x0a has to be padded to "0A", and letters come out in upper case.
TEST(HtmlColorText, ReversesThePairs) {
    const std::pair<QColor, const char*> rows[] = {
        {QColor(255, 0, 0), "#FF0000"},  {QColor(255, 255, 255), "#FFFFFF"},
        {QColor(0, 0, 0), "#000000"},    {QColor(0x12, 0x34, 0x56), "#123456"},
        {QColor(0, 0, 0x0a), "#00000A"}, {QColor(0xab, 0xcd, 0xef), "#ABCDEF"},
    };
    for (auto [color, text] : rows) EXPECT_EQ(HtmlColorText(color), QString(text));
}

// While a dialog is open, opening it again returns the same window with its fields as they were.
// Once it is closed and deleted, the next call builds a new one with the starting values.
TEST(ElementDialogs, OpenOnceOnTopCentredAndFreshEachTime) {
    Doc doc;
    frmLinks* first = frmLinks::open(nullptr, doc.insert);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centring uses the full screen area and whole-number division, so an odd difference loses
    // half a pixel here just as it does in the dialog.
    EXPECT_EQ(first->frameGeometry().left(), (screen.width() - first->width()) / 2);
    EXPECT_EQ(first->frameGeometry().top(), (screen.height() - first->height()) / 2);
    first->txtAnchor->setText("kept while open");
    EXPECT_EQ(frmLinks::open(nullptr, doc.insert), first);
    EXPECT_EQ(first->txtAnchor->text(), "kept while open");

    first->cmdCancel->click();
    // The closed dialog has to be gone before the next open, which is meant to build a new window
    // and not hand back the old one.
    flushDeletes();
    frmLinks* second = frmLinks::open(nullptr, doc.insert);
    EXPECT_EQ(second->txtAnchor->text(), "");
    EXPECT_EQ(second->txtURL->text(), "http://");
    EXPECT_TRUE(second->chkForwardSlash->isChecked());
    second->cmdCancel->click();
    flushDeletes();
    EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));
}

// Clicking a word chooses what the next colour is for, and the colour button then opens the
// picker. A background colour is also painted behind the four sample words, so the preview shows
// text and background together.
TEST(BodyDialog, WhiteBackgroundWithPreview) {
    Doc doc;
    ScriptedPrompts script;
    script.color(QColor(Qt::white));
    frmBody* d = frmBody::open(nullptr, doc.insert);
    QTest::mouseClick(d->lblBG, Qt::LeftButton);
    EXPECT_EQ(d->lblUpdate->text(), "Background");
    d->cmdShow->click();
    EXPECT_EQ(d->txtBG->text(), "#FFFFFF");
    // The casts give the list one common element type, QLabel*, which the braces need for the
    // loop.
    for (QLabel* l :
         {(QLabel*)d->lblText, (QLabel*)d->lblLink, (QLabel*)d->lblVlink, (QLabel*)d->lblAlink})
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::white))
            << l->objectName().toStdString();
    // OK inserts the tag and closes the window, unlike the builder dialogs that stay open for
    // more.
    d->cmdOK->click();
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<BODY BGCOLOR=\"#FFFFFF\">W|cd"));
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

// Each of the four words sends the picked colour to its own field and to its own text colour. The
// background field is checked every time, since it must stay empty when a word is the target.
TEST(BodyDialog, ColourTargetsAndTheirLabels) {
    Doc doc;
    frmBody* d = frmBody::open(nullptr, doc.insert);
    const std::tuple<ClickLabel*, const char*, QLineEdit*> rows[] = {
        {d->lblText, "Text", d->txtText},
        {d->lblLink, "Link", d->txtLink},
        {d->lblVlink, "V Link", d->txtVlink},
        {d->lblAlink, "A Link", d->txtAlink}};
    for (auto [label, target, field] : rows) {
        SCOPED_TRACE(target);
        // A new script for each row, so the colour queued here answers just this row's picker.
        ScriptedPrompts script;
        script.color(QColor(0x11, 0x22, 0x33));
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(d->lblUpdate->text(), target);
        d->cmdShow->click();
        EXPECT_EQ(field->text(), "#112233");
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));
        EXPECT_EQ(d->txtBG->text(), "");
    }
    d->cmdCancel->click();
    flushDeletes();
    EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));
}

// Without a target the picker still opens, but the colour it returns goes nowhere. A cancelled
// picker leaves the field of the chosen target alone, so OK ends up with a bare BODY tag.
TEST(BodyDialog, ChooseColorWithoutTargetOrCancelledChangesNothing) {
    Doc doc;
    frmBody* d = frmBody::open(nullptr, doc.insert);
    {
        ScriptedPrompts script;
        script.color(QColor(Qt::red));
        d->cmdShow->click();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    QTest::mouseClick(d->lblText, Qt::LeftButton);
    {
        ScriptedPrompts script;
        // The empty optional stands for a picker closed with Cancel.
        script.color(std::nullopt);
        d->cmdShow->click();
    }
    for (QLineEdit* f : {d->txtBG, d->txtText, d->txtLink, d->txtVlink, d->txtAlink})
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    d->cmdOK->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<BODY>Wcd"));
    flushDeletes();
}

// The six distinct values make any swap of fields visible in the result. The order of attributes
// is fixed by the dialog: background colour, text, the three link colours, then the picture.
TEST(BodyDialog, EveryFieldInOrderAndHelp) {
    Doc doc;
    frmBody* d = frmBody::open(nullptr, doc.insert);
    {
        ScriptedPrompts script;
        script.message();
        d->cmdHUH->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text,
                  "You must click on a word such as TEXT before pressing Choose Color!\r\n");
        EXPECT_EQ(script.shown()[0].title, "Help");
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    }
    d->txtBG->setText("#000001");
    d->txtText->setText("#000002");
    d->txtLink->setText("#000003");
    d->txtVlink->setText("#000004");
    d->txtAlink->setText("#000005");
    d->txtBackground->setText(" ");  // a blank counts as content
    d->cmdOK->click();
    EXPECT_EQ(doc.box.bytes(),
              QByteArray("ab<BODY BGCOLOR=\"#000001\" TEXT=\"#000002\" LINK=\"#000003\" "
                         "VLINK=\"#000004\" ALINK=\"#000005\" BACKGROUND=\" \">Wcd"));
    flushDeletes();
}

// The slash box decides how a chosen path is written. Ticked, it turns backslashes round as the
// path arrives; unticked, it leaves them, so the last file keeps its backslashes.
TEST(BodyDialog, FindFileForBackgroundPicture) {
    Doc doc;
    frmBody* d = frmBody::open(nullptr, doc.insert);
    {
        ScriptedPrompts script;
        script.openFile("C:\\pics\\bg.gif");
        d->PicOpen2->click();
        EXPECT_EQ(script.shown()[0].text, qtFileFilter(kGraphicFilter));
    }
    EXPECT_EQ(d->txtBackground->text(), "C:/pics/bg.gif");
    {
        ScriptedPrompts script;
        // An empty name is a cancelled file dialog, and the path chosen before must survive it.
        script.openFile("");
        d->PicOpen2->click();
    }
    EXPECT_EQ(d->txtBackground->text(), "C:/pics/bg.gif");
    d->chkForwardSlash->click();
    EXPECT_EQ(d->txtBackground->text(), "C:\\pics\\bg.gif");
    {
        ScriptedPrompts script;
        script.openFile("D:\\x\\y.jpg");
        d->PicOpen2->click();
    }
    EXPECT_EQ(d->txtBackground->text(), "D:\\x\\y.jpg");
    d->cmdCancel->click();
    flushDeletes();
}

// Each chosen face is added behind the earlier ones with a comma, giving a list of fallbacks. The
// size is written without quotes and the face list with them.
TEST(FontDialog, SizeAndFaceListWrapTheSelection) {
    Doc doc;
    frmFont* d = frmFont::open(nullptr, doc.insert);
    EXPECT_EQ(d->txtFontSize->maxLength(), 2);
    d->txtFontSize->setText("3");
    {
        ScriptedPrompts script;
        // Three answers are queued, one for each click below, and they are used up in this order.
        script.font(QFont("Arial")).font(QFont("Helvetica")).font(std::nullopt);
        d->cmdChooseFace->click();
        EXPECT_EQ(d->txtFontFace->text(), "Arial");
        d->cmdChooseFace->click();
        d->cmdChooseFace->click();  // cancelled: the list stays
    }
    EXPECT_EQ(d->txtFontFace->text(), "Arial,Helvetica");
    d->cmdOK->click();
    EXPECT_EQ(doc.textWithCaret(),
              QByteArray("ab<FONT SIZE=3 FACE=\"Arial,Helvetica\">W|</FONT>cd"));
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

// The second picker is cancelled and must not wipe the red chosen first. With no field filled, OK
// still wraps the selection in a plain FONT pair.
TEST(FontDialog, ColourUnquotedAndEmptyFields) {
    {
        Doc doc;
        frmFont* d = frmFont::open(nullptr, doc.insert);
        ScriptedPrompts script;
        script.color(QColor(Qt::red)).color(std::nullopt);
        d->cmdChooseColor->click();
        d->cmdChooseColor->click();
        EXPECT_EQ(d->txtFontColor->text(), "#FF0000");
        d->cmdOK->click();
        EXPECT_EQ(doc.box.bytes(), QByteArray("ab<FONT COLOR=#FF0000>W</FONT>cd"));
        flushDeletes();
    }
    {
        Doc doc;
        frmFont* d = frmFont::open(nullptr, doc.insert);
        d->cmdOK->click();
        EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<FONT>W|</FONT>cd"));
        flushDeletes();
    }
}

// The unit only matters next to a width: percent adds the sign, while pixels and no unit write the
// bare number. A percent choice without a width leaves nothing behind.
TEST(HRDialog, Markup) {
    struct Row {
        const char* what;
        const char* width;
        int unit;  // 0 none, 1 percent, 2 pixels
        const char* thickness;
        // Index 0 is LEFT, 2 is CENTER and 3 is an empty entry, which writes no ALIGN, just like
        // -1.
        int align;  // index in the list, -1 none
        bool noShade;
        const char* expected;
    };
    const Row rows[] = {
        {"every option", "50", 1, "4", 2, true, "<HR WIDTH=50% SIZE=4 ALIGN=CENTER NOSHADE>"},
        {"width without unit", "50", 0, "", -1, false, "<HR WIDTH=50>"},
        {"width in pixels", "120", 2, "", -1, false, "<HR WIDTH=120>"},
        {"percent without width", "", 1, "", -1, false, "<HR>"},
        {"the empty align entry", "", 0, "", 3, false, "<HR>"},
        {"left", "", 0, "", 0, false, "<HR ALIGN=LEFT>"},
        {"nothing", "", 0, "", -1, false, "<HR>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Doc doc;
        // OK closes the dialog and the end of the loop deletes it, so every row starts with no
        // unit and no alignment chosen. The checks that follow rely on that.
        frmHRInput* d = frmHRInput::open(nullptr, doc.insert);
        EXPECT_EQ(d->cboAlign->count(), 4);
        EXPECT_EQ(d->cboAlign->currentIndex(), -1);
        EXPECT_FALSE(d->optPercent->isChecked() || d->OptPixel->isChecked());
        d->txtWidthInput->setText(r.width);
        if (r.unit == 1) d->optPercent->click();
        if (r.unit == 2) d->OptPixel->click();
        d->txtThickInput->setText(r.thickness);
        d->cboAlign->setCurrentIndex(r.align);
        d->chkNoShade->setChecked(r.noShade);
        d->cmdOK->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(doc.textWithCaret(), "ab" + QByteArray(r.expected) + "W|cd");
        flushDeletes();
    }
}

// The anchor is joined to the address with a "#", and works without an address as a link inside
// the page. HREF is written even when both are empty, whereas an empty target writes nothing.
TEST(LinkDialog, Markup) {
    const struct {
        const char* url;
        const char* anchor;
        const char* target;
        const char* expected;
    } rows[] = {
        {"", "", "", "<A HREF=\"\">"},
        {"http://", "", "", "<A HREF=\"http://\">"},
        {"page.htm", "top", "", "<A HREF=\"page.htm#top\">"},
        {"", "top", "main", "<A HREF=\"#top\" TARGET=\"main\">"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        Doc doc;
        frmLinks* d = frmLinks::open(nullptr, doc.insert);
        d->txtURL->setText(r.url);
        d->txtAnchor->setText(r.anchor);
        d->txtTarget->setText(r.target);
        d->cmdOK->click();
        EXPECT_EQ(doc.textWithCaret(), "ab" + QByteArray(r.expected) + "W|</A>cd");
        EXPECT_FALSE(d->isVisible());
        flushDeletes();
    }
}

TEST(LinkDialog, ForwardSlashesRoundTripAndFindFile) {
    Doc doc;
    frmLinks* d = frmLinks::open(nullptr, doc.insert);
    d->chkForwardSlash->click();
    EXPECT_EQ(d->txtURL->text(), "http:\\\\");
    d->chkForwardSlash->click();
    EXPECT_EQ(d->txtURL->text(), "http://");
    {
        ScriptedPrompts script;
        script.openFile("C:\\site\\index.htm");
        d->picOpen->click();
        EXPECT_EQ(script.shown()[0].text, qtFileFilter(kPageFilter));
    }
    EXPECT_EQ(d->txtURL->text(), "C:/site/index.htm");
    d->cmdCancel->click();
    flushDeletes();
}

TEST(ImageDialog, OnlyAFileGivesTwoBlanksAfterIMG) {
    Doc doc;
    frmGraphicLink* d = frmGraphicLink::open(nullptr, doc.insert);
    d->txtURL->setText("a.gif");
    d->cmdOK->click();
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<IMG  SRC=\"a.gif\">W|cd"));
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

// The fields are filled in a different order from the one they are written in: LOWSRC follows
// BORDER, and SRC comes after ALIGN. A border of "0" counts as content and is written, and the map
// name gets a "#" in front.
TEST(ImageDialog, EveryFieldInOrder) {
    Doc doc;
    frmGraphicLink* d = frmGraphicLink::open(nullptr, doc.insert);
    EXPECT_EQ(d->cboAlign->count(), 10);
    EXPECT_EQ(d->cboAlign->currentText(), "");
    d->txtURL->setText("a.gif");
    d->txtLowSRC->setText("low.gif");
    d->txtALT->setText("A cat");
    d->txtWidth->setText("10");
    d->txtHeight->setText("20");
    d->txtHSpace->setText("3");
    d->txtVSpace->setText("4");
    d->txtBorder->setText("0");
    // Looked up by its text, so the test doesn't depend on the entry's position in the list.
    d->cboAlign->setCurrentIndex(d->cboAlign->findText("ABSMIDDLE"));
    d->txtUseMap->setText("m");
    d->chkISMAP->setChecked(true);
    d->cmdOK->click();
    EXPECT_EQ(
        doc.box.bytes(),
        QByteArray("ab<IMG  ALT=\"A cat\" WIDTH=10 HEIGHT=20 HSPACE=3 VSPACE=4 BORDER=0 "
                   "LOWSRC=\"low.gif\" ALIGN=ABSMIDDLE SRC=\"a.gif\" USEMAP=\"#m\" ISMAP>Wcd"));
    flushDeletes();
}

// An editable combo box can complete typed text from its list, and that happens on key presses,
// not when the text is set by code. Typing key by key shows that the lower case isn't replaced by
// a list entry's spelling.
TEST(ImageDialog, AlignTypedInLowerCaseStaysSo) {
    Doc doc;
    frmGraphicLink* d = frmGraphicLink::open(nullptr, doc.insert);
    d->txtURL->setText("a.gif");
    QTest::keyClicks(d->cboAlign->lineEdit(), "middle");
    EXPECT_EQ(d->cboAlign->currentText(), "middle");
    d->cmdOK->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<IMG  ALIGN=middle SRC=\"a.gif\">Wcd"));
    flushDeletes();
}

// One slash box serves both file fields. It converts each path on arrival and, when clicked off,
// turns both back together.
TEST(ImageDialog, ForwardSlashesConvertBothFiles) {
    Doc doc;
    frmGraphicLink* d = frmGraphicLink::open(nullptr, doc.insert);
    {
        ScriptedPrompts script;
        script.openFile("C:\\a\\big.jpg").openFile("C:\\a\\small.jpg");
        d->picOpen->click();
        d->PicOpen2->click();
        EXPECT_EQ(script.shown()[1].text, qtFileFilter(kGraphicFilter));
    }
    EXPECT_EQ(d->txtURL->text(), "C:/a/big.jpg");
    EXPECT_EQ(d->txtLowSRC->text(), "C:/a/small.jpg");
    d->chkForwardSlash->click();
    EXPECT_EQ(d->txtURL->text(), "C:\\a\\big.jpg");
    EXPECT_EQ(d->txtLowSRC->text(), "C:\\a\\small.jpg");
    d->cmdCancel->click();
    flushDeletes();
}

// The file is what decides: a width alone isn't enough for a tag, so OK just closes the window and
// leaves the document as it was.
TEST(EmbedDialog, EmptyFileInsertsNothingAndCloses) {
    Doc doc;
    frmEmbed* d = frmEmbed::open(nullptr, doc.insert);
    d->txtWidth->setText("100");
    d->cmdOK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));
    flushDeletes();
}

// Here the file comes last in the tag, after the sizes, and is the only value in quotes. The path
// keeps the drive letter and only has its slashes turned.
TEST(EmbedDialog, FileAndSize) {
    Doc doc;
    frmEmbed* d = frmEmbed::open(nullptr, doc.insert);
    {
        ScriptedPrompts script;
        script.openFile("C:\\movies\\a.swf").openFile("");
        d->picOpen->click();
        d->picOpen->click();  // cancelled: the path stays
        EXPECT_EQ(script.shown()[0].text, qtFileFilter(kAnyFileFilter));
    }
    EXPECT_EQ(d->txtURL->text(), "C:/movies/a.swf");
    d->txtWidth->setText("100");
    d->txtHeight->setText("50");
    d->cmdOK->click();
    EXPECT_EQ(doc.textWithCaret(),
              QByteArray("ab<EMBED WIDTH=100 HEIGHT=50 SRC=\"C:/movies/a.swf\">W|cd"));
    flushDeletes();
}

// With no edit box the inserter gets a null pointer, as when a dialog outlives the last document.
// OK must then get through without touching a document and still close the window.
TEST(ElementDialogs, NoDocumentOpenClosesAndInsertsNothing) {
    const TagInserter nowhere = [](const QString& o, const QString& c) {
        InsertTags(nullptr, false, o, c);
    };
    frmHRInput* d = frmHRInput::open(nullptr, nowhere);
    d->txtWidthInput->setText("5");
    d->cmdOK->click();
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

}  // namespace
