/*
 * Gathers the width, thickness, alignment and shading of a horizontal rule and inserts one HR tag.
 * The constructor only builds and connects the widgets; markup() reads them and ok() closes the
 * dialog and passes the text on. Every attribute is optional, so an untouched dialog gives a plain
 * HR.
 */
#include "dlg_hrinput.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmHRInput::frmHRInput(QWidget* parent, TagInserter insert)
    : QDialog(parent), m_insert(std::move(insert)) {
    setObjectName("frmHRInput");
    makeElementDialog(this, tr("HR Input"));

    txtWidthInput = named(new QLineEdit(this), "txtWidthInput");
    // The two share a parent and so exclude each other. Neither is checked at the start, which
    // counts as pixels.
    optPercent = named(new QRadioButton(tr("Percent"), this), "optPercent");
    OptPixel = named(new QRadioButton(tr("Pixels"), this), "OptPixel");
    txtThickInput = named(new QLineEdit(this), "txtThickInput");
    chkNoShade = named(new QCheckBox(tr("No Shade"), this), "chkNoShade");
    cboAlign = named(new QComboBox(this), "cboAlign");
    // Nothing is selected at first. The list is not editable, so its blank last entry is the way
    // back to no alignment.
    cboAlign->addItems({"LEFT", "RIGHT", "CENTER", ""});
    cboAlign->setCurrentIndex(-1);
    cmdOK = named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(tr("&Width:"), txtWidthInput), 0, 0);
    grid->addWidget(txtWidthInput, 0, 1);
    grid->addWidget(optPercent, 0, 2);
    grid->addWidget(OptPixel, 0, 3);
    grid->addWidget(labelFor(tr("&Thickness"), txtThickInput), 1, 0);
    grid->addWidget(txtThickInput, 1, 1);
    grid->addWidget(chkNoShade, 1, 2, 1, 2);
    grid->addWidget(labelFor(tr("&Align:"), cboAlign), 2, 0);
    grid->addWidget(cboAlign, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    fixDialogSize(this);
    orderTabsByLayout(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmHRInput::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmHRInput* frmHRInput::open(QWidget* parent, const TagInserter& insert) {
    static QPointer<frmHRInput> one;
    return openElementDialog(one, parent, insert);
}

// Width "50" with Percent and thickness "3" gives HR WIDTH=50% SIZE=3. Percent without a width
// writes nothing.
QString frmHRInput::markup() const {
    QString attributes;
    if (!txtWidthInput->text().isEmpty()) {
        attributes += " WIDTH=" + txtWidthInput->text();
        if (optPercent->isChecked()) attributes += "%";
    }
    if (!txtThickInput->text().isEmpty()) attributes += " SIZE=" + txtThickInput->text();
    // Covers both forms of no choice: index -1 at the start and the blank entry picked later.
    if (cboAlign->currentIndex() >= 0 && !cboAlign->currentText().isEmpty())
        attributes += " ALIGN=" + cboAlign->currentText();
    if (chkNoShade->isChecked()) attributes += " NOSHADE";
    return "<HR" + attributes + ">";
}

void frmHRInput::ok() {
    // The fields are read before close(), so the text no longer depends on the dialog when it is
    // inserted.
    const QString text = markup();
    // Closed first, so the insertion lands with the document in front.
    close();
    m_insert(text, {});
}
