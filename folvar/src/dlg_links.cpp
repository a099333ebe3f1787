/*
 * Builds the start tag of a link from an address, an optional anchor and an optional target, then
 * inserts it in one of three ways. markup() makes only the start tag; ok() adds the end tag and
 * decides, by the Text field and the presence of a text inserter, which callback gets the pieces.
 */
#include "dlg_links.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The insertText callback may be empty; ok() tests it before use and falls back on the ordinary
// inserter.
frmLinks::frmLinks(QWidget* parent, TagInserter insert, PagePlace place, TextInserter insertText)
    : QDialog(parent),
      m_insert(std::move(insert)),
      m_place(std::move(place)),
      m_insertText(std::move(insertText)) {
    setObjectName("frmLinks");
    makeElementDialog(this, tr("Link"));

    // The prefilled start is part of the field's text, so it goes into HREF if left unchanged.
    txtURL = named(new QLineEdit("http://", this), "txtURL");
    picOpen = makeFindFileButton(this, "picOpen");
    chkForwardSlash = named(new QCheckBox(tr("Forward Slashes"), this), "chkForwardSlash");
    chkForwardSlash->setChecked(true);
    txtText = named(new QLineEdit(this), "txtText");
    lblAnchor = named(new QLabel(tr("&Anchor:"), this), "lblAnchor");
    txtAnchor = named(new QLineEdit(this), "txtAnchor");
    // The field is easily taken for the link's text.
    const QString anchorTip =
        tr("The # part of the address: the name of a place in that page, written after #");
    lblAnchor->setToolTip(anchorTip);
    txtAnchor->setToolTip(anchorTip);
    txtTarget = named(new QLineEdit(this), "txtTarget");
    cmdOK = named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    nameByLabel(lblAnchor, txtAnchor);
    grid->addWidget(labelFor(tr("&URL OR FILE:"), txtURL), 0, 0);
    grid->addWidget(txtURL, 0, 1);
    grid->addWidget(picOpen, 0, 2);
    grid->addWidget(chkForwardSlash, 1, 1, 1, 2);
    grid->addWidget(labelFor(tr("&Text:"), txtText), 2, 0);
    grid->addWidget(txtText, 2, 1, 1, 2);
    grid->addWidget(lblAnchor, 3, 0);
    grid->addWidget(txtAnchor, 3, 1, 1, 2);
    grid->addWidget(labelFor(tr("Tar&get:"), txtTarget), 4, 0);
    grid->addWidget(txtTarget, 4, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    txtURL->setMinimumWidth(260);
    fixDialogSize(this);
    orderTabsByLayout(this);

    connectFindFile(this, picOpen, txtURL, kPageFilter, chkForwardSlash, m_place);
    connect(cmdOK, &QPushButton::clicked, this, &frmLinks::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmLinks* frmLinks::open(QWidget* parent, const TagInserter& insert, const PagePlace& place,
                         const TextInserter& insertText) {
    static QPointer<frmLinks> one;
    return openElementDialog(one, parent, insert, place, insertText);
}

// The # is added here, so the anchor field holds the bare name: "page.html" with anchor "top" and
// target "main" gives A HREF="page.html#top" TARGET="main".
QString frmLinks::markup() const {
    QString out = "<A HREF=\"" + txtURL->text();
    if (!txtAnchor->text().isEmpty()) out += "#" + txtAnchor->text();
    out += "\"";
    if (!txtTarget->text().isEmpty()) out += " TARGET=\"" + txtTarget->text() + "\"";
    return out + ">";
}

void frmLinks::ok() {
    const QString text = txtText->text();
    // Without a text of its own, the link goes out as separate start and end tags. With one, the
    // text inserter gets start tag, text and end tag as three strings; lacking that callback, all
    // three are joined and inserted as one piece with no closing part.
    if (text.isEmpty())
        m_insert(markup(), "</A>");
    else if (m_insertText)
        m_insertText(markup(), text, "</A>");
    else
        m_insert(markup() + text + "</A>", {});
    close();
}
