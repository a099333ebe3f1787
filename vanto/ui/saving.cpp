/*
 * Saves open documents back to the place they came from, or passes them to the Save Document
 * dialog when no such place is known. SaveActiveDocument is the common path: it classes the
 * recorded location, asks about passwords and about a file changed meanwhile, then lets the
 * document write itself. Save All and the closing of a window reach it by first making their
 * document the active one, since it takes no document as argument. saveLocalAs and saveRemoteAs
 * write to a new place and record it only after success.
 */
#include "saving.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "child_form.h"
#include "component_error.h"
#include "directive_passwords.h"
#include "document_save.h"
#include "documents.h"
#include "edit_box.h"
#include "embedded_markup.h"
#include "password_store.h"
#include "prompts.h"
#include "remote_stamp.h"
#include "revisions.h"
#include "text_files.h"
#include "transfers.h"
#include "window_util.h"

// The local tests come first, so a matching drive letter wins even when a remote name is given.
// With "C" in localdrives, "c:\a.htm" is Local; "a.htm" is Remote when remoteFilename is set and
// None when it is empty.
LocationKind locationKind(const QString& location, const QString& remoteFilename,
                          const QStringList& localdrives) {
    if (location.isEmpty()) return LocationKind::None;
    if (location.size() >= 2 && location[1] == QLatin1Char(':') &&
        localdrives.contains(location.left(1), Qt::CaseInsensitive))
        return LocationKind::Local;
    // Without drive letters every absolute path is on the local drive.
    if (QDir::separator() == QLatin1Char('/') && location.startsWith(QLatin1Char('/')))
        return LocationKind::Local;
    return remoteFilename.isEmpty() ? LocationKind::None : LocationKind::Remote;
}

bool mayPublishPasswords(EditBox& box, QWidget* parent) {
    const QList<LiteralPassword> found = literalPasswords(box.bytesView());
    if (found.isEmpty()) return true;
    // The question shows only the first password found, but the answer holds for all of them.
    switch (prompts::current().message(parent, publishPasswordQuestion(found.first()), {},
                                       prompts::Icon::Question, prompts::Buttons::YesNoCancel)) {
        case prompts::Answer::Yes:
            break;
        case prompts::Answer::No:
            return true;
        // Any answer other than Yes or No counts as Cancel, so the caller must not write.
        default:
            return false;
    }
    // From the last to the first, so the positions found stay true; one step to undo.
    const qint64 caret = box.caretPos();
    box.beginUndoAction();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        box.selectBytes(it->at, it->length);
        box.replaceSelectionBytes({});
    }
    box.endUndoAction();
    // The caret was taken before the removal and may now lie past the end: 95 in a text cut from
    // 100 to 80 bytes becomes 80.
    box.setCaretPos(qMin(caret, box.byteLength()));
    return true;
}

