/*
 * Builds the Find dialog and feeds what the user enters into the shared search state of
 * FindReplace. Match Case and the direction are written there as soon as they are clicked, the
 * text on Find or on Cancel. The dialog is kept and shown again through reopen, which sets its
 * controls from that state.
 */
#include "frmFind.h"

#include <keyboard_access.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document_host.h"
#include "find_replace.h"

frmFind::frmFind(FindReplace& find, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_find(find) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Find"));
    setModal(false);
    QFont f = font();
    f.setBold(true);
    setFont(f);

    Label1 = new QLabel(tr("Fi&nd What:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    nameByLabel(Label1, Text1);
    cmdFind = new QPushButton(tr("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdcancel = new QPushButton(tr("Cancel"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    chkCase = new QCheckBox(tr("Match &Case"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    auto* direction = new QGroupBox(tr("Direction"), this);
    direction->setObjectName(QStringLiteral("Frame1"));
    // Sharing the group box as parent makes the two direction buttons exclude each other.
    optDirection[0] = new QRadioButton(tr("&Up"), direction);
    optDirection[0]->setObjectName(QStringLiteral("optDirection0"));
    optDirection[1] = new QRadioButton(tr("&Down"), direction);
    optDirection[1]->setObjectName(QStringLiteral("optDirection1"));
    auto* dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(optDirection[0]);
    dirLayout->addWidget(optDirection[1]);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(cmdFind, 0, 2);
    grid->addWidget(chkCase, 1, 0);
    grid->addWidget(direction, 1, 1);
    grid->addWidget(cmdcancel, 1, 2);
    orderTabsByLayout(this);

    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdFind->setEnabled(!t.isEmpty()); });
    // These use clicked, which setChecked does not send, so reopen can set the controls without
    // writing back to the state.
    connect(chkCase, &QCheckBox::clicked, this, [this](bool on) { m_find.state().matchCase = on; });
    connect(optDirection[0], &QRadioButton::clicked, this, [this] { m_find.state().up = true; });
    connect(optDirection[1], &QRadioButton::clicked, this, [this] { m_find.state().up = false; });
    connect(cmdFind, &QPushButton::clicked, this, &frmFind::onFind);
    connect(cmdcancel, &QPushButton::clicked, this, &frmFind::onCancel);
    // Escape and the close box act as Cancel.
    connect(this, &QDialog::rejected, this, [this] {
        // Cancelling still replaces the remembered text, even with an empty one.
        m_find.state().findText = Text1->text();
        m_find.state().matchCase = chkCase->isChecked();
    });
}

void frmFind::reopen() {
    Text1->clear();
    // Needed besides the clear, which sends no textChanged when the field is already empty.
    cmdFind->setEnabled(false);
    // The box shows the match case still in force.
    chkCase->setChecked(m_find.state().matchCase);
    // Index 0 is Up and 1 is Down.
    optDirection[m_find.state().up ? 0 : 1]->setChecked(true);
    show();
    raise();
    activateWindow();
    Text1->setFocus();
}

void frmFind::onFind() {
    if (Text1->text().isEmpty()) return;
    // Must be stored before the search, because FindNext reads the text from the state and takes
    // no argument.
    m_find.state().findText = Text1->text();
    m_find.FindNext();
    // Typing goes on in the document, not in this box.
    m_find.host().focusActiveDocument();
}

// reject emits rejected, whose handler in the constructor stores the text and Match Case.
void frmFind::onCancel() { reject(); }
