// The table, form and frames builders: markup from filled fields, and their lasting state.
#include <edit_box.h>
#include <gtest/gtest.h>
#include <testing/scripted_prompts.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "browser_link.h"
#include "dlg_form.h"
#include "dlg_frame.h"
#include "dlg_table.h"

using prompts::Icon;

namespace {

// A small document for a builder dialog to write into. The insert function captures this, so a Doc
// must stay where it was made and outlive the dialog that holds the function; a copy would still
// write into the first one's box.
struct Doc {
    EditBox box;
    TagInserter insert = [this](const QString& o, const QString& c) {
        InsertTags(&box, false, o, c);
    };
    // "ab" + selected + "cd" with selected selected.
    explicit Doc(const QByteArray& selected = "W") { reset(selected); }
    // Can be called while a dialog is open, as the box stays the same object. With an empty
    // selection the caret simply stands between "ab" and "cd", at byte 2.
    void reset(const QByteArray& selected = "W") {
        box.setBytes("ab" + selected + "cd");
        box.selectBytes(2, selected.size());
    }
    // Marks the caret with a bar in a copy of the text, so one comparison checks both the markup
    // and where the caret was left.
    QByteArray textWithCaret() const {
        QByteArray t = box.bytes();
        t.insert(box.caretPos(), '|');
        return t;
    }
};

// Carries out deletions asked for with deleteLater, which would otherwise wait for an event loop
// that these tests do not keep running. Treat a closed dialog's pointer as gone after this call.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Finds the cell through the model index, because a cell that was never filled has no item. The
// rectangle is in viewport coordinates, so the click goes to the viewport and not to the table
// itself.
void clickCell(QTableWidget* grid, int r, int c) {
    const QRect cell = grid->visualRect(grid->model()->index(r, c));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

TEST(TableBuilder, OpensTwoByTwo) {
    Doc doc;
    frmTable* d = frmTable::open(nullptr, doc.insert);
    EXPECT_EQ(d->txtRows->text(), "2");
    EXPECT_EQ(d->txtCols->text(), "2");
    EXPECT_EQ(d->Grid1->rowCount(), 2);
    EXPECT_EQ(d->Grid1->columnCount(), 2);
    // Three characters are enough for a percentage such as "90%", which the width box accepts.
    for (QLineEdit* f : {d->txtRows, d->txtCols, d->txtCellPadding, d->txtCellSpacing,
                         d->txtBorderWidth, d->txtWidth})
        EXPECT_EQ(f->maxLength(), 3) << f->objectName().toStdString();
    EXPECT_EQ(d->hsbWidth->minimum(), 600);
    EXPECT_EQ(d->hsbWidth->maximum(), 4000);
    EXPECT_EQ(d->hsbWidth->pageStep(), 100);
    EXPECT_EQ(d->hsbWidth->value(), 600);
    d->cmdCancel->click();
    flushDeletes();
}

// Text that gives no count of at least 1 is replaced by "1" in the box, and the grid follows at
// once. So "-3" gives one row and the text "1", while "12" gives twelve rows and stays as typed.
TEST(TableBuilder, UnusableCountsBecomeOne) {
    Doc doc;
    frmTable* d = frmTable::open(nullptr, doc.insert);
    const std::pair<const char*, int> rows[] = {{"0", 1},   {"5", 5},  {"", 1},
                                                {"abc", 1}, {"-3", 1}, {"12", 12}};
    for (auto [typed, count] : rows) {
        SCOPED_TRACE(typed);
        d->txtRows->setText(typed);
        EXPECT_EQ(d->Grid1->rowCount(), count);
        EXPECT_EQ(d->txtRows->text(), count == 1 ? QString("1") : QString(typed));
        d->txtCols->setText(typed);
        EXPECT_EQ(d->Grid1->columnCount(), count);
    }
    // Clearing by keyboard puts "1" in at once.
    d->txtRows->setText("7");
    d->txtRows->selectAll();
    // A real key press takes the path of user editing, which setText does not: Qt sends textEdited
    // only for the former.
    QTest::keyClick(d->txtRows, Qt::Key_Backspace);
    EXPECT_EQ(d->txtRows->text(), "1");
    EXPECT_EQ(d->Grid1->rowCount(), 1);
    d->cmdCancel->click();
    flushDeletes();
}

// The text box edits the grid's current cell: typing writes into the cell, and moving to another
// cell loads that cell's text. The order of click, then type, is therefore what decides where a
// text lands.
TEST(TableBuilder, CellsFilledByClickingAndTyping) {
    Doc doc;
    frmTable* d = frmTable::open(nullptr, doc.insert);
    d->txtBorderWidth->setText("1");
    const std::tuple<int, int, const char*> cells[] = {
        {0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}};
    for (auto [r, c, text] : cells) {
        clickCell(d->Grid1, r, c);
        EXPECT_EQ(d->Grid1->currentRow(), r);
        EXPECT_EQ(d->Grid1->currentColumn(), c);
        // The last cell's text is gone from the box and was not copied into this cell.
        EXPECT_EQ(d->txtTable->text(), "");
        // A null item proves that emptying the box on the move did not write an empty text into
        // the new cell.
        EXPECT_EQ(d->Grid1->item(r, c), nullptr);
        QTest::keyClicks(d->txtTable, text);
        EXPECT_EQ(d->Grid1->item(r, c)->text(), text);
    }
    // Back on a filled cell the box holds that cell's text, to be edited.
    clickCell(d->Grid1, 0, 1);
    EXPECT_EQ(d->txtTable->text(), "b");
    // The cell just left keeps its text when the box is loaded with another one.
    EXPECT_EQ(d->Grid1->item(1, 1)->text(), "d");
    d->cmdOk->click();
    // The markup goes in before the selected W, which is kept, and the caret ends after it.
    // Attributes whose boxes are empty are left out, so BORDER stands alone.
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<TABLE BORDER=1>\r\n"
                                              "<TR><TD>a</TD><TD>b</TD></TR>\r\n"
                                              "<TR><TD>c</TD><TD>d</TD></TR>\r\n"
                                              "</TABLE>W|cd"));
    // Still open for the next table.
    EXPECT_TRUE(d->isVisible());
    d->cmdCancel->click();
    flushDeletes();
}