// The window hints leave a title bar without a close button. Escape still ends the dialog with
// QDialog::Rejected, which is 0 and so the same as Return: the document stays open.
ChangesNotSavedDialog::ChangesNotSavedDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("saveform"));
    setWindowTitle(QStringLiteral("Changes Not Saved"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("caption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* text = new QLabel(
        QStringLiteral(
            "The changes made to this document have not been saved yet. Please select what you "
            "would like to do with the current document:"),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(380);
    layout->addWidget(text);
    saveButton = new QPushButton(QStringLiteral("&Save these changes"), this);
    saveButton->setObjectName(QStringLiteral("save"));
    saveButton->setDefault(true);
    saveButton->setFont(bold);
    discardButton = new QPushButton(QStringLiteral("Do &not save these changes"), this);
    discardButton->setObjectName(QStringLiteral("discard"));
    returnButton = new QPushButton(QStringLiteral("&Return to document in editor"), this);
    returnButton->setObjectName(QStringLiteral("return"));
    layout->addWidget(saveButton);
    layout->addWidget(discardButton);
    layout->addWidget(returnButton);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(saveButton, &QPushButton::clicked, this, [this] { done(Save); });
    connect(discardButton, &QPushButton::clicked, this, [this] { done(DoNotSave); });
    connect(returnButton, &QPushButton::clicked, this, [this] { done(Return); });
    keepCentred(this);
}

bool AskingConsent::mayRunEmbedded() {
    // Override cursors form a stack: the arrow covers the busy pointer and the restore below
    // uncovers it again. Both calls depend on the same flag so that pushes and pops stay balanced.
    if (m_normalPointer) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool yes = prompts::askYesNo(QStringLiteral(
        "This document carries an embedded overlay whose directives read local files, write "
        "files, transfer files or send mail every time it is saved. Do you want to run them "
        "now?\r\n\r\nIf you answer No, the document is not saved."));
    if (m_normalPointer) QApplication::restoreOverrideCursor();
    return yes;
}

// Documents, transfers and drive list are kept as references and must outlive this object; a drive
// list changed later is seen by the next save. The main window owns it as its QObject parent.
Saving::Saving(Documents& docs, Transfers& transfers, const QStringList& localdrives,
               QWidget* mainWindow)
    : QObject(mainWindow),
      m_docs(docs),
      m_transfers(transfers),
      m_localdrives(localdrives),
      m_main(mainWindow) {}

QString Saving::failureMessage(const QString& description, int number) {
    return QStringLiteral("There was a problem saving the file.\r\n\r\n") + description +
           QStringLiteral("\r\n\r\nError Code: ") + QString::number(number);
}

void Saving::showFailure(const DocumentResult& result, QString (*message)(const QString&, int)) {
    // Cancelled by the user: unsaved, and nothing to tell unless it left files behind.
    if (!result.error || (result.cancelled && result.leftBehind.isEmpty())) return;
    prompts::show(message(result.error->description, result.error->number), {},
                  prompts::Icon::Exclamation);
}

// Does nothing until setSaveAsDialog has been given a dialog. A null title leaves the dialog's
// title as it is.
void Saving::showDialog(const QString& title) {
    if (m_dialog) m_dialog->show(title);
}

void Saving::SaveActiveDocument() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    Document& doc = form->document();
    if (doc.isNonEditable()) {
        prompts::show(QStringLiteral("This document cannot be changed or saved since it was opened "
                                     "as a copy of an already open and editable document."),
                      {}, prompts::Icon::Information);
        return;
    }
    const QString location = m_docs.location(form);
    // The remote name is passed on only for a document whose own location is remote, so a local
    // one can never be classed as Remote.
    const LocationKind kind = locationKind(
        location, doc.location().isRemote() ? doc.location().name : QString(), m_localdrives);
    // The Save Document dialog asks for itself.
    if (kind != LocationKind::None && !mayPublishPasswords(*form->textbox, m_main)) return;
    switch (kind) {
        case LocationKind::None:
            showDialog(QStringLiteral("Save ") + form->caption());
            return;
        case LocationKind::Local: {
            // The location held by Documents wins over the document's own. It is set before the
            // stamp is taken and the text saved, because neither call is given a path.
            if (!doc.location().isLocal() || doc.location().path != location)
                doc.setLocation(DocumentLocation::local(location));
            const QFileInfo file(location);
            if (!mayWriteOver(form, doc.stampNow(), file.fileName(),
                              QDir::toNativeSeparators(file.absolutePath())))
                return;
            AskingConsent consent;
            showFailure(doc.save(&consent));
            return;
        }
        case LocationKind::Remote:
            saveRemote(form);
            return;
    }
}

// Answers whether the caller may go on with its write; false means that write must be dropped,
// whatever was done instead.
bool Saving::mayWriteOver(ChildForm* form, const std::optional<FileStamp>& now, const QString& name,
                          const QString& place) {
    const std::optional<FileStamp>& then = form->document().fileStamp();
    // A question needs two stamps that differ. When either is missing there is nothing to compare
    // and the save goes ahead.
    if (!then || !now || *now == *then) return true;
    switch (prompts::askChangedFile(m_main, changedFileQuestion(name, place, *then, *now))) {
        case prompts::ChangedFileChoice::Overwrite:
            return true;
        case prompts::ChangedFileChoice::SaveAs:
            showDialog(QString());
            // False even if the dialog has saved the document, or the caller would still write
            // over the changed file.
            return false;
        case prompts::ChangedFileChoice::Cancel:
            return false;
    }
    return false;
}

bool Saving::saveRemote(ChildForm* form) {
    Document& doc = form->document();
    const DocumentLocation& where = doc.location();
    // A second save of the same page would race the first one's rename on the server.
    if (m_savingRemote.contains(form)) {
        prompts::show(QStringLiteral("%1 is still being saved to %2. Please wait until that save "
                                     "has ended, then save again.")
                          .arg(where.name, where.host),
                      {}, prompts::Icon::Information);
        return false;
    }
    // The entry is taken out by the destructor of running, so every return below, including a
    // cancel, lets the document be saved again.
    m_savingRemote.append(form);
    struct Running {
        QList<ChildForm*>& list;
        ChildForm* form;
        ~Running() { list.removeOne(form); }
    } running{m_savingRemote, form};
    // One operation from the check of the server's copy to the upload: the progress window
    // and its Cancel come from the start of the first log-on.
    Transfers::Operation op(m_transfers, QStringLiteral("Saving ") + where.name);
    if (doc.fileStamp()) {
        const std::optional<FileStamp> now = doc.stampNow();
        // A cancel while the server's copy was looked up ends the save here, before a question
        // about that copy can come up.
        if (op.cancelled()) return false;
        if (!mayWriteOver(form, now, where.name,
                          where.directory + QStringLiteral(" on ") + where.host))
            return false;
    }
    // Kept now because the steps below write their progress into the same panel.
    const QString remembered = form->panel(1);
    // The main window is disabled only after the question about a changed file, and the destructor
    // enables it again on leaving. Being declared after op, it does so before the operation ends.
    struct Disabled {
        QWidget* w;
        explicit Disabled(QWidget* window) : w(window) { w->setEnabled(false); }
        ~Disabled() { w->setEnabled(true); }
    } disabled(m_main);
    // The upload runs inside the drive; the dots show it is alive.
    QTimer dots;
    // Each tick adds to the text already there: "Saving" becomes "Saving..." after 400 ms and
    // "Saving......" after 800 ms.
    QObject::connect(&dots, &QTimer::timeout, form,
                     [form] { form->setPanel(1, form->panel(1) + QStringLiteral("...")); });
    form->setPanel(1, QStringLiteral("Connecting To Site"));
    const QMetaObject::Connection moving =
        connect(&m_transfers, &Transfers::transferStarted, form, [form, &dots] {
            // The signal can come more than once in a save. Only the first one sets the text and
            // starts the timer, so later ones don't wipe the dots gathered so far.
            if (dots.isActive()) return;
            form->setPanel(1, QStringLiteral("Saving"));
            dots.start(400);
        });
    AskingConsent consent;
    const DocumentResult result = doc.save(&consent);
    // The lambda holds a reference to the local timer while its connection is tied to form, which
    // lives on. Without this, a later transfer would reach a timer that is gone.
    disconnect(moving);
    dots.stop();
    // Put back before a failure is shown, so the panel does not claim a running save behind the
    // message.
    form->setPanel(1, remembered);
    showFailure(result);
    return result.ok;
}

// The path serves as both target and caption. Panel and recorded location change only after the
// write succeeded, so a failure leaves them as they were.
bool Saving::saveLocalAs(ChildForm* form, const QString& path) {
    AskingConsent consent(true);
    const DocumentResult result =
        form->document().saveAs(DocumentLocation::local(path), path, &consent);
    if (!result.ok) {
        showFailure(result);
        return false;
    }
    form->setPanel(1,
                   QStringLiteral("Local File (") + localDriveLetter(path) + QStringLiteral(")"));
    m_docs.setLocation(form, path);
    return true;
}

// Unlike saveLocalAs it shows no failure itself but returns the result for the caller to report.
DocumentResult Saving::saveRemoteAs(ChildForm* form, const DocumentLocation& where,
                                    const QString& caption, const QStringList& panels) {
    AskingConsent consent(true);
    const DocumentResult result = form->document().saveAs(where, caption, &consent);
    if (!result.ok) return result;
    // Entry 0 of panels goes to panel 1, entry 1 to panel 2 and so on; an empty list changes none.
    for (int i = 0; i < panels.size(); ++i) form->setPanel(i + 1, panels[i]);
    // Only the name is recorded, without host or directory. A later save compares it with the
    // drive letters first and then relies on the document's own remote location.
    m_docs.setLocation(form, where.name);
    return result;
}

void Saving::SaveAs() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    if (form->document().isNonEditable()) {
        prompts::show(
            QStringLiteral("This document cannot be changed since it was opened as a "
                           "copy of an already editable document."));
        return;
    }
    // The dialog keeps the title it has: "Save Document" at first, "Save" after any save.
    showDialog(QString());
}

