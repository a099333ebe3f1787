/*
 * Offers a row of element buttons, a set of text fields and an OK that turns them into one piece
 * of HTML. An element button runs choose(), which records the type word and caption and shows the
 * fields that fit; ok() then asks markup() for the text and hands it to the stored inserter. The
 * caption in lblUpdate is more than a heading, since markup() reads it to recognise the list box.
 * The form template goes its own way: formTemplate() asks for an action and inserts at once,
 * without markup().
 */
#include "dlg_form.h"

#include <keyboard_access.h>
#include <prompts.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The number of OPTION lines a Columns text asks for: rounded half to even, at least 1;
// nullopt when it is no number or too big for a whole-number value.
std::optional<int> optionCount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. NaN would slip through both comparisons, hence isfinite. The upper bound is
    // exclusive since 32767.5 would round to 32768.
    if (!ok || !std::isfinite(value) || value < -32768.5 || value >= 32767.5) return std::nullopt;
    // So "2.5" gives 2, "3.5" gives 4, and "0" or "-7" give 1.
    return std::max(1, static_cast<int>(std::nearbyint(value)));
}

}  // namespace

frmForm::frmForm(QWidget* parent, TagInserter insert)
    : QDialog(parent), m_insert(std::move(insert)) {
    setObjectName("frmForm");
    makeElementDialog(this, tr("Forms"));

    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press the
    // focused one instead of OK. The captions are marked with QT_TR_NOOP at the calls because tr()
    // gets them here only as a variable.
    auto button = [this](const char* caption, const char* name) {
        auto* b = named(new QPushButton(tr(caption), this), name);
        b->setAutoDefault(false);
        return b;
    };
    ssText = button(QT_TR_NOOP("Text Box"), "ssText");
    ssTextArea = button(QT_TR_NOOP("Text Area"), "ssTextArea");
    ssRadio = button(QT_TR_NOOP("Radio Button"), "ssRadio");
    ssCheck = button(QT_TR_NOOP("Check Box"), "ssCheck");
    ssListBox = button(QT_TR_NOOP("List Box"), "ssListBox");
    ssPassword = button(QT_TR_NOOP("Password Box"), "ssPassword");
    ssHidden = button(QT_TR_NOOP("Hidden Box"), "ssHidden");
    ssReset = button(QT_TR_NOOP("Reset Button"), "ssReset");
    ssSubmit = button(QT_TR_NOOP("Submit Button"), "ssSubmit");
    ssAnyForm = button(QT_TR_NOOP("Form Template"), "ssAnyForm");
    lblUpdate = named(new QLabel(this), "lblUpdate");
    QFont bold = lblUpdate->font();
    bold.setBold(true);
    lblUpdate->setFont(bold);
    lblUpdate->setAlignment(Qt::AlignCenter);
    lblName = named(new QLabel(tr("&Name:"), this), "lblName");
    txtName = named(new QLineEdit(this), "txtName");
    lblValue = named(new QLabel(tr("&Value:"), this), "lblValue");
    txtValue = named(new QLineEdit(this), "txtValue");
    lblMaxLength = named(new QLabel(tr("Max &Length:"), this), "lblMaxLength");
    txtMaxLength = named(new QLineEdit(this), "txtMaxLength");
    lblRows = named(new QLabel(tr("&Rows:"), this), "lblRows");
    txtRows = named(new QLineEdit(this), "txtRows");
    lblColumn = named(new QLabel(tr("Colu&mns:"), this), "lblColumn");
    txtColumn = named(new QLineEdit(this), "txtColumn");
    ssOK = named(new QPushButton(tr("&OK"), this), "ssOK");
    ssOK->setDefault(true);
    ssCancel = button(QT_TR_NOOP("&Cancel"), "ssCancel");

    auto* left = new QVBoxLayout;
    for (QPushButton* b : {ssText, ssTextArea, ssRadio, ssCheck, ssListBox, ssPassword, ssHidden,
                           ssReset, ssSubmit, ssAnyForm})
        left->addWidget(b);
    left->addStretch();
    auto* right = new QGridLayout;
    right->addWidget(lblUpdate, 0, 0, 1, 2);
    // Row 0 holds the heading, so the five fields take rows 1 to 5, the stretch row 6 and the
    // buttons row 7.
    int row = 1;
    for (auto [label, field] : {std::pair<QLabel*, QLineEdit*>{lblName, txtName},
                                {lblValue, txtValue},
                                {lblMaxLength, txtMaxLength},
                                {lblRows, txtRows},
                                {lblColumn, txtColumn}}) {
        nameByLabel(label, field);
        right->addWidget(label, row, 0);
        right->addWidget(field, row, 1);
        ++row;
    }
    right->setRowStretch(row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ssOK);
    buttons->addWidget(ssCancel);
    right->addLayout(buttons, row, 0, 1, 2);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);
    txtName->setMinimumWidth(200);
    fixDialogSize(this);
    orderTabsByLayout(this);

    // The flags combine as bits: RADIO hides 1 | 2 = 3, HIDDEN hides 1 | 2 | 4 = 7. A new element
    // needs a button, a row here and a place in the left column.
    const std::tuple<QPushButton*, const char*, int> elements[] = {
        {ssText, "TEXT", HideRows},
        {ssTextArea, "TEXTAREA", HideNone},
        {ssRadio, "RADIO", HideMaxLength | HideRows},
        {ssCheck, "CHECKBOX", HideMaxLength | HideRows},
        {ssListBox, "LISTBOX", HideMaxLength},
        {ssPassword, "PASSWORD", HideRows},
        {ssHidden, "HIDDEN", HideMaxLength | HideRows | HideColumns},
        {ssReset, "RESET", HideMaxLength | HideRows | HideColumns},
        {ssSubmit, "SUBMIT", HideMaxLength | HideRows | HideColumns},
    };
    // Each connection keeps its own copies, as the array is gone once the constructor returns. The
    // caption is read at the click.
    for (auto [b, type, hide] : elements)
        connect(b, &QPushButton::clicked, this,
                [this, b, t = QString(type), h = hide] { choose(b->text(), t, h); });
    connect(ssAnyForm, &QPushButton::clicked, this, &frmForm::formTemplate);
    connect(ssOK, &QPushButton::clicked, this, &frmForm::ok);
    connect(ssCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmForm* frmForm::open(QWidget* parent, const TagInserter& insert) {
    // A QPointer turns null by itself when the dialog is deleted, so a later call never sees a
    // dangling pointer.
    static QPointer<frmForm> one;
    return openElementDialog(one, parent, insert);
}

// Caption and type word are set together and must stay in step, because markup() uses the first to
// tell a list box and the second for the other elements.
void frmForm::choose(const QString& caption, const QString& type, int hide) {
    lblUpdate->setText(caption);
    m_type = type;
    // Hiding keeps the text: a hidden field that holds some still counts at OK.
    lblMaxLength->setHidden(hide & HideMaxLength);
    txtMaxLength->setHidden(hide & HideMaxLength);
    lblRows->setHidden(hide & HideRows);
    txtRows->setHidden(hide & HideRows);
    lblColumn->setHidden(hide & HideColumns);
    txtColumn->setHidden(hide & HideColumns);
    lblName->show();
    txtName->show();
    lblValue->show();
    txtValue->show();
}

// Opening and closing tag go to the inserter as two separate strings. An empty answer inserts
// nothing.
void frmForm::formTemplate() {
    lblUpdate->setText(tr("Form Template"));
    const QString action = prompts::ask(tr("Please Insert Action for POST"), tr("Insert Action"));
    if (action.isEmpty()) return;
    m_insert("<FORM METHOD=POST ACTION=\"" + action + "\">\r\n", "</FORM>");
}

std::optional<QString> frmForm::markup() const {
    // Both sides come from the same button caption, so the test also holds when the captions are
    // translated.
    if (lblUpdate->text() == ssListBox->text()) {
        QString out = "<SELECT NAME=\"" + txtName->text() + "\">";
        // An empty Columns field gives a SELECT without options, "3" gives three OPTION lines. A
        // field with only blanks is not empty, fails the conversion and makes the whole result
        // nullopt.
        if (!txtColumn->text().isEmpty()) {
            const std::optional<int> n = optionCount(txtColumn->text());
            if (!n) return std::nullopt;
            for (int i = 0; i < *n; ++i) out += "\r\n<OPTION>";
        }
        return out + "\r\n</SELECT>";
    }
    QString out = "<INPUT TYPE=\"" + m_type + "\"";
    const std::pair<const char*, QLineEdit*> attributes[] = {
        {" NAME=", txtName},
        {" VALUE=", txtValue},
        // Max Length really is written as SIZE.
        {" SIZE=", txtMaxLength},
        {" ROWS=", txtRows},
        {" COLS=", txtColumn}};
    // The inner brackets matter: they build a QString first, whereas adding a quote character
    // straight to the char pointer would only move the pointer. Type TEXT with name "user" and Max
    // Length "20" gives INPUT TYPE="TEXT" NAME="user" SIZE="20".
    for (auto [attribute, field] : attributes)
        if (!field->text().isEmpty()) out += attribute + ('"' + field->text() + '"');
    return out + ">";
}

// On a bad value the fields stay as they are, so the user can correct them. After an insertion
// they are emptied, hidden ones included, while the chosen element stays, ready for another of its
// kind.
void frmForm::ok() {
    const std::optional<QString> text = markup();
    if (!text) {
        prompts::show(tr("Incorrect Value"), {}, prompts::Icon::Critical);
        return;
    }
    m_insert(*text, {});
    for (QLineEdit* f : {txtName, txtValue, txtMaxLength, txtRows, txtColumn}) f->clear();
}