// Only the bottom side is written as an attribute; top and no side give the same plain tag. An
// empty caption gives no caption line even with a side chosen, so the first table row comes
// second.
TEST(TableBuilder, CaptionAndAttributes) {
    const struct {
        const char* what;
        int side;  // 0 none, 1 top, 2 bottom
        const char* caption;
        const char* secondLine;
    } rows[] = {
        {"bottom", 2, "Cap", "<CAPTION ALIGN=BOTTOM>Cap</CAPTION>"},
        {"top", 1, "Cap", "<CAPTION>Cap</CAPTION>"},
        {"no side", 0, "Cap", "<CAPTION>Cap</CAPTION>"},
        {"no caption", 2, "", "<TR><TD></TD></TR>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Doc doc("");
        frmTable* d = frmTable::open(nullptr, doc.insert);
        d->txtRows->setText("1");
        d->txtCols->setText("1");
        d->txtCaption->setText(r.caption);
        if (r.side == 1) d->optTop->click();
        if (r.side == 2) d->optBottom->click();
        d->cmdOk->click();
        // Splitting at LF leaves the CR at the end of each line, which is why one is added to the
        // expected text below.
        const QList<QByteArray> lines = doc.box.bytes().split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], QByteArray(r.secondLine) + "\r");
        d->cmdCancel->click();
        flushDeletes();
    }
    Doc doc("");
    frmTable* d = frmTable::open(nullptr, doc.insert);
    d->txtRows->setText("1");
    d->txtCols->setText("3");
    d->txtCellPadding->setText("2");
    d->txtCellSpacing->setText("3");
    d->txtBorderWidth->setText("4");
    // The width is written as typed, percent sign included, and the attributes keep a fixed order
    // whatever was filled first.
    d->txtWidth->setText("90%");
    d->cmdOk->click();
    EXPECT_EQ(doc.box.bytes(),
              QByteArray("ab<TABLE CELLPADDING=2 CELLSPACING=3 BORDER=4 WIDTH=90%>\r\n"
                         "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n</TABLE>cd"));
    d->cmdCancel->click();
    flushDeletes();
}

