/*
 * Shows three options, reveals the fields that belong to the one clicked, and writes the matching
 * frame tag at each press of Insert Tag. The word in lblWhatOpt is the dialog's state: the option
 * handlers set it along with showFields(), and insertTag() branches on it. After an insertion the
 * fields just used are reset and the dialog stays open, so a frameset and its frames can be added
 * one after another.
 */
#include "dlg_frame.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmFrame::frmFrame(QWidget* parent, TagInserter insert, PagePlace place)
    : QDialog(parent), m_insert(std::move(insert)), m_place(std::move(place)) {
    setObjectName("frmFrame");
    makeElementDialog(this, tr("Frame"));

    cmdFrameSet = named(new QRadioButton(tr("FrameSet"), this), "cmdFrameSet");
    cmdFrame = named(new QRadioButton(tr("Frame"), this), "cmdFrame");
    cmdNoFrames = named(new QRadioButton(tr("NoFrames"), this), "cmdNoFrames");
    lblWhatOpt = named(new QLabel(tr("Select An Option"), this), "lblWhatOpt");
    QFont bold = lblWhatOpt->font();
    bold.setBold(true);
    lblWhatOpt->setFont(bold);
    lblRows = named(new QLabel(tr("&Rows:"), this), "lblRows");
    txtRows = named(new QLineEdit(this), "txtRows");
    lblCols = named(new QLabel(tr("&Cols:"), this), "lblCols");
    txtCols = named(new QLineEdit(this), "txtCols");
    lblSrc = named(new QLabel(tr("&Src:"), this), "lblSrc");
    txtSrc = named(new QLineEdit(this), "txtSrc");
    picOpen = makeFindFileButton(this, "picOpen");
    chkForwardSlash = named(new QCheckBox(tr("Forward Slashes"), this), "chkForwardSlash");
    chkForwardSlash->setChecked(true);
    lblName = named(new QLabel(tr("&Name:"), this), "lblName");
    txtName = named(new QLineEdit(this), "txtName");
    lblMarginWidth = named(new QLabel(tr("Margin &Width:"), this), "lblMarginWidth");
    txtMarginWidth = named(new QLineEdit(this), "txtMarginWidth");
    lblMarginHeight = named(new QLabel(tr("Margin &Height:"), this), "lblMarginHeight");
    txtMarginHeight = named(new QLineEdit(this), "txtMarginHeight");
    fraScrolling = named(new QGroupBox(tr("Scrolling"), this), "fraScrolling");
    optYes = named(new QRadioButton(tr("Yes"), fraScrolling), "optYes");
    optNo = named(new QRadioButton(tr("No"), fraScrolling), "optNo");
    optAuto = named(new QRadioButton(tr("Auto"), fraScrolling), "optAuto");
    auto* scrolling = new QHBoxLayout(fraScrolling);
    scrolling->addWidget(optYes);
    scrolling->addWidget(optNo);
    scrolling->addWidget(optAuto);
    chkNoResize = named(new QCheckBox(tr("No Resize"), this), "chkNoResize");
    cmdInsertTag = named(new QPushButton(tr("Insert Tag"), this), "cmdInsertTag");
    cmdInsertTag->setDefault(true);
    cmdFinished = named(new QPushButton(tr("Finished"), this), "cmdFinished");
    cmdFinished->setAutoDefault(false);
    // The note contains a tag in angle brackets; as plain text it is shown literally, where
    // automatic format detection could take it for rich text and swallow the word.
    lblNote =
        named(new QLabel(tr("Note: You Must Insert Frames BEFORE any <BODY> tag in your document!"),
                         this),
              "lblNote");
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);

    // The three options are one group; the Scrolling options another, inside their box.
    auto* options = new QHBoxLayout;
    options->addWidget(cmdFrameSet);
    options->addWidget(cmdFrame);
    options->addWidget(cmdNoFrames);
    auto* grid = new QGridLayout(this);
    grid->addLayout(options, 0, 0, 1, 3);
    grid->addWidget(lblWhatOpt, 1, 0, 1, 3);
    int row = 2;
    // Places one labelled line and moves on to the next row. With an extra widget the field takes
    // column 1 and the extra column 2; without one the field spans both. It captures row by
    // reference, so the direct addWidget calls between these lines must advance the same counter
    // with row++.
    auto line = [&](QLabel* label, QWidget* field, QWidget* extra = nullptr) {
        nameByLabel(label, field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    line(lblRows, txtRows);
    line(lblCols, txtCols);
    line(lblSrc, txtSrc, picOpen);
    grid->addWidget(chkForwardSlash, row++, 1, 1, 2);
    line(lblName, txtName);
    line(lblMarginWidth, txtMarginWidth);
    line(lblMarginHeight, txtMarginHeight);
    grid->addWidget(fraScrolling, row++, 0, 1, 3);
    grid->addWidget(chkNoResize, row++, 1, 1, 2);
    grid->addWidget(lblNote, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInsertTag);
    buttons->addWidget(cmdFinished);
    grid->addLayout(buttons, row, 0, 1, 3);
    txtSrc->setMinimumWidth(220);
    fixDialogSize(this);
    orderTabsByLayout(this);
    // Neither group shows until an option is clicked. This comes after the size and tab order
    // helpers, which therefore run while none of the fields has been hidden yet.
    showFields(false, false);

    // These words are not passed through tr(), because insertTag() compares them literally. The
    // clicked signal does not fire on setChecked(), so checking an option from code would change
    // neither the word nor the fields.
    connect(cmdFrameSet, &QRadioButton::clicked, this, [this] {
        lblWhatOpt->setText("FrameSet");
        showFields(true, false);
    });
    connect(cmdFrame, &QRadioButton::clicked, this, [this] {
        lblWhatOpt->setText("Frame");
        showFields(false, true);
    });
    connect(cmdNoFrames, &QRadioButton::clicked, this, [this] {
        lblWhatOpt->setText("NoFrames");
        showFields(false, false);
    });
    connectFindFile(this, picOpen, txtSrc, kPageFilter, chkForwardSlash, m_place);
    connect(cmdInsertTag, &QPushButton::clicked, this, &frmFrame::insertTag);
    connect(cmdFinished, &QPushButton::clicked, this, &QDialog::reject);
}

frmFrame* frmFrame::open(QWidget* parent, const TagInserter& insert, const PagePlace& place) {
    // One pointer serves all calls; it becomes null by itself when the dialog it points to is
    // deleted.
    static QPointer<frmFrame> one;
    return openElementDialog(one, parent, insert, place);
}

// The two groups are switched independently, and NoFrames hides both. Hiding keeps a field's text,
// but insertTag() reads only the group of the current option, so leftovers in the other are not
// written.
void frmFrame::showFields(bool frameset, bool frame) {
    // The casts give the list a single element type; a mix of label and line edit pointers would
    // not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(lblRows), static_cast<QWidget*>(txtRows),
                       static_cast<QWidget*>(lblCols), static_cast<QWidget*>(txtCols)})
        w->setVisible(frameset);
    for (QWidget* w :
         {static_cast<QWidget*>(lblSrc), static_cast<QWidget*>(txtSrc),
          static_cast<QWidget*>(picOpen), static_cast<QWidget*>(chkForwardSlash),
          static_cast<QWidget*>(lblName), static_cast<QWidget*>(txtName),
          static_cast<QWidget*>(lblMarginWidth), static_cast<QWidget*>(txtMarginWidth),
          static_cast<QWidget*>(lblMarginHeight), static_cast<QWidget*>(txtMarginHeight),
          static_cast<QWidget*>(fraScrolling), static_cast<QWidget*>(chkNoResize)})
        w->setVisible(frame);
}

