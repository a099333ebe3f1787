/*
 * Supplies what the element dialogs share: clickable labels, colour text, the Find File action and
 * window handling. In the Find File action, findFileInto asks for a file and, if the page has a
 * file of its own, lets placeForPage decide between a relative path, a copy beside the page, the
 * path as chosen, or no change. The text then goes into the dialog's line edit, which is the only
 * place the result is kept. A dialog calls makeElementDialog first, fixDialogSize once its layout
 * is complete, and showCentred to appear.
 */
#include "dlg_common.h"

#include <prompts.h>
#include <text_files.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <optional>

#include "browser_link.h"

// The order of the entries matters, since findFileInto preselects the second. The macro only marks
// the text; findFileInto translates it under the same "ElementDialogs" context.
const char* const kGraphicFilter =
    QT_TRANSLATE_NOOP("ElementDialogs",
                      "All Files (*.*)|*.*|Graphic Files "
                      "(*.jpg);(*.gif);(*.png);(*.webp);(*.svg);(*.avif);(*.bmp)|"
                      "*.jpg;*.jpeg;*.gif;*.png;*.webp;*.svg;*.avif;*.bmp|");
const char* const kPageFilter = QT_TRANSLATE_NOOP(
    "ElementDialogs",
    "All Files (*.*)|*.*|HTML Files (*.htm);(*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|");
const char* const kAnyFileFilter = QT_TRANSLATE_NOOP("ElementDialogs", "All Files (*.*)|*.*|");

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label and released outside it does not count, as with a push
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The signal goes out before QLabel handles the shortcut, which moves the focus to the label's
// buddy if it has one.
bool ClickLabel::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) emit clicked();
    return QLabel::event(event);
}

void SwapSlashes(QLineEdit* field, QChar from, QChar to) {
    QString text = field->text();
    text.replace(from, to);
    field->setText(text);
}

// For red 255, green 128, blue 0 the value is 0x0080FF. Its digits "80FF" are padded to "0080FF",
// and the pairs taken from the end give "#FF8000". Without the padding the fixed positions would
// pick the wrong digits.
QString HtmlColorText(const QColor& color) {
    const quint32 value =
        quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
    const QString hex = QString::number(value, 16).toUpper().rightJustified(6, '0');
    return "#" + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

namespace {

// The file's path from the folder dir, when it lies in that folder's tree.
std::optional<QString> pathInside(const QString& dir, const QString& file) {
    // From /site, the file /site/img/a.png gives "img/a.png" and is accepted, while /other/a.png
    // gives "../other/a.png" and is not. The result stays absolute when no relative path exists,
    // as between two Windows drives. Testing for "../" with its slash keeps a name that merely
    // begins with two dots.
    const QString relative = QDir(dir).relativeFilePath(file);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative == ".." ||
        relative.startsWith("../"))
        return std::nullopt;
    return relative;
}

// A path from the page as the page's markup needs it: the characters that would end or change
// the address ("#" starts an anchor, "?" a query, "%" an escape) are escaped.
QString addressOf(QString path) {
    // The percent sign goes first; otherwise the "%23" made from "#" would become "%2523". The
    // name "a#1%.png" ends as "a%231%25.png".
    path.replace('%', "%25");
    path.replace('#', "%23");
    path.replace('?', "%3F");
    return path;
}

// Placed means that text holds what to enter, AsChosen that the caller enters the full path, and
// Unchanged that the field is left alone. Only Placed sets text.
enum class Placing { Placed, AsChosen, Unchanged };

// What a chosen file becomes for a page at pagePath: its path from the page's folder, or its
// bare name once copied there. Placing::Unchanged when the copy failed or was not wanted over
// another file of that name.
Placing placeForPage(QWidget* parent, const QString& chosen, const QString& pagePath,
                     QString& text) {
    const QFileInfo file(chosen);
    const QString pageDir = QFileInfo(pagePath).absolutePath();
    std::optional<QString> inside = pathInside(pageDir, file.absoluteFilePath());
    if (!inside) {
        // A folder reached through a symbolic link is still the page's own.
        const QString realDir = QFileInfo(pageDir).canonicalFilePath();
        const QString realFile = file.canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist, and an empty QDir would stand
        // for the current directory, so both must be found before they are compared.
        if (!realDir.isEmpty() && !realFile.isEmpty()) inside = pathInside(realDir, realFile);
    }
    if (inside) {
        text = addressOf(*inside);
        return Placing::Placed;
    }

    prompts::Prompts& ask = prompts::current();
    // Declining the copy is not a cancel: the file is still entered, by its own path.
    if (ask.message(parent,
                    QCoreApplication::translate(
                        "ElementDialogs",
                        "Some WEB viewers can't resolve DOS pathnames properly. Is it ok to make a "
                        "copy of the image file you selected and place it in the same directory as "
                        "your WEB page?"),
                    QCoreApplication::translate("ElementDialogs", "Create Copy of Image File"),
                    prompts::Icon::Question, prompts::Buttons::YesNo) != prompts::Answer::Yes)
        return Placing::AsChosen;

    const QString destination = QDir(pageDir).filePath(file.fileName());
    // Read before the check for an existing file, so that an unreadable source leads to the error
    // message and not to a question about replacing.
    Result<QByteArray> bytes = textfiles::readWhole(chosen);
    if (bytes && QFileInfo::exists(destination)) {
        // Another file of that name beside the page is the user's too: it is not replaced
        // unasked, and one with the same bytes needs no copy.
        if (const auto there = textfiles::readWhole(destination); there && *there == *bytes) {
            text = addressOf(file.fileName());
            return Placing::Placed;
        }
        if (ask.message(parent,
                        QCoreApplication::translate(
                            "ElementDialogs", "%1 already exists beside the page. Replace it?")
                            .arg(QDir::toNativeSeparators(destination)),
                        QCoreApplication::translate("ElementDialogs", "Create Copy of Image File"),
                        prompts::Icon::Question, prompts::Buttons::YesNo) != prompts::Answer::Yes)
            return Placing::Unchanged;
    }
    // A failed read is carried over as the failure of the copy, so one message serves both reading
    // and writing.
    const Result<void> copied =
        bytes ? textfiles::writeWhole(destination, *bytes, false) : Result<void>(bytes.failure());
    if (!copied) {
        const Failure& error = copied.failure();
        ask.message(parent,
                    QCoreApplication::translate("ElementDialogs",
                                                "The file could not be copied to %1\r\n\r\n%2 %3")
                        .arg(QDir::toNativeSeparators(destination), error.description)
                        .arg(error.number),
                    QCoreApplication::translate("ElementDialogs", "Create Copy of Image File"),
                    prompts::Icon::Critical, prompts::Buttons::Ok);
        return Placing::Unchanged;
    }
    text = addressOf(file.fileName());
    return Placing::Placed;
}

}  // namespace