// A click into a number box must leave its whole content selected, so that the first key replaces
// the number. Clearing a row or column box puts in "1", which must be selected as well: Backspace
// then 3 has to give "3", not "13". Later digits are added as usual, so Delete, 4, 5 gives "45".
TEST(TableBuilder, NumberBoxesTakeWhatIsTypedInPlaceOfTheirNumber) {
    Doc doc;
    frmTable* d = frmTable::open(nullptr, doc.insert);
    // Keyboard focus needs an active window, so the test stops here if the dialog does not become
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    const struct {
        QLineEdit* field;
        const char* before;
        std::vector<int> keys;
        const char* after;
    } rows[] = {
        {d->txtRows, "2", {Qt::Key_Backspace, Qt::Key_3}, "3"},
        {d->txtCols, "2", {Qt::Key_3}, "3"},
        {d->txtCols, "12", {Qt::Key_Delete, Qt::Key_4, Qt::Key_5}, "45"},
        {d->txtCellPadding, "10", {Qt::Key_5}, "5"},
        {d->txtBorderWidth, "1", {Qt::Key_Backspace, Qt::Key_2}, "2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field->objectName().toStdString() + " " + r.before);
        d->txtCaption->setFocus();  // the focus comes to the box anew
        r.field->setText(r.before);
        QTest::mouseClick(r.field, Qt::LeftButton);
        // Lets anything queued by the click or the focus change run before the keys arrive.
        QCoreApplication::processEvents();
        EXPECT_TRUE(r.field->hasFocus());
        for (int key : r.keys) QTest::keyClick(r.field, Qt::Key(key));
        EXPECT_EQ(r.field->text(), r.after);
    }
    // The grid has followed the last values typed into the row and column boxes, 3 and 45.
    EXPECT_EQ(d->Grid1->rowCount(), 3);
    EXPECT_EQ(d->Grid1->columnCount(), 45);
    d->cmdCancel->click();
    flushDeletes();
}

// The header choice turns the cells of the first row into TH and leaves later rows as TD. With a
// single row the table is nothing but its header.
TEST(TableBuilder, HeaderRow) {
    const struct {
        int rows;
        const char* expected;
    } cases[] = {
        {2,
         "<TABLE>\r\n<TR><TH>a</TH><TH>b</TH></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>"},
        {1, "<TABLE>\r\n<TR><TH>a</TH><TH>b</TH></TR>\r\n</TABLE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Doc doc("");
        frmTable* d = frmTable::open(nullptr, doc.insert);
        d->txtRows->setText(QString::number(c.rows));
        const char* texts[] = {"a", "b", "c", "d"};
        // Fills the two default columns row by row: i = 3 is row 1, column 1. The current cell is
        // set before the text, because the text goes to whichever cell is current.
        for (int i = 0; i < 2 * c.rows; ++i) {
            d->Grid1->setCurrentCell(i / 2, i % 2);
            d->txtTable->setText(texts[i]);
        }
        d->chkHeaderRow->click();
        d->cmdOk->click();
        EXPECT_EQ(doc.box.bytes(), "ab" + QByteArray(c.expected) + "cd");
        d->cmdCancel->click();
        flushDeletes();
    }
}

// The slider acts on the current column, here column 1, and column 0 keeps its width. Its value
// 2880 comes out as two inches at the dialog's resolution, so one inch is 1440 units. No width
// reaches the markup.
TEST(TableBuilder, ColumnWidthOnlyChangesThePreview) {
    Doc doc;
    frmTable* d = frmTable::open(nullptr, doc.insert);
    clickCell(d->Grid1, 0, 1);
    const int other = d->Grid1->columnWidth(0);
    d->hsbWidth->setValue(2880);
    EXPECT_EQ(d->Grid1->columnWidth(1), 2 * d->logicalDpiX());
    EXPECT_EQ(d->Grid1->columnWidth(0), other);
    d->cmdOk->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<TABLE>\r\n<TR><TD></TD><TD></TD></TR>\r\n"
                                          "<TR><TD></TD><TD></TD></TR>\r\n</TABLE>Wcd"));
    d->cmdCancel->click();
    flushDeletes();
}

// Until an element button has been pressed the type word is empty, yet OK still inserts a tag with
// it. OK leaves the dialog open for more, while Cancel hides it at once.
TEST(FormBuilder, OkBeforeAnyElement) {
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    d->ssOK->click();
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<INPUT TYPE=\"\">W|cd"));
    EXPECT_TRUE(d->isVisible());
    d->ssCancel->click();
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