// The starting text of lblWhatOpt matches none of the three words, so nothing is inserted before
// an option is chosen.
void frmFrame::insertTag() {
    const QString what = lblWhatOpt->text();
    // Gives a complete attribute with its leading blank, or an empty string for an empty field, so
    // the results can be joined without further checks.
    auto quoted = [](const char* attribute, const QLineEdit* field) {
        return field->text().isEmpty() ? QString() : attribute + ('"' + field->text() + '"');
    };
    if (what == "FrameSet") {
        // Rows "20%,80%" with Cols empty gives FRAMESET ROWS="20%,80%". The closing tag travels
        // separately from the opening one.
        const QString open =
            "<FRAMESET" + quoted(" ROWS=", txtRows) + quoted(" COLS=", txtCols) + ">\r\n";
        m_insert(open, "</FRAMESET>");
        txtRows->clear();
        txtCols->clear();
    } else if (what == "Frame") {
        QString open = "<FRAME" + quoted(" SRC=", txtSrc) + quoted(" NAME=", txtName) +
                       quoted(" MARGINWIDTH=", txtMarginWidth) +
                       quoted(" MARGINHEIGHT=", txtMarginHeight);
        // Auto writes no attribute, the same as no choice at all, since automatic scrolling is
        // what HTML does by default.
        if (optYes->isChecked())
            open += " SCROLLING=\"YES\"";
        else if (optNo->isChecked())
            open += " SCROLLING=\"NO\"";
        if (chkNoResize->isChecked()) open += " NORESIZE";
        // FRAME has no end tag, hence the empty second argument.
        m_insert(open + ">\r\n", {});
        for (QLineEdit* f : {txtSrc, txtName, txtMarginWidth, txtMarginHeight}) f->clear();
        // An exclusive group does not let its checked button be simply unchecked, so Auto serves
        // as the neutral state for the next frame.
        optAuto->setChecked(true);
        chkNoResize->setChecked(false);
    } else if (what == "NoFrames") {
        m_insert("<NOFRAMES>\r\n", "</NOFRAMES>");
    }
}
