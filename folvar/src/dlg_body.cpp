/*
 * Runs a modeless dialog that turns typed or picked colours and a background picture into a BODY
 * start tag and hands it to the owner's inserter. A click on a colour label stores a target on
 * lblUpdate, and chooseColor reads it later to decide which field and preview to change, so the
 * label has to be clicked before Choose Color. The text fields are the state that markup reads;
 * the painted labels are only a preview. OK inserts the tag and closes the dialog, which also
 * deletes it.
 */
#include "dlg_body.h"

#include <keyboard_access.h>
#include <prompts.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

void boldLabel(QLabel* label) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

}  // namespace

// The inserter and the page lookup are moved into members because they are called from button
// clicks, long after the constructor has returned.
frmBody::frmBody(QWidget* parent, TagInserter insert, PagePlace place)
    : QDialog(parent), m_insert(std::move(insert)), m_place(std::move(place)) {
    setObjectName("frmBody");
    makeElementDialog(this, tr("Body"));

    lblBG = named(new ClickLabel(tr("&Background Color:"), this), "lblBG");
    txtBG = named(new QLineEdit(this), "txtBG");
    txtBG->setAlignment(Qt::AlignCenter);
    lblText = named(new ClickLabel(tr("&Text"), this), "lblText");
    txtText = named(new QLineEdit(this), "txtText");
    lblLink = named(new ClickLabel(tr("&Link"), this), "lblLink");
    txtLink = named(new QLineEdit(this), "txtLink");
    lblVlink = named(new ClickLabel(tr("&V Link"), this), "lblVlink");
    txtVlink = named(new QLineEdit(this), "txtVlink");
    lblAlink = named(new ClickLabel(tr("&A Link"), this), "lblAlink");
    txtAlink = named(new QLineEdit(this), "txtAlink");
    for (QLabel* l : {static_cast<QLabel*>(lblText), static_cast<QLabel*>(lblLink),
                      static_cast<QLabel*>(lblVlink), static_cast<QLabel*>(lblAlink)}) {
        boldLabel(l);
        // The background preview paints behind these four.
        l->setAutoFillBackground(true);
    }
    lblUpdate = named(new QLabel(this), "lblUpdate");
    boldLabel(lblUpdate);
    lblUpdate->setAlignment(Qt::AlignCenter);
    cmdShow = named(new QPushButton(tr("C&hoose Color"), this), "cmdShow");
    lblBackground = named(new QLabel(tr("Background &Graphic:"), this), "lblBackground");
    txtBackground = named(new QLineEdit(this), "txtBackground");
    PicOpen2 = makeFindFileButton(this, "PicOpen2");
    chkForwardSlash = named(new QCheckBox(tr("Forward Slashes"), this), "chkForwardSlash");
    chkForwardSlash->setChecked(true);
    cmdHUH = named(new QPushButton(tr("Hel&p"), this), "cmdHUH");
    cmdOK = named(new QPushButton(tr("&OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), "cmdCancel");
    // A push button in a QDialog is auto-default at first, so one with the focus would take the
    // Enter key from OK.
    for (QPushButton* b : {cmdShow, PicOpen2, cmdHUH, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // The five pairs fill rows 0 to 4, which leaves row at 5 for lblUpdate and the colour button.
    for (auto [label, field] : {std::pair<QLabel*, QLineEdit*>{lblBG, txtBG},
                                {lblText, txtText},
                                {lblLink, txtLink},
                                {lblVlink, txtVlink},
                                {lblAlink, txtAlink}}) {
        nameByLabel(label, field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(lblUpdate, row, 0);
    grid->addWidget(cmdShow, row, 1, 1, 2);
    ++row;
    nameByLabel(lblBackground, txtBackground);
    grid->addWidget(lblBackground, row, 0);
    grid->addWidget(txtBackground, row, 1);
    grid->addWidget(PicOpen2, row, 2);
    ++row;
    grid->addWidget(chkForwardSlash, row, 1, 1, 2);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHUH);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    // Has to follow the last addition to the layout, because the size is frozen from what the
    // layout asks for at this moment.
    fixDialogSize(this);
    orderTabsByLayout(this);

    // These words must equal the names compared in chooseColor, the space in "V Link" included;
    // with a word changed only here, the chosen colour would reach no field.
    const std::pair<ClickLabel*, const char*> targets[] = {{lblBG, QT_TR_NOOP("Background")},
                                                           {lblText, QT_TR_NOOP("Text")},
                                                           {lblLink, QT_TR_NOOP("Link")},
                                                           {lblVlink, QT_TR_NOOP("V Link")},
                                                           {lblAlink, QT_TR_NOOP("A Link")}};
    // The label shows the target in the user's language; the colour goes by its English name.
    for (auto [label, target] : targets)
        connect(label, &ClickLabel::clicked, this, [this, target] {
            lblUpdate->setText(tr(target));
            lblUpdate->setProperty("target", QString(target));
        });
    connect(cmdShow, &QPushButton::clicked, this, &frmBody::chooseColor);
    // With m_place given, a picture below the page's folder is entered as a relative path such as
    // img/a.png instead of a full one.
    connectFindFile(this, PicOpen2, txtBackground, kGraphicFilter, chkForwardSlash, m_place);
    connect(cmdHUH, &QPushButton::clicked, this, [] {
        prompts::show(tr("You must click on a word such as TEXT before pressing Choose Color!\r\n"),
                      tr("Help"), prompts::Icon::Exclamation);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmBody::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The static pointer goes null by itself when the closed dialog is deleted, so the next call
// builds a new one. While a dialog is open, the insert and place passed here are ignored and the
// first ones stay in use.
frmBody* frmBody::open(QWidget* parent, const TagInserter& insert, const PagePlace& place) {
    static QPointer<frmBody> one;
    return openElementDialog(one, parent, insert, place);
}

// Before any label has been clicked the "target" property is missing and reads as an empty string.
// It then matches no branch, and only m_lastColor changes.
void frmBody::chooseColor() {
    const std::optional<QColor> chosen = prompts::current().color(this, m_lastColor);
    // A cancelled colour dialog changes nothing.
    if (!chosen) return;
    m_lastColor = *chosen;
    const QString text = HtmlColorText(*chosen);
    const QString target = lblUpdate->property("target").toString();
    // Changes one role in the label's own palette, so a text colour painted earlier survives a
    // later background choice, and the other way round.
    auto paint = [&](QLabel* label, QPalette::ColorRole role) {
        QPalette p = label->palette();
        p.setColor(role, *chosen);
        label->setPalette(p);
    };
    // The background has one field but four previews, since each text or link colour is seen
    // against it. The Window role shows because the constructor turned on autoFillBackground.
    if (target == "Background") {
        txtBG->setText(text);
        for (QLabel* l : {static_cast<QLabel*>(lblText), static_cast<QLabel*>(lblLink),
                          static_cast<QLabel*>(lblVlink), static_cast<QLabel*>(lblAlink)})
            paint(l, QPalette::Window);
        return;
    }
    const std::tuple<const char*, QLineEdit*, QLabel*> foreground[] = {
        {"Text", txtText, lblText},
        {"Link", txtLink, lblLink},
        {"V Link", txtVlink, lblVlink},
        {"A Link", txtAlink, lblAlink}};
    for (auto [name, field, label] : foreground) {
        if (target != QLatin1String(name)) continue;
        field->setText(text);
        paint(label, QPalette::WindowText);
    }
}

// Empty fields add no attribute, so an untouched dialog gives a bare BODY tag. With only txtText
// set to #FF0000, the one attribute is TEXT="#FF0000".
QString frmBody::markup() const {
    QString out = "<BODY";
    const std::pair<const char*, QLineEdit*> attributes[] = {
        {" BGCOLOR=", txtBG},  {" TEXT=", txtText},   {" LINK=", txtLink},
        {" VLINK=", txtVlink}, {" ALINK=", txtAlink}, {" BACKGROUND=", txtBackground}};
    // The brackets make the quoted value a QString first; attribute + '"' on its own would be
    // pointer arithmetic on a const char*.
    for (auto [attribute, field] : attributes)
        if (!field->text().isEmpty()) out += attribute + ('"' + field->text() + '"');
    return out + ">";
}

void frmBody::ok() {
    // The second argument, the end text, is empty because only a start tag is built here.
    m_insert(markup(), {});
    close();
}
