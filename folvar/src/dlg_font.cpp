/*
 * Runs a modeless dialog that wraps the selection in a FONT element. The colour and face buttons
 * only write into the text fields, which can also be typed in, and markup reads nothing but those
 * fields. OK passes the start and end tags to the inserter together and then closes the dialog,
 * which deletes it.
 */
#include "dlg_font.h"

#include <keyboard_access.h>
#include <prompts.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmFont::frmFont(QWidget* parent, TagInserter insert)
    : QDialog(parent), m_insert(std::move(insert)) {
    setObjectName("frmFont");
    makeElementDialog(this, tr("Font"));

    txtFontSize = named(new QLineEdit(this), "txtFontSize");
    // Two characters leave room for a relative size such as +1 or -2.
    txtFontSize->setMaxLength(2);
    txtFontColor = named(new QLineEdit(this), "txtFontColor");
    cmdChooseColor = named(new QPushButton(tr("C&hoose Color"), this), "cmdChooseColor");
    txtFontFace = named(new QLineEdit(this), "txtFontFace");
    cmdChooseFace = named(new QPushButton(tr("Choose &Face"), this), "cmdChooseFace");
    cmdOK = named(new QPushButton(tr("&OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), "cmdCancel");
    for (QPushButton* b : {cmdChooseColor, cmdChooseFace, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(tr("Font &Size:"), txtFontSize), 0, 0);
    grid->addWidget(txtFontSize, 0, 1);
    grid->addWidget(labelFor(tr("Font Co&lor:"), txtFontColor), 1, 0);
    grid->addWidget(txtFontColor, 1, 1);
    grid->addWidget(cmdChooseColor, 1, 2);
    grid->addWidget(labelFor(tr("Font F&ace:"), txtFontFace), 2, 0);
    grid->addWidget(txtFontFace, 2, 1);
    grid->addWidget(cmdChooseFace, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // Needs the finished layout, since the dialog keeps the size worked out here.
    fixDialogSize(this);
    orderTabsByLayout(this);

    connect(cmdChooseColor, &QPushButton::clicked, this, &frmFont::chooseColor);
    connect(cmdChooseFace, &QPushButton::clicked, this, &frmFont::chooseFace);
    connect(cmdOK, &QPushButton::clicked, this, &frmFont::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog that is still open is brought forward with its fields and its first inserter kept; the
// insert passed here then goes unused.
frmFont* frmFont::open(QWidget* parent, const TagInserter& insert) {
    static QPointer<frmFont> one;
    return openElementDialog(one, parent, insert);
}

void frmFont::chooseColor() {
    const std::optional<QColor> chosen = prompts::current().color(this, m_lastColor);
    if (!chosen) return;
    // Makes the next colour choice start from this one. The value lives in the dialog, so a newly
    // created one starts from black again.
    m_lastColor = *chosen;
    txtFontColor->setText(HtmlColorText(*chosen));
}

// The prompt starts from the dialog's own font, and only the family of the answer is used; a size
// or style picked there is dropped.
void frmFont::chooseFace() {
    const std::optional<QFont> chosen = prompts::current().font(this, font());
    if (!chosen) return;
    // Choosing Arial and then Verdana gives "Arial,Verdana". A face is added even if it is already
    // in the list, and clearing the field starts a new one.
    const QString face = chosen->family();
    // Repeated choices make a list of fallback faces.
    txtFontFace->setText(txtFontFace->text().isEmpty() ? face : txtFontFace->text() + "," + face);
}

// Only the face list is quoted, because family names can contain spaces. Size 2 with face Arial
// gives SIZE=2 FACE="Arial".
QString frmFont::markup() const {
    QString out = "<FONT";
    if (!txtFontSize->text().isEmpty()) out += " SIZE=" + txtFontSize->text();
    if (!txtFontColor->text().isEmpty()) out += " COLOR=" + txtFontColor->text();
    if (!txtFontFace->text().isEmpty()) out += " FACE=\"" + txtFontFace->text() + "\"";
    return out + ">";
}

void frmFont::ok() {
    // The end tag goes along even when all fields are empty, so the start tag is always paired.
    m_insert(markup(), "</FONT>");
    close();
}
