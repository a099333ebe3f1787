/*
 * Holds the behaviour the element dialogs share: window setup, sizing and placement, the Find File
 * action, slash conversion and colour text. A dialog's constructor calls makeElementDialog,
 * creates its controls, calls fixDialogSize once they are laid out and then connectFindFile if it
 * has a file field. The dialogs themselves hold the state; these functions work on the widgets
 * passed in.
 */
#include "dlg_common.h"

#include <prompts.h>

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "browser_link.h"

const char* const kGraphicFilter =
    "All Files (*.*)|*.*|Graphic Files (*.jpg);(*.gif);(*.bmp)|*.jpg;*.jpeg;*.gif;*.bmp|";
const char* const kPageFilter =
    "All Files (*.*)|*.*|HTML Files (*.htm);(*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|";
const char* const kAnyFileFilter = "All Files (*.*)|*.*|";

// Counts as a click only if the left button is released inside the label, so dragging off it
// before letting go cancels.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void SwapSlashes(QLineEdit* field, QChar from, QChar to) {
    QString text = field->text();
    text.replace(from, to);
    field->setText(text);
}

// For red 255, green 128, blue 0 the value is 80FF in hex, padded to 0080FF; taking the pairs from
// the back gives #FF8000. Without the padding, the pairs would be cut at the wrong places.
QString HtmlColorText(const QColor& color) {
    const quint32 value =
        quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
    const QString hex = QString::number(value, 16).toUpper().rightJustified(6, '0');
    return "#" + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

void findFileInto(QWidget* parent, QLineEdit* field, const char* barFilter,
                  const QCheckBox* forwardSlashes) {
    const QString filter = qtFileFilter(QString::fromUtf8(barFilter));
    const QString path = prompts::current().openFileNameSelecting(parent, "Find File", {}, filter,
                                                                  qtFilterEntry(filter, 2));
    if (path.isEmpty()) return;
    field->setText(path);
    // The box may be null, which means no conversion. The path has to be in the field already, as
    // SwapSlashes edits the field itself.
    if (forwardSlashes && forwardSlashes->isChecked()) SwapSlashes(field, '\\', '/');
}

void applyForwardSlashes(QLineEdit* field, bool ticked) {
    if (ticked)
        SwapSlashes(field, '\\', '/');
    else
        SwapSlashes(field, '/', '\\');
}

void connectFindFile(QDialog* dialog, QPushButton* findFile, QLineEdit* field,
                     const char* barFilter, QCheckBox* forwardSlashes) {
    QObject::connect(findFile, &QPushButton::clicked, dialog,
                     [=] { findFileInto(dialog, field, barFilter, forwardSlashes); });
    // The clicked signal fires for the user's clicks and not for setChecked, so ticking the box in
    // code leaves the field alone. Unlike findFileInto, this needs a box that isn't null.
    QObject::connect(forwardSlashes, &QCheckBox::clicked, dialog,
                     [field](bool ticked) { applyForwardSlashes(field, ticked); });
}

QPushButton* makeFindFileButton(QWidget* parent, const char* name, const QString& label) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolTip("Find File");
    b->setAutoDefault(false);
    return b;
}

void makeElementDialog(QDialog* dialog, const QString& caption) {
    dialog->setWindowTitle(caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    // Replaces the whole set of window flags, which hides a visible window, so this belongs before
    // the dialog is shown.
    dialog->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void fixDialogSize(QDialog* dialog) {
    dialog->adjustSize();
    dialog->setFixedSize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()));
}

void showCentred(QDialog* dialog) {
    // An open dialog is not moved, so it stays where the user put it. A hidden one is centred: 400
    // wide on a 1920 wide screen at 0 gives x = 760.
    if (!dialog->isVisible()) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                         area.y() + (area.height() - dialog->height()) / 2);
        }
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
