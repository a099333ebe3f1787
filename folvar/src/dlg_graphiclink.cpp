/*
 * Collects the attributes of a picture and writes them as a single IMG tag. The constructor lays
 * out the fields and wires the two file pickers, markup() reads the fields without changing them,
 * and ok() inserts the result and closes the dialog. Optional attributes are left out when their
 * field is empty, while SRC is written in every case. Both file fields follow one shared Forward
 * Slashes box.
 */
#include "dlg_graphiclink.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmGraphicLink::frmGraphicLink(QWidget* parent, TagInserter insert, PagePlace place)
    : QDialog(parent), m_insert(std::move(insert)), m_place(std::move(place)) {
    setObjectName("frmGraphicLink");
    makeElementDialog(this, tr("Image"));

    txtURL = named(new QLineEdit(this), "txtURL");
    picOpen = makeFindFileButton(this, "picOpen");
    txtLowSRC = named(new QLineEdit(this), "txtLowSRC");
    PicOpen2 = makeFindFileButton(this, "PicOpen2");
    chkForwardSlash = named(new QCheckBox(tr("Forward Slashes"), this), "chkForwardSlash");
    chkForwardSlash->setChecked(true);
    txtALT = named(new QLineEdit(this), "txtALT");
    txtWidth = named(new QLineEdit(this), "txtWidth");
    txtHeight = named(new QLineEdit(this), "txtHeight");
    txtHSpace = named(new QLineEdit(this), "txtHSpace");
    txtVSpace = named(new QLineEdit(this), "txtVSpace");
    txtBorder = named(new QLineEdit(this), "txtBorder");
    cboAlign = named(new QComboBox(this), "cboAlign");
    cboAlign->setEditable(true);
    // The blank first entry is the starting choice and means no ALIGN attribute. As the box is
    // editable, markup() takes whatever text stands in it, listed or not.
    cboAlign->addItems({"", "TOP", "MIDDLE", "BOTTOM", "RIGHT", "LEFT", "TEXTTOP", "BASELINE",
                        "ABSMIDDLE", "ABSBOTTOM"});
    cboAlign->setCurrentIndex(0);
    // Typed text must stay as typed (the list holds upper-case words only).
    cboAlign->setInsertPolicy(QComboBox::NoInsert);
    // The default completer ignores case, so it could turn a typed "top" into the listed "TOP".
    cboAlign->setCompleter(nullptr);
    txtUseMap = named(new QLineEdit(this), "txtUseMap");
    chkISMAP = named(new QCheckBox(tr("ISMAP"), this), "chkISMAP");
    cmdOK = named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Adds one labelled row and advances the counter that the direct addWidget calls share. The
    // label is made here from a caption marked with QT_TR_NOOP, since tr() on a variable gives the
    // translation tools no text to collect. A field without a picker spans columns 1 and 2.
    auto line = [&](const char* caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(tr(caption), this);
        nameByLabel(label, field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    line(QT_TR_NOOP("&Graphic File:"), txtURL, picOpen);
    line(QT_TR_NOOP("&Low Source:"), txtLowSRC, PicOpen2);
    grid->addWidget(chkForwardSlash, row++, 1, 1, 2);
    line(QT_TR_NOOP("&Alternate Text:"), txtALT);
    line(QT_TR_NOOP("&Width:"), txtWidth);
    line(QT_TR_NOOP("&Height:"), txtHeight);
    line(QT_TR_NOOP("H&Space:"), txtHSpace);
    line(QT_TR_NOOP("&VSpace:"), txtVSpace);
    line(QT_TR_NOOP("&Border:"), txtBorder);
    line(QT_TR_NOOP("Al&ign:"), cboAlign);
    line(QT_TR_NOOP("&Use Map:"), txtUseMap);
    grid->addWidget(chkISMAP, row++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    txtURL->setMinimumWidth(260);
    fixDialogSize(this);
    orderTabsByLayout(this);

    // Two pickers share one box here, so each button is connected by itself with its own target
    // field, and the box gets a separate handler.
    connect(picOpen, &QPushButton::clicked, this,
            [this] { findFileInto(this, txtURL, kGraphicFilter, chkForwardSlash, m_place); });
    connect(PicOpen2, &QPushButton::clicked, this,
            [this] { findFileInto(this, txtLowSRC, kGraphicFilter, chkForwardSlash, m_place); });
    // The signal carries the new state and comes from a user's click, not from setChecked().
    connect(chkForwardSlash, &QCheckBox::clicked, this, [this](bool ticked) {
        applyForwardSlashes(txtURL, ticked);
        applyForwardSlashes(txtLowSRC, ticked);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmGraphicLink::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmGraphicLink* frmGraphicLink::open(QWidget* parent, const TagInserter& insert,
                                     const PagePlace& place) {
    static QPointer<frmGraphicLink> one;
    return openElementDialog(one, parent, insert, place);
}

QString frmGraphicLink::markup() const {
    // The start ends in a blank and every attribute begins with one: two blanks after IMG.
    QString out = "<IMG ";
    // Skips empty values, so each call can be made without a check. The last argument chooses
    // quotes: free text and file names get them, sizes and the alignment word are written bare.
    auto add = [&out](const char* attribute, const QString& value, bool quoted) {
        if (value.isEmpty()) return;
        out += attribute + (quoted ? '"' + value + '"' : value);
    };
    add(" ALT=", txtALT->text(), true);
    add(" WIDTH=", txtWidth->text(), false);
    add(" HEIGHT=", txtHeight->text(), false);
    add(" HSPACE=", txtHSpace->text(), false);
    add(" VSPACE=", txtVSpace->text(), false);
    add(" BORDER=", txtBorder->text(), false);
    add(" LOWSRC=", txtLowSRC->text(), true);
    add(" ALIGN=", cboAlign->currentText(), false);
    // Written even when the field is empty. With ALT "Logo", Width "40" and file "a.gif" the tag
    // reads IMG, two blanks, then ALT="Logo" WIDTH=40 SRC="a.gif".
    out += " SRC=\"" + txtURL->text() + "\"";
    // The # is added here, so the field holds the bare map name: "nav" becomes USEMAP="#nav".
    if (!txtUseMap->text().isEmpty()) out += " USEMAP=\"#" + txtUseMap->text() + "\"";
    if (chkISMAP->isChecked()) out += " ISMAP";
    return out + ">";
}

// The fields are read and the tag inserted while the dialog is still open. An IMG has no end tag,
// so the second string is empty.
void frmGraphicLink::ok() {
    m_insert(markup(), {});
    close();
}
