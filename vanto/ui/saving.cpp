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
    switch (prompts::current().message(parent, publishPasswordQuestion(found.first()), {},
                                       prompts::Icon::Question, prompts::Buttons::YesNoCancel)) {
        case prompts::Answer::Yes:
            break;
        case prompts::Answer::No:
            return true;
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
    box.setCaretPos(qMin(caret, box.byteLength()));
    return true;
}

saveform::saveform(const QString& caption, QWidget* parent)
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

Saving::Saving(const WorkingDir& dir, Documents& docs, const QStringList& localdrives,
               QWidget* mainWindow)
    : QObject(mainWindow),
      m_dir(dir),
      m_docs(docs),
      m_localdrives(localdrives),
      m_main(mainWindow) {}

QString Saving::failureMessage(const QString& description, int number) {
    return QStringLiteral("There was a problem saving the file.\r\n\r\n") + description +
           QStringLiteral("\r\n\r\nError Code: ") + QString::number(number);
}

bool Saving::mayRunEmbedded(ChildForm* form, QByteArrayView text) {
    if (form->embeddedAllowed) return true;
    // Directives that reach outside the page: local files, other sites, mail.
    static const char* const acting[] = {"$K$", "$B$", "$W$", "$Q$", "$R$", "$U$"};
    bool reaches = false;
    for (const char* d : acting) reaches = reaches || text.contains(d);
    if (!reaches) return true;
    form->embeddedAllowed = prompts::askYesNo(QStringLiteral(
        "This document carries an embedded overlay whose directives read local files, write "
        "files, transfer files or send mail every time it is saved. Do you want to run them "
        "now?\r\n\r\nIf you answer No, the document is not saved."));
    return form->embeddedAllowed;
}

bool Saving::writeLocal(ChildForm* form, QByteArrayView text, const QString& path, bool* expanded,
                        bool withRevision) {
    *expanded = expandEmbedded && embedded::hasMark(text);
    if (*expanded && !mayRunEmbedded(form, text)) return false;
    std::optional<RevisionDraft> revision;
    if (withRevision && !*expanded) revision.emplace(m_dir, text, form->caption());
    const auto error = SaveLocalDocument(path, text, *expanded ? expandEmbedded : DocumentWriter{});
    // Settled before anything can change the text; a failed save leaves no revision.
    if (revision && !error) revision->keep();
    revision.reset();
    if (error)
        prompts::show(failureMessage(error->description, error->number), {},
                      prompts::Icon::Exclamation);
    return !error;
}

void Saving::SaveActiveDocument() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    if (form->preventedit) {
        prompts::show(QStringLiteral("This document cannot be changed or saved since it was opened "
                                     "as a copy of an already open and editable document."),
                      {}, prompts::Icon::Information);
        return;
    }
    const QString location = m_docs.location(form);
    const LocationKind kind = locationKind(location, form->filename, m_localdrives);
    // The Save Document dialog asks for itself.
    if (kind != LocationKind::None && !mayPublishPasswords(*form->textbox, m_main)) return;
    switch (kind) {
        case LocationKind::None:
            if (saveDocumentDialog) saveDocumentDialog(QStringLiteral("Save ") + form->caption());
            return;
        case LocationKind::Local: {
            const QFileInfo file(location);
            if (!mayWriteOver(form, FileStamp::of(location), file.fileName(),
                              QDir::toNativeSeparators(file.absolutePath())))
                return;
            // Written straight from the edit box, and the revision from the same bytes at the
            // same time; a page that expands overlays has none.
            bool expanded = false;
            if (!writeLocal(form, form->textbox->bytesView(), location, &expanded, true)) return;
            form->fileStamp = FileStamp::of(location);
            form->saved = true;
            emit form->documentSaved();
            return;
        }
        case LocationKind::Remote:
            saveRemote(form);
            return;
    }
}

bool Saving::mayWriteOver(ChildForm* form, const std::optional<FileStamp>& now, const QString& name,
                          const QString& place) {
    if (!form->fileStamp || !now || *now == *form->fileStamp) return true;
    switch (
        prompts::askChangedFile(m_main, changedFileQuestion(name, place, *form->fileStamp, *now))) {
        case prompts::ChangedFileChoice::Overwrite:
            return true;
        case prompts::ChangedFileChoice::SaveAs:
            if (saveDocumentDialog) saveDocumentDialog(QString());
            return false;
        case prompts::ChangedFileChoice::Cancel:
            return false;
    }
    return false;
}