// One dialog serves all the rows, so each row also shows that nothing of the row before is left
// over. Empty fields give no attribute, and what stands in txtMaxLength is written as SIZE.
TEST(FormBuilder, InputElements) {
    struct Row {
        // A pointer to member, so that the table can name a button before the dialog exists.
        QPushButton* frmForm::*button;
        const char* name;
        const char* value;
        const char* maxLength;
        const char* rows;
        const char* columns;
        const char* expected;
    };
    const Row rows[] = {
        {&frmForm::ssText, "n", "v", "20", "", "",
         "<INPUT TYPE=\"TEXT\" NAME=\"n\" VALUE=\"v\" SIZE=\"20\">"},
        {&frmForm::ssTextArea, "t", "", "", "4", "40",
         "<INPUT TYPE=\"TEXTAREA\" NAME=\"t\" ROWS=\"4\" COLS=\"40\">"},
        {&frmForm::ssRadio, "r", "1", "", "", "", "<INPUT TYPE=\"RADIO\" NAME=\"r\" VALUE=\"1\">"},
        {&frmForm::ssCheck, "c", "", "", "", "", "<INPUT TYPE=\"CHECKBOX\" NAME=\"c\">"},
        {&frmForm::ssPassword, "p", "", "8", "", "",
         "<INPUT TYPE=\"PASSWORD\" NAME=\"p\" SIZE=\"8\">"},
        {&frmForm::ssHidden, "h", "x", "", "", "",
         "<INPUT TYPE=\"HIDDEN\" NAME=\"h\" VALUE=\"x\">"},
        {&frmForm::ssReset, "", "Again", "", "", "", "<INPUT TYPE=\"RESET\" VALUE=\"Again\">"},
        {&frmForm::ssSubmit, "", "", "", "", "", "<INPUT TYPE=\"SUBMIT\">"},
    };
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        doc.reset();
        (d->*r.button)->click();
        d->txtName->setText(r.name);
        d->txtValue->setText(r.value);
        d->txtMaxLength->setText(r.maxLength);
        d->txtRows->setText(r.rows);
        d->txtColumn->setText(r.columns);
        d->ssOK->click();
        EXPECT_EQ(doc.textWithCaret(), "ab" + QByteArray(r.expected) + "W|cd");
        // OK empties the fields, whether or not the chosen element shows them.
        for (QLineEdit* f : {d->txtName, d->txtValue, d->txtMaxLength, d->txtRows, d->txtColumn})
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    }
    d->ssCancel->click();
    flushDeletes();
}

// Choosing another element hides a field but does not clear it, and the tag is built from whatever
// the fields hold. The 10 entered for the text box therefore ends up in the radio button's tag.
TEST(FormBuilder, HiddenMaxLengthStillCountsForARadioButton) {
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    d->ssText->click();
    d->txtMaxLength->setText("10");
    d->ssRadio->click();
    EXPECT_TRUE(d->txtMaxLength->isHidden());
    d->txtName->setText("r");
    d->ssOK->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<INPUT TYPE=\"RADIO\" NAME=\"r\" SIZE=\"10\">Wcd"));
    d->ssCancel->click();
    flushDeletes();
}

