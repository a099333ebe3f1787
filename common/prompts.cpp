/*
 * Puts questions to the user through one replaceable object, with Qt's widgets behind it by
 * default. The short free functions pass a null parent and their texts to whatever current()
 * returns; askChangedFile builds its own box and hands it over through exec. In QtPrompts a null
 * parent becomes the active window, and message and input texts go through shownText and are shown
 * as plain text. The shared state is the installed pointer and the stored default title, both read
 * afresh on each use and neither locked, so calls belong on the GUI thread.
 */
#include "prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace prompts {

namespace {
// Borrowed, never deleted here. Null selects the Qt implementation, so whoever installs an object
// must call install(nullptr) before destroying it, or current() would return a dangling reference.
Prompts* installed = nullptr;

// The active window can be null too, for instance before the first window is shown; the dialog
// then simply has no parent.
QWidget* defaultParent(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

// Used for message and input boxes only; the file and folder dialogs pass their title on
// unchanged.
QString shownTitle(const QString& title) {
    return title.isEmpty() ? prompts::defaultTitle() : title;
}

// The programs edit web pages, so what the user typed is often markup: a label would take
// "<BR>" for a line break and drop it.
QString askText(QWidget* parent, const QString& prompt, const QString& title,
                const QString& defaultAnswer, QLineEdit::EchoMode mode) {
    QInputDialog dialog(defaultParent(parent));
    dialog.setWindowTitle(shownTitle(title));
    dialog.setLabelText(shownText(prompt));
    // QInputDialog has no setting for its label's text format, so the label is looked up among the
    // children. It is created on demand, which is why this comes after setLabelText.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextEchoMode(mode);
    dialog.setTextValue(defaultAnswer);
    // A cancelled box and an accepted empty answer both come back as empty text, so a caller
    // testing isEmpty() cannot tell them apart.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}
}  // namespace

Prompts& current() {
    // Built on the first call and kept until the program ends, even while another object is
    // installed.
    static QtPrompts qt;
    return installed ? *installed : qt;
}

void install(Prompts* p) { installed = p; }

namespace {
// A static inside a function is built on first use, so the title can be set or read even while
// other files' static objects are being initialised.
QString& storedDefaultTitle() {
    static QString title;
    return title;
}
}  // namespace

void setDefaultTitle(const QString& title) { storedDefaultTitle() = title; }

QString defaultTitle() {
    const QString& title = storedDefaultTitle();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

void show(const QString& text, const QString& title, Icon icon) {
    current().message(nullptr, text, title, icon, Buttons::Ok);
}

// Any answer other than Yes counts as false, including one given by closing the box.
bool askYesNo(const QString& text, const QString& title) {
    return current().message(nullptr, text, title, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

QString ask(const QString& prompt, const QString& title, const QString& defaultAnswer) {
    return current().input(nullptr, prompt, title, defaultAnswer);
}

QString askSecret(const QString& prompt, const QString& title) {
    return current().secretInput(nullptr, prompt, title);
}

int exec(QDialog& dialog) { return current().exec(dialog); }

// Needs its own button labels, which message() cannot offer, so the box is built here. Its object
// name stays the same in every translation, unlike its title.
ChangedFileChoice askChangedFile(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Prompts", "File Changed"),
                    shownText(question), QMessageBox::NoButton, defaultParent(parent));
    box.setObjectName(QStringLiteral("FileChanged"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* overwrite = box.addButton(QCoreApplication::translate("Prompts", "&Overwrite"),
                                           QMessageBox::AcceptRole);
    QPushButton* saveAs =
        box.addButton(QCoreApplication::translate("Prompts", "Save &As"), QMessageBox::ActionRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Prompts", "Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // This is prompts::exec, so an installed object receives the box. The result is ignored
    // because the clicked button decides; if none was clicked, both comparisons below fail and the
    // choice is Cancel.
    exec(box);
    if (box.clickedButton() == overwrite) return ChangedFileChoice::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedFileChoice::SaveAs;
    return ChangedFileChoice::Cancel;
}

QString shownText(const QString& text) {
    QString out = text;
    // CR LF must go first: "a\r\nb\rc" becomes "a\nb\rc" and then "a\nb\nc". In the other order
    // the CR LF would turn into two line breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

Answer QtPrompts::message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                          Buttons buttons) {
    QMessageBox box(defaultParent(parent));
    box.setWindowTitle(shownTitle(title));
    // Shown as typed: the text often quotes the user's markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Buttons::YesNoToAll:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                                   QMessageBox::NoToAll);
            // No and No to All share the same button role and there is no Cancel, so Qt could not
            // pick an escape button itself, and Escape would do nothing.
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::YesToAll:
            return Answer::YesToAll;
        case QMessageBox::NoToAll:
            return Answer::NoToAll;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString QtPrompts::input(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultAnswer) {
    return askText(parent, prompt, title, defaultAnswer, QLineEdit::Normal);
}

// Takes no default answer, so the masked box starts empty.
QString QtPrompts::secretInput(QWidget* parent, const QString& prompt, const QString& title) {
    return askText(parent, prompt, title, QString(), QLineEdit::Password);
}

QString QtPrompts::openFileName(QWidget* parent, const QString& title, const QString& dir,
                                const QString& filter) {
    return QFileDialog::getOpenFileName(defaultParent(parent), title, dir, filter);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& title, const QString& dir,
                                const QString& filter) {
    // The programs ask their own overwrite questions.
    return QFileDialog::getSaveFileName(defaultParent(parent), title, dir, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::openFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                         const QString& filter, const QString& selectedFilter) {
    // Qt reads the initial filter from this string and writes the user's final one back, so it
    // needs a writable copy. The final filter is not reported to the caller.
    QString chosen = selectedFilter;
    return QFileDialog::getOpenFileName(defaultParent(parent), title, dir, filter, &chosen);
}

QString QtPrompts::saveFileNameSelecting(QWidget* parent, const QString& title, const QString& dir,
                                         const QString& filter, const QString& selectedFilter) {
    QString chosen = selectedFilter;
    return QFileDialog::getSaveFileName(defaultParent(parent), title, dir, filter, &chosen,
                                        QFileDialog::DontConfirmOverwrite);
}

namespace {
// Only the toolkit's own dialog takes further places.
void addPlaces(QFileDialog& d, const QStringList& places) {
    d.setOption(QFileDialog::DontUseNativeDialog);
    // setSidebarUrls replaces the whole list, so it starts from the present places. As urls grows
    // in the loop, a folder given twice is added once.
    QList<QUrl> urls = d.sidebarUrls();
    for (const QString& p : places)
        if (const QUrl u = QUrl::fromLocalFile(p); !urls.contains(u)) urls << u;
    d.setSidebarUrls(urls);
}
}  // namespace

QString QtPrompts::openFileNameWithPlaces(QWidget* parent, const QString& title, const QString& dir,
                                          const QString& filter, const QStringList& places) {
    QFileDialog d(defaultParent(parent), title, dir, filter);
    d.setFileMode(QFileDialog::ExistingFile);
    addPlaces(d, places);
    // first() on an empty list is undefined, hence the second test.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QStringList QtPrompts::openFileNamesWithPlaces(QWidget* parent, const QString& title,
                                               const QString& dir, const QString& filter,
                                               const QStringList& places) {
    QFileDialog d(defaultParent(parent), title, dir, filter);
    d.setFileMode(QFileDialog::ExistingFiles);
    addPlaces(d, places);
    // The result of exec has to be checked, since selectedFiles() can hold the current path even
    // when nothing was chosen.
    if (d.exec() != QDialog::Accepted) return {};
    return d.selectedFiles();
}

QString QtPrompts::folderName(QWidget* parent, const QString& title, const QString& dir,
                              const QStringList& places) {
    QFileDialog d(defaultParent(parent), title, dir);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    addPlaces(d, places);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

std::optional<QColor> QtPrompts::color(QWidget* parent, const QColor& initial) {
    QColor c = QColorDialog::getColor(initial, defaultParent(parent));
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> QtPrompts::font(QWidget* parent, const QFont& initial) {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial, defaultParent(parent));
    // On cancel getFont returns the initial font, so only the flag tells a cancel from choosing
    // the same font again.
    if (!ok) return std::nullopt;
    return f;
}

int QtPrompts::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace prompts
