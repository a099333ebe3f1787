/*
 * Runs a small modal editor for one text of several lines. DoModal fills the box from m_strText,
 * and every edit is copied straight back to m_strText and switches OK on or off. An event filter
 * on the box takes Enter before the box sees it and turns it into a click on OK. After Cancel
 * m_strText still holds what was typed, so a caller has to look at the result before using it.
 */
#include "bullet_text_dlg.h"

#include <keyboard_access.h>
#include <prompts.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "edit_text.h"
#include "page.h"
#include "resource.h"

CBulletTextDlg::CBulletTextDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("CBulletTextDlg"));
    setWindowTitle(tr("Enter bullet text"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setMinimumSize(DialogUnits(this, 237, 95));

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(tr("&Enter your bullet item text below:"), this);
    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(ControlName(IDC_BULLET_TEXT));
    m_pText->setTabChangesFocus(true);
    m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pText->installEventFilter(this);
    nameByLabel(label, m_pText);
    left->addWidget(label);
    left->addWidget(m_pText, 1);
    left->addWidget(
        StaticText(tr("Note: The listbox on the previous dialog will only display a single line "
                      "for this item when you press ok but your entire entry will be preserved."),
                   this));
    root->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    m_pOK = new QPushButton(tr("OK"), this);
    m_pOK->setObjectName(ControlName(IDOK));
    m_pOK->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(ControlName(IDCANCEL));
    buttons->addWidget(m_pOK);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    root->addLayout(buttons);

    connect(m_pText, &QPlainTextEdit::textChanged, this, &CBulletTextDlg::OnChangeText);
    connect(m_pOK, &QPushButton::clicked, this, &CBulletTextDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CBulletTextDlg::DoModal() {
    {
        // Filling the box must not run OnChangeText, which would write m_strText and set the state
        // of OK. The block ends before the dialog runs, so typing is noticed.
        const QSignalBlocker block(m_pText);
        SetEditText(m_pText, m_strText);
    }
    // OK starts enabled even with no text; only an edit that leaves the box empty disables it.
    m_pOK->setEnabled(true);
    m_pText->setFocus();
    return prompts::exec(*this);
}

bool CBulletTextDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter presses OK; Ctrl+Enter starts a new line within the item.
            if (key->modifiers() & Qt::ControlModifier) {
                // The new line comes back from EditText as CR LF: "a", Ctrl+Enter, "b" gives
                // "a\r\nb".
                m_pText->textCursor().insertText(QStringLiteral("\n"));
            } else if (m_pOK->isEnabled()) {
                m_pOK->click();
            }
            // The key is used up even while OK is disabled, so a plain Enter never adds a line
            // break.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CBulletTextDlg::OnChangeText() {
    m_strText = EditText(m_pText);
    // Blanks count as text here, since nothing is trimmed.
    m_pOK->setEnabled(!m_strText.isEmpty());
}

void CBulletTextDlg::OnOK() {
    m_strText = EditText(m_pText);
    accept();
}
