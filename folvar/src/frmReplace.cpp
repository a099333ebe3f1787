/*
 * Builds the Replace dialog and passes its two texts to the FindReplace it refers to, which has to
 * outlive the dialog. The constructor creates, arranges and connects the widgets but starts
 * nothing. Each opening goes through reopen(), which empties the fields, places the window and
 * starts the blinking, and hideEvent() ends the blinking.
 */
#include "frmReplace.h"

#include <keyboard_access.h>

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "find_replace.h"
#include "window_util.h"

frmReplace::frmReplace(FindReplace& find, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_find(find) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(tr("Replace"));
    setModal(false);

    lblWhat = new QLabel(tr("&Find Text:"), this);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));
    txtWhat = new QLineEdit(this);
    txtWhat->setObjectName(QStringLiteral("txtWhat"));
    lblWith = new QLabel(tr("Replace &With:"), this);
    lblWith->setObjectName(QStringLiteral("lblWith"));
    txtWith = new QLineEdit(this);
    txtWith->setObjectName(QStringLiteral("txtWith"));
    cmdReplace = new QPushButton(tr("Replace"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdReplace->setDefault(true);
    cmdReplaceAll = new QPushButton(tr("Replace All"), this);
    cmdReplaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblCaseSensitive = new QLabel(tr("Replacements are case sensitive!"), this);
    lblCaseSensitive->setObjectName(QStringLiteral("lblCaseSensitive"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Half of a blink: the note is shown for one second and hidden for the next. reopen() starts
    // the timer.
    Timer1->setInterval(1000);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblWhat, 0, 0);
    grid->addWidget(txtWhat, 0, 1);
    grid->addWidget(cmdReplace, 0, 2);
    grid->addWidget(lblWith, 1, 0);
    grid->addWidget(txtWith, 1, 1);
    grid->addWidget(cmdReplaceAll, 1, 2);
    grid->addWidget(lblCaseSensitive, 2, 0, 1, 2);
    grid->addWidget(cmdCancel, 2, 2);
    nameByLabel(lblWhat, txtWhat);
    nameByLabel(lblWith, txtWith);
    orderTabsByLayout(this);
    // The note keeps its place while hidden, so the dialog does not jump as it blinks.
    QSizePolicy keep = lblCaseSensitive->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblCaseSensitive->setSizePolicy(keep);

    // An empty search text can't be replaced, so both buttons follow the field as it changes.
    connect(txtWhat, &QLineEdit::textChanged, this, [this](const QString& t) {
        cmdReplace->setEnabled(!t.isEmpty());
        cmdReplaceAll->setEnabled(!t.isEmpty());
    });
    connect(Timer1, &QTimer::timeout, this,
            [this] { lblCaseSensitive->setVisible(!lblCaseSensitive->isVisible()); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] {
        // The buttons are created enabled and stay so until reopen() or the first edit, so the
        // click tests the text again.
        if (!txtWhat->text().isEmpty()) m_find.ReplaceFirst(txtWhat->text(), txtWith->text());
    });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] {
        if (!txtWhat->text().isEmpty()) m_find.ReplaceAll(txtWhat->text(), txtWith->text());
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReplace::reopen() {
    txtWhat->clear();
    txtWith->clear();
    // Clearing a field that is already empty sends no textChanged, so the buttons are disabled
    // here as well.
    cmdReplace->setEnabled(false);
    cmdReplaceAll->setEnabled(false);
    // The timer may have stopped while the note was hidden; each opening begins with it visible.
    lblCaseSensitive->show();
    // The size has to be settled before the dialog is centred by it.
    adjustSize();
    centreMidpointOnScreen(this);
    show();
    raise();
    activateWindow();
    Timer1->start();
    txtWhat->setFocus();
}

void frmReplace::hideEvent(QHideEvent* event) {
    // Cancel ends here too, because reject() hides the dialog. Without the stop the timer would go
    // on firing for a hidden window.
    Timer1->stop();
    QDialog::hideEvent(event);
}