// Each label goes with its field. The order of the rows makes fields appear and disappear again:
// rows are off for the text box, on for the text area and off for the reset button.
TEST(FormBuilder, ElementButtonsShowAndHideFields) {
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    struct Row {
        QPushButton* frmForm::*button;
        const char* caption;
        bool maxLength, rows, columns;  // shown
    };
    const Row rows[] = {
        {&frmForm::ssText, "Text Box", true, false, true},
        {&frmForm::ssTextArea, "Text Area", true, true, true},
        {&frmForm::ssReset, "Reset Button", false, false, false},
        {&frmForm::ssRadio, "Radio Button", false, false, true},
        {&frmForm::ssCheck, "Check Box", false, false, true},
        {&frmForm::ssListBox, "List Box", false, true, true},
        {&frmForm::ssPassword, "Password Box", true, false, true},
        {&frmForm::ssHidden, "Hidden Box", false, false, false},
        {&frmForm::ssSubmit, "Submit Button", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        (d->*r.button)->click();
        EXPECT_EQ(d->lblUpdate->text(), r.caption);
        // isHidden tells whether the widget itself was hidden, so the answer does not depend on
        // its parents being on screen, as isVisible would.
        EXPECT_FALSE(d->txtName->isHidden());
        EXPECT_FALSE(d->txtValue->isHidden());
        EXPECT_EQ(!d->txtMaxLength->isHidden(), r.maxLength);
        EXPECT_EQ(!d->lblMaxLength->isHidden(), r.maxLength);
        EXPECT_EQ(!d->txtRows->isHidden(), r.rows);
        EXPECT_EQ(!d->lblRows->isHidden(), r.rows);
        EXPECT_EQ(!d->txtColumn->isHidden(), r.columns);
        EXPECT_EQ(!d->lblColumn->isHidden(), r.columns);
    }
    d->ssCancel->click();
    flushDeletes();
}

// For a list box the column field gives the number of options. Fractions are rounded with halves
// going to the even number, so "2.5" gives 2 and "3.5" gives 4. Zero and negative numbers give one
// option, but an empty field gives none. Text that is no number, or one as large as 99999, is
// refused with a message.
TEST(FormBuilder, ListBox) {
    const struct {
        const char* columns;
        int options;  // -1: refused
    } rows[] = {
        {"3", 3},   {"", 0},    {"0", 1},    {"-4", 1},     {"2.5", 2},
        {"3.5", 4}, {" 2 ", 2}, {"abc", -1}, {"99999", -1}, {"1e9", -1},
    };
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    d->ssListBox->click();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.columns);
        doc.reset();
        // Made anew for each row, so that the first prompt it reports belongs to this row.
        ScriptedPrompts script;
        if (r.options < 0) script.message();
        d->txtName->setText("N");
        // Neither this text nor the one in the rows field may turn up in the list box's markup.
        d->txtValue->setText("ignored");
        d->txtRows->setText("ignored");
        d->txtColumn->setText(r.columns);
        d->ssOK->click();
        if (r.options < 0) {
            // A refused count must leave the document untouched.
            EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));
            EXPECT_EQ(script.messages(), QStringList{"Incorrect Value"});
            EXPECT_EQ(script.shown()[0].icon, Icon::Critical);
            continue;
        }
        QByteArray expected = "ab<SELECT NAME=\"N\">";
        for (int i = 0; i < r.options; ++i) expected += "\r\n<OPTION>";
        expected += "\r\n</SELECT>W|cd";
        EXPECT_EQ(doc.textWithCaret(), expected);
        EXPECT_EQ(d->txtColumn->text(), "");
    }
    // The last row was refused, so the fields may still hold its text. With no name the SELECT tag
    // still carries an empty NAME, unlike the INPUT tags, which leave it out.
    d->txtName->clear();
    d->txtColumn->clear();
    doc.reset();
    d->ssOK->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<SELECT NAME=\"\">\r\n</SELECT>Wcd"));
    d->ssCancel->click();
    flushDeletes();
}

// The form button asks for an action and inserts at once, without OK. An empty answer inserts
// nothing, although the label already names the form template.
TEST(FormBuilder, FormTemplate) {
    Doc doc;
    frmForm* d = frmForm::open(nullptr, doc.insert);
    d->ssText->click();
    {
        ScriptedPrompts script;
        // The answer is set up before the click, because the click is what opens the prompt.
        script.input("");
        d->ssAnyForm->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, "Please Insert Action for POST");
        EXPECT_EQ(script.shown()[0].title, "Insert Action");
    }
    EXPECT_EQ(d->lblUpdate->text(), "Form Template");
    EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));
    {
        ScriptedPrompts script;
        script.input("/cgi-bin/post");
        d->ssAnyForm->click();
    }
    // With a closing tag the selection is wrapped, and the caret is left after the selected text
    // but inside the form.
    EXPECT_EQ(doc.textWithCaret(),
              QByteArray("ab<FORM METHOD=POST ACTION=\"/cgi-bin/post\">\r\nW|</FORM>cd"));
    // The type word stays that of the last element button.
    doc.reset("");
    d->ssOK->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<INPUT TYPE=\"TEXT\">cd"));
    d->ssCancel->click();
    flushDeletes();
}

