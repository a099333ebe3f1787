/*
 * Runs a modeless dialog that builds an EMBED tag from a file or address and an optional width and
 * height. The path comes from typing or from the shared Find File action, and markup reads the
 * fields only when OK is pressed. The tag then goes to the inserter, and the dialog closes and is
 * deleted.
 */
#include "dlg_embed.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmEmbed::frmEmbed(QWidget* parent, TagInserter insert)
    : QDialog(parent), m_insert(std::move(insert)) {
    setObjectName("frmEmbed");
    makeElementDialog(this, tr("Embed"));

    txtURL = named(new QLineEdit(this), "txtURL");
    // The field has no label of its own.
    txtURL->setAccessibleName(tr("File or address"));
    picOpen = makeFindFileButton(this, "picOpen", tr("Find File"));
    chkForwardSlash = named(new QCheckBox(tr("Forward Slashes"), this), "chkForwardSlash");
    chkForwardSlash->setChecked(true);
    txtWidth = named(new QLineEdit(this), "txtWidth");
    txtHeight = named(new QLineEdit(this), "txtHeight");
    cmdOK = named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(txtURL, 0, 0, 1, 3);
    grid->addWidget(picOpen, 1, 0);
    grid->addWidget(chkForwardSlash, 1, 1, 1, 2);
    grid->addWidget(labelFor(tr("&Width:"), txtWidth), 2, 0);
    grid->addWidget(txtWidth, 2, 1, 1, 2);
    grid->addWidget(labelFor(tr("&Height:"), txtHeight), 3, 0);
    grid->addWidget(txtHeight, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    // Set before fixDialogSize, which freezes the size; a wider minimum set afterwards would not
    // widen the dialog.
    txtURL->setMinimumWidth(260);
    fixDialogSize(this);
    orderTabsByLayout(this);

    // No page lookup is passed, so the chosen file is entered by its full path and no copy is
    // offered.
    connectFindFile(this, picOpen, txtURL, kAnyFileFilter, chkForwardSlash);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmEmbed* frmEmbed::open(QWidget* parent, const TagInserter& insert) {
    static QPointer<frmEmbed> one;
    return openElementDialog(one, parent, insert);
}

// The sizes are written without quotes and the address with them: 320, 240 and clip.mid give
// WIDTH=320 HEIGHT=240 SRC="clip.mid". Without an address the sizes are ignored.
QString frmEmbed::markup() const {
    if (txtURL->text().isEmpty()) return {};
    QString out = "<EMBED";
    if (!txtWidth->text().isEmpty()) out += " WIDTH=" + txtWidth->text();
    if (!txtHeight->text().isEmpty()) out += " HEIGHT=" + txtHeight->text();
    return out + " SRC=\"" + txtURL->text() + "\">";
}

void frmEmbed::ok() {
    const QString text = markup();
    // With no address nothing is inserted, yet OK still closes the dialog.
    if (!text.isEmpty()) m_insert(text, {});
    close();
}