bool Saving::saveRemote(ChildForm* form) {
    if (!m_transfers) return false;
    const QByteArray text = form->textbox->bytes();
    const bool embedded = embedded::hasMark(text) && expandEmbedded;
    if (embedded && !mayRunEmbedded(form, text)) return false;
    RemoteLocation location{form->remotehost, form->username, RevealPassword(form->password),
                            form->remotepath, form->filename};
    // A second save of the same page would race the first one's rename on the server.
    if (m_savingRemote.contains(form)) {
        prompts::show(QStringLiteral("%1 is still being saved to %2. Please wait until that save "
                                     "has ended, then save again.")
                          .arg(location.file, location.host),
                      {}, prompts::Icon::Information);
        return false;
    }
    m_savingRemote.append(form);
    struct Running {
        QList<ChildForm*>& list;
        ChildForm* form;
        ~Running() { list.removeOne(form); }
    } running{m_savingRemote, form};
    // One operation from the check of the server's copy to the upload: the progress window
    // and its Cancel come from the start of the first log-on.
    Transfers::Operation op(*m_transfers, QStringLiteral("Saving ") + location.file);
    if (form->fileStamp) {
        const std::optional<FileStamp> now = RemoteFileStampNow(*m_transfers, location);
        // A password typed for the check's log-on serves the upload's too.
        if (location.password.isEmpty()) location.password = m_transfers->ftp().Password();
        if (op.cancelled()) return false;
        if (!mayWriteOver(form, now, location.file,
                          location.directory + QStringLiteral(" on ") + location.host))
            return false;
    }
    const QString remembered = form->panel(1);
    struct Disabled {
        QWidget* w;
        explicit Disabled(QWidget* window) : w(window) { w->setEnabled(false); }
        ~Disabled() { w->setEnabled(true); }
    } disabled(m_main);
    // The upload runs inside the component; the dots show it is alive.
    QTimer dots;
    QObject::connect(&dots, &QTimer::timeout, form,
                     [form] { form->setPanel(1, form->panel(1) + QStringLiteral("...")); });
    const RemoteSaveResult result =
        SaveRemoteDocument(*m_transfers, location, text,
                           embedded ? expandEmbedded : DocumentWriter{}, [&](RemoteSaveStep step) {
                               form->setPanel(1, step == RemoteSaveStep::Connecting
                                                     ? QStringLiteral("Connecting To Site")
                                                     : QStringLiteral("Saving"));
                               QApplication::processEvents();
                               if (step == RemoteSaveStep::Uploading) dots.start(400);
                           });
    dots.stop();
    form->setPanel(1, remembered);
    if (!result.ok()) {
        // Cancelled by the user: unsaved, and nothing to tell unless it left files behind.
        if (!m_transfers->cancelled() || !result.leftBehind.isEmpty())
            prompts::show(failureMessage(result.error->description, result.error->number), {},
                          prompts::Icon::Exclamation);
        return false;
    }
    form->saved = true;
    emit form->documentSaved();
    form->fileStamp = stampOf(result.status);
    WriteRevision(m_dir, text, form->caption());
    return true;
}

bool Saving::saveLocalAs(ChildForm* form, const QString& path) {
    const QByteArray text = form->textbox->bytes();
    bool expanded = false;
    if (!writeLocal(form, text, path, &expanded)) return false;
    form->fileStamp = FileStamp::of(path);
    form->saved = true;
    emit form->documentSaved();
    form->setCaption(path);
    form->setPanel(1,
                   QStringLiteral("Local File (") + localDriveLetter(path) + QStringLiteral(")"));
    m_docs.setLocation(form, path);
    form->filename.clear();
    WriteRevision(m_dir, text, form->caption());
    return true;
}

void Saving::SaveAs() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    if (form->preventedit) {
        prompts::show(
            QStringLiteral("This document cannot be changed since it was opened as a "
                           "copy of an already editable document."));
        return;
    }
    // The dialog keeps the title it has: "Save Document" at first, "Save" after any save.
    if (saveDocumentDialog) saveDocumentDialog(QString());
}

void Saving::SaveAll() {
    if (m_docs.windows().isEmpty()) return;
    if (!prompts::askYesNo(QStringLiteral("This will save all currently unsaved documents. Are you "
                                          "sure you want to save them without confirmation?")))
        return;
    for (ChildForm* form : m_docs.windows()) {
        m_docs.activate(form);
        if (!form->saved) SaveActiveDocument();
    }
}

void Saving::MarkAllAsSaved() {
    if (m_docs.windows().isEmpty()) return;
    if (!prompts::askYesNo(QStringLiteral(
            "This will mark all open documents as saved. It will not actually save them. By "
            "marking them as saved, you will be able to close them without confirmation. Do you "
            "want to mark all the documents as saved?")))
        return;
    for (ChildForm* form : m_docs.windows()) {
        m_docs.activate(form);
        form->saved = true;
    }
}

bool Saving::confirmClose(ChildForm* form) {
    saveform dialog(form->caption(), m_main);
    const int choice = prompts::exec(dialog);
    if (choice == saveform::Save) {
        dialog.setEnabled(false);
        m_docs.activate(form);
        SaveActiveDocument();
    } else if (choice == saveform::DoNotSave) {
        form->saved = true;
    }
    return form->saved;
}
