/*
 * Searches and edits the text of open documents as local 8-bit bytes. Find asks for a string and
 * FindNext reuses the stored one; both go through findAfterCaret, which selects the match and
 * stores the string in m_last. Replace takes its two strings from ReplaceDialog and leaves the
 * changes to Documents, while the Affix and Append commands share addToAll, which edits each
 * window's box itself. Find, FindNext and Replace do nothing without an active window, and the
 * other two do nothing without an open one.
 */
#include "text_tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "case_fold.h"
#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "keyboard_access.h"
#include "prompts.h"
#include "window_util.h"

// The flags leave a title bar without a close button. The last search text is put in selected, so
// typing replaces it at once.
ReplaceDialog::ReplaceDialog(const QString& lastSearch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("replace"));
    setWindowTitle(QStringLiteral("Replace"));
    auto* layout = new QVBoxLayout(this);
    theold = new QLineEdit(lastSearch, this);
    layout->addWidget(labelFor(QStringLiteral("&Find all occurences of:"), theold));
    theold->setObjectName(QStringLiteral("theold"));
    theold->setMinimumWidth(320);
    theold->selectAll();
    layout->addWidget(theold);
    thenew = new QLineEdit(this);
    thenew->setObjectName(QStringLiteral("thenew"));
    layout->addWidget(labelFor(QStringLiteral("and &replace with:"), thenew));
    layout->addWidget(thenew);
    inall = new QCheckBox(QStringLiteral("In all open documents"), this);
    inall->setObjectName(QStringLiteral("inall"));
    layout->addWidget(inall);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, &ReplaceDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    theold->setFocus();
    keepCentred(this);
}

// Accepts only when both fields hold text, so Replace does not get an empty string to look for; an
// empty field takes the focus and the dialog stays open.
void ReplaceDialog::ok() {
    if (theold->text().isEmpty()) {
        theold->setFocus();
        return;
    }
    if (thenew->text().isEmpty()) {
        thenew->setFocus();
        return;
    }
    accept();
}

void TextTools::Find() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    const QString answer = prompts::ask(
        QStringLiteral("Please enter the string you would like to search for. Searches start at "
                       "the current cursor position."),
        QStringLiteral("Find"), QString::fromLocal8Bit(m_last));
    if (answer.isEmpty()) return;
    findAfterCaret(form, answer.toLocal8Bit());
}

void TextTools::FindNext() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    // Nothing searched for yet: the question of Find.
    if (m_last.isEmpty()) return Find();
    findAfterCaret(form, m_last);
}

void TextTools::findAfterCaret(ChildForm* form, const QByteArray& needle) {
    EditBox* box = form->textbox;
    const qint64 caret = box->caretPos();
    // Starts one character past the caret, because the last match left the caret on its own first
    // character and would be found again. In "abab" with the caret at 0, a search for "ab" starts
    // at 1, finds 2 and puts the caret there.
    const qint64 start = caret < box->byteLength() ? box->positionAfter(caret) : caret + 1;
    // Filled in by findFolded with the bytes the match covers in the document; the selection is
    // sized by this and not by the needle.
    qint64 length = 0;
    const qint64 at = casefold::findFolded(box->bytesView(), needle, start, &length);
    if (at >= 0)
        // The caret goes to the match's first character, so the next Find can find a match
        // that directly follows this one.
        box->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(at + length),
                           static_cast<long>(at));
    else
        prompts::show(QStringLiteral("Could not find ") + QString::fromLocal8Bit(needle));
    m_last = needle;
    box->setFocus();
}

void TextTools::Replace() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    // Taken before the dialog opens and put back at the end, after Cancel too.
    const qint64 caret = form->textbox->caretPos();
    ReplaceDialog dialog(QString::fromLocal8Bit(m_last), form->window());
    if (prompts::exec(dialog) == QDialog::Accepted) {
        const QByteArray oldText = dialog.theold->text().toLocal8Bit();
        const QByteArray newText = dialog.thenew->text().toLocal8Bit();
        m_last = newText;
        if (dialog.inall->isChecked()) {
            // Only the active window's document gets the caret position; the others get -1.
            for (ChildForm* f : m_docs.windows()) {
                m_docs.ReplaceInDocument(f, oldText, newText, f == form ? caret : -1);
                f->document().markChanged();
            }
        } else {
            // The caret is put back where it was; placed there at once, a long line is laid
            // out once instead of twice.
            m_docs.ReplaceInActiveDocument(oldText, newText, caret);
            form->document().markChanged();
        }
    }
    form->textbox->setFocus();
    form->textbox->setCaretPos(caret);
}

QString TextTools::shownClipboard(const QString& text) {
    if (text.size() <= 70) return text;
    // A text of 100 characters is shown as its first 34, four dots and its last 34, 72 in all; up
    // to 70 it is shown whole.
    return text.left(34) + QStringLiteral("....") + text.right(34);
}

void TextTools::addToAll(bool before) {
    if (m_docs.windows().isEmpty()) return;
    const QString shown = shownClipboard(QApplication::clipboard()->text());
    const QString first =
        before ? QStringLiteral(
                     "This will affix the current text in the clipboard to the beginning "
                     "of all currently loaded documents. The current clipboard text is:")
               : QStringLiteral(
                     "This will append the current text in the clipboard to the end of "
                     "all currently loaded documents. The current clipboard text is:");
    if (!prompts::askYesNo(first + QStringLiteral("\r\n\r\n") + shown +
                           QStringLiteral("\r\n\r\nDo you want to contine?")))
        return;
    const QByteArray clip = QApplication::clipboard()->text().toLocal8Bit();
    for (ChildForm* f : m_docs.windows()) {
        m_docs.activate(f);
        EditBox* box = f->textbox;
        const bool ro = box->isReadOnly();
        // Read-only is lifted for the insertion and then set back to what it was, so read-only
        // documents are changed as well.
        box->setReadOnly(false);
        box->setCaretPos(before ? 0 : box->byteLength());
        box->replaceSelectionBytes(clip);
        box->setReadOnly(ro);
        f->document().markChanged();
    }
}

void TextTools::AffixToAll() { addToAll(true); }
void TextTools::AppendToAll() { addToAll(false); }