// Before an option is chosen both groups of fields are hidden and inserting does nothing. Each
// option then shows its own group and hides the other; NoFrames has no fields, so it hides both.
TEST(FramesBuilder, OptionsShowTheirFields) {
    Doc doc;
    frmFrame* d = frmFrame::open(nullptr, doc.insert);
    const QList<QWidget*> frameset{d->txtRows, d->txtCols, d->lblRows, d->lblCols};
    const QList<QWidget*> frame{d->txtSrc,       d->picOpen,        d->chkForwardSlash,
                                d->txtName,      d->txtMarginWidth, d->txtMarginHeight,
                                d->fraScrolling, d->chkNoResize};
    auto shown = [](const QList<QWidget*>& ws, bool expected) {
        for (QWidget* w : ws) EXPECT_EQ(!w->isHidden(), expected) << w->objectName().toStdString();
    };
    EXPECT_EQ(d->lblWhatOpt->text(), "Select An Option");
    shown(frameset, false);
    shown(frame, false);
    EXPECT_TRUE(d->chkForwardSlash->isChecked());
    // No scrolling choice is made at the start; Auto becomes the checked one after a frame has
    // been inserted.
    EXPECT_FALSE(d->optYes->isChecked() || d->optNo->isChecked() || d->optAuto->isChecked());
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("abWcd"));

    d->cmdFrameSet->click();
    EXPECT_EQ(d->lblWhatOpt->text(), "FrameSet");
    shown(frameset, true);
    shown(frame, false);
    d->cmdFrame->click();
    EXPECT_EQ(d->lblWhatOpt->text(), "Frame");
    shown(frameset, false);
    shown(frame, true);
    d->cmdNoFrames->click();
    EXPECT_EQ(d->lblWhatOpt->text(), "NoFrames");
    shown(frameset, false);
    shown(frame, false);
    d->cmdFinished->click();
    EXPECT_FALSE(d->isVisible());
    flushDeletes();
}

// FRAMESET and NOFRAMES wrap the selection and leave the caret before the closing tag. FRAME has
// no closing tag: it ends with a line end, and the caret goes after that.
TEST(FramesBuilder, FramesetFrameAndNoFrames) {
    Doc doc;
    frmFrame* d = frmFrame::open(nullptr, doc.insert);
    d->cmdFrameSet->click();
    d->txtRows->setText("50%,*");
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<FRAMESET ROWS=\"50%,*\">\r\nW|</FRAMESET>cd"));
    EXPECT_EQ(d->txtRows->text(), "");
    doc.reset("");
    // The rows field was emptied by the insertion before, so this tag carries COLS alone.
    d->txtCols->setText("1,2");
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<FRAMESET COLS=\"1,2\">\r\n</FRAMESET>cd"));

    d->cmdFrame->click();
    doc.reset("");
    d->txtSrc->setText("a.htm");
    d->txtName->setText("left");
    d->txtMarginWidth->setText("2");
    d->txtMarginHeight->setText("3");
    d->optYes->click();
    d->chkNoResize->setChecked(true);
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.textWithCaret(),
              QByteArray("ab<FRAME SRC=\"a.htm\" NAME=\"left\" MARGINWIDTH=\"2\" "
                         "MARGINHEIGHT=\"3\" SCROLLING=\"YES\" NORESIZE>\r\n|cd"));
    for (QLineEdit* f : {d->txtSrc, d->txtName, d->txtMarginWidth, d->txtMarginHeight})
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    // Inserting a frame clears its texts and sets scrolling back to Auto, so the next frame does
    // not inherit the last one's settings.
    EXPECT_TRUE(d->optAuto->isChecked());
    EXPECT_FALSE(d->optYes->isChecked());
    EXPECT_FALSE(d->chkNoResize->isChecked());

    doc.reset("");
    d->txtSrc->setText("b.htm");
    d->cmdInsertTag->click();
    // Auto is written as no SCROLLING attribute at all, so the source is the only one here.
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<FRAME SRC=\"b.htm\">\r\ncd"));
    doc.reset("");
    d->optNo->click();
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.box.bytes(), QByteArray("ab<FRAME SCROLLING=\"NO\">\r\ncd"));

    d->cmdNoFrames->click();
    doc.reset();
    d->cmdInsertTag->click();
    EXPECT_EQ(doc.textWithCaret(), QByteArray("ab<NOFRAMES>\r\nW|</NOFRAMES>cd"));
    EXPECT_TRUE(d->isVisible());
    d->cmdFinished->click();
    flushDeletes();
}

// With the box for forward slashes checked, as it is at the start, a picked path is turned before
// it is shown. Changing the box rewrites the path already in the field, so unchecking it brings
// the backslashes back without picking the file again.
TEST(FramesBuilder, FindFileForSource) {
    Doc doc;
    frmFrame* d = frmFrame::open(nullptr, doc.insert);
    d->cmdFrame->click();
    {
        ScriptedPrompts script;
        script.openFile("C:\\site\\menu.htm");
        d->picOpen->click();
        EXPECT_EQ(script.shown()[0].text, qtFileFilter(kPageFilter));
    }
    EXPECT_EQ(d->txtSrc->text(), "C:/site/menu.htm");
    d->chkForwardSlash->click();
    EXPECT_EQ(d->txtSrc->text(), "C:\\site\\menu.htm");
    d->cmdFinished->click();
    flushDeletes();
}

}  // namespace