void findFileInto(QWidget* parent, QLineEdit* field, const char* barFilter,
                  const QCheckBox* forwardSlashes, const PagePlace& place) {
    const QString filter = qtFileFilter(QCoreApplication::translate("ElementDialogs", barFilter));
    const QString path = prompts::current().openFileNameSelecting(
        parent, QCoreApplication::translate("ElementDialogs", "Find File"), {}, filter,
        qtFilterEntry(filter, 2));
    if (path.isEmpty()) return;
    // An empty std::function throws when called, so place is tested first. Without a page file
    // there is nothing to be relative to, and the path is entered as chosen.
    if (const QString page = place ? place() : QString(); !page.isEmpty()) {
        QString text;
        switch (placeForPage(parent, path, page, text)) {
            case Placing::Placed:
                // The tick box is not consulted here, as a path made for the page already has
                // forward slashes between its folders.
                field->setText(text);
                return;
            case Placing::Unchanged:
                return;
            case Placing::AsChosen:
                // Leaves the switch to share the lines below with the case of a page that has no
                // file.
                break;
        }
    }
    field->setText(path);
    if (forwardSlashes && forwardSlashes->isChecked()) SwapSlashes(field, '\\', '/');
}

void applyForwardSlashes(QLineEdit* field, bool ticked) {
    if (ticked)
        SwapSlashes(field, '\\', '/');
    else
        SwapSlashes(field, '/', '\\');
}

void connectFindFile(QDialog* dialog, QPushButton* findFile, QLineEdit* field,
                     const char* barFilter, QCheckBox* forwardSlashes, const PagePlace& place) {
    // Captures by copy, since place is a reference to the caller's object and the click comes
    // later. The dialog as context ends the connection when it is destroyed.
    QObject::connect(findFile, &QPushButton::clicked, dialog,
                     [=] { findFileInto(dialog, field, barFilter, forwardSlashes, place); });
    // Listens to clicked rather than toggled, so ticking the box from code, as the dialogs do
    // while being built, does not rewrite the field.
    QObject::connect(forwardSlashes, &QCheckBox::clicked, dialog,
                     [field](bool ticked) { applyForwardSlashes(field, ticked); });
}

QPushButton* makeFindFileButton(QWidget* parent, const char* name, const QString& label) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolTip(QCoreApplication::translate("ElementDialogs", "Find File"));
    // Without a caption the picture alone would leave it nameless.
    b->setAccessibleName(QCoreApplication::translate("ElementDialogs", "Find File"));
    b->setAutoDefault(false);
    return b;
}

void makeElementDialog(QDialog* dialog, const QString& caption) {
    dialog->setWindowTitle(caption);
    // Closing deletes the dialog, which clears the QPointer that openElementDialog tests before
    // creating a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    // CustomizeWindowHint switches off the default title bar buttons, so that only the hints
    // listed here apply.
    dialog->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void fixDialogSize(QDialog* dialog) {
    dialog->adjustSize();
    dialog->setFixedSize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()));
}

void showCentred(QDialog* dialog) {
    // Only a hidden dialog is moved, so one that is already open stays where the user put it. On a
    // 1920 by 1080 screen at 0,0, a 400 by 300 dialog goes to 760,390.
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