void Saving::SaveAll() {
    if (m_docs.windows().isEmpty()) return;
    if (!prompts::askYesNo(QStringLiteral("This will save all currently unsaved documents. Are you "
                                          "sure you want to save them without confirmation?")))
        return;
    for (ChildForm* form : m_docs.windows()) {
        // Activated before the test, so documents already saved come to the front too and the last
        // one visited stays active. A Cancel in one document's questions ends only that save; the
        // loop goes on.
        m_docs.activate(form);
        if (!form->document().isSaved()) SaveActiveDocument();
    }
}

// Writes no file. Once the user agrees, every open document is marked, including those with
// changes.
void Saving::MarkAllAsSaved() {
    if (m_docs.windows().isEmpty()) return;
    if (!prompts::askYesNo(QStringLiteral(
            "This will mark all open documents as saved. It will not actually save them. By "
            "marking them as saved, you will be able to close them without confirmation. Do you "
            "want to mark all the documents as saved?")))
        return;
    for (ChildForm* form : m_docs.windows()) {
        m_docs.activate(form);
        form->document().markSaved();
    }
}

// The answer is read from the document, not from the button. After Save it is true only if the
// document now counts as saved, so a failed or cancelled save keeps the window open, as Return
// does for unsaved text.
bool Saving::confirmClose(ChildForm* form) {
    ChangesNotSavedDialog dialog(form->caption(), m_main);
    const int choice = prompts::exec(dialog);
    if (choice == ChangesNotSavedDialog::Save) {
        dialog.setEnabled(false);
        m_docs.activate(form);
        SaveActiveDocument();
    } else if (choice == ChangesNotSavedDialog::DoNotSave) {
        form->document().markSaved();
    }
    return form->document().isSaved();
}
