#include "saving.h"
#include "window_util.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "prompts.h"
#include "component_error.h"
#include "password_store.h"
#include "transfers.h"
#include "revisions.h"
#include "text_files.h"

namespace {
const QByteArray kEmbeddedMark = QByteArrayLiteral("<VANTO EMBEDDED>");
}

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
    auto* text = new QLabel(QStringLiteral(
        "The changes made to this document have not been saved yet. Please select what you "
        "would like to do with the current document:"), this);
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
    : m_dir(dir), m_docs(docs), m_localdrives(localdrives), m_main(mainWindow) {}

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

bool Saving::writeLocal(ChildForm* form, QByteArrayView text, const QString& path,
                        bool* expanded) {
    *expanded = expandEmbedded && text.contains(kEmbeddedMark);
    textfiles::FileError err;
    bool ok;
    if (*expanded) {
        if (!mayRunEmbedded(form, text)) return false;
        // A page that did not reach the disk is no save, whatever the expansion said.
        ok = expandEmbedded(path, &err);
        if (!ok && err.description.isEmpty()) err = {75, QStringLiteral("Path/File access error")};
    } else {
        ok = textfiles::writeWhole(path, text, true, &err);
    }
    if (!ok)
        prompts::show(failureMessage(err.description, err.number), {}, prompts::Icon::Exclamation);
    return ok;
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
    const int at = m_docs.indexOf(form->id);
    const QString location = at >= 0 ? m_docs.filenamelist[at] : QString();
    switch (locationKind(location, form->filename, m_localdrives)) {
        case LocationKind::None:
            if (saveDocumentDialog) saveDocumentDialog(QStringLiteral("Save ") + form->caption());
            return;
        case LocationKind::Local: {
            // Written straight from the edit box; the revision is copied from the saved file.
            bool expanded = false;
            if (!writeLocal(form, form->textbox->bytesView(), location, &expanded)) return;
            if (!expanded) WriteRevisionFromFile(m_dir, location, form->caption());
            form->saved = true;
            emit form->documentSaved();
            return;
        }
        case LocationKind::Remote:
            saveRemote(form);
            return;
    }
}

void Saving::uploadReplacing(Transfers& transfers, const QString& name) {
    FTP& ftp = transfers.ftp();
    // A broken upload must not leave a truncated page where the old one stood.
    const QString part = name + QStringLiteral(".vanto-part");
    ftp.setRemoteFile(part);
    transfers.setContinue(false);
    try {
        ftp.setAction(FTP::Upload);
    } catch (const ComponentError&) {
        // The old page is untouched; leave no half file behind where possible.
        ftp.setRemoteFile(name);
        throw;
    }
    auto renamePart = [&] {
        ftp.setRemoteFile(part);
        ftp.setAltFile(name);
        ftp.setAction(FTP::RenameFile);
    };
    try {
        renamePart();
        return;
    } catch (const ComponentError&) {
    }
    try {
        // Some servers refuse to rename over an existing file.
        ftp.setRemoteFile(name);
        ftp.setAction(FTP::DeleteFile);
        renamePart();
        return;
    } catch (const ComponentError&) {
    }
    ftp.setRemoteFile(name);
    transfers.setContinue(false);
    ftp.setAction(FTP::Upload);
    try {
        ftp.setRemoteFile(part);
        ftp.setAction(FTP::DeleteFile);
    } catch (const ComponentError&) {
    }
    ftp.setRemoteFile(name);
}

bool Saving::saveRemote(ChildForm* form) {
    if (!m_transfers) return false;
    Transfers& t = *m_transfers;
    FTP& ftp = t.ftp();
    const QByteArray text = form->textbox->bytes();
    const QString remembered = form->panel(1);
    m_main->setEnabled(false);
    form->setPanel(1, QStringLiteral("Connecting To Site"));
    QApplication::processEvents();
    auto fail = [&](const ComponentError& e) {
        prompts::show(failureMessage(e.description, e.number), {}, prompts::Icon::Exclamation);
        form->setPanel(1, remembered);
        try {
            ftp.setAction(FTP::Logoff);
        } catch (const ComponentError&) {
        }
        m_main->setEnabled(true);
        return false;
    };
    try {
        ftp.setRemoteFile(form->filename);
        ftp.setTransferMode(FTP::Text);
        ftp.setLocalFile(t.workingDir().transferFile());
        ftp.setUser(form->username);
        ftp.setPassword(RevealPassword(form->password));
        ftp.setRemoteHost(form->remotehost);
        ftp.setAction(FTP::Logon);
        ftp.setRemotePath(form->remotepath);
    } catch (const ComponentError& e) {
        return fail(e);
    }
    textfiles::FileError err;
    const bool embedded = text.contains(kEmbeddedMark) && expandEmbedded;
    if (embedded && !mayRunEmbedded(form, text)) {
        form->setPanel(1, remembered);
        m_main->setEnabled(true);
        return false;
    }
    const bool written = embedded
                             ? expandEmbedded(t.workingDir().transferFile(), &err)
                             : textfiles::writeWhole(t.workingDir().transferFile(), text, true, &err);
    if (!written) {
        if (err.description.isEmpty()) err = {75, QStringLiteral("Path/File access error")};
        return fail({err.number, err.description});
    }
    form->setPanel(1, QStringLiteral("Saving"));
    QApplication::processEvents();
    // The upload runs inside the component; the dots show it is alive.
    QTimer dots;
    QObject::connect(&dots, &QTimer::timeout, form,
                     [form] { form->setPanel(1, form->panel(1) + QStringLiteral("...")); });
    dots.start(400);
    try {
        uploadReplacing(t, form->filename);
    } catch (const ComponentError& e) {
        dots.stop();
        return fail(e);
    }
    dots.stop();
    form->setPanel(1, remembered);
    form->saved = true;
    emit form->documentSaved();
    try {
        ftp.setAction(FTP::Logoff);
    } catch (const ComponentError&) {
    }
    WriteRevision(m_dir, text, form->caption());
    m_main->setEnabled(true);
    return true;
}

bool Saving::saveLocalAs(ChildForm* form, const QString& path) {
    const QByteArray text = form->textbox->bytes();
    bool expanded = false;
    if (!writeLocal(form, text, path, &expanded)) return false;
    form->saved = true;
    emit form->documentSaved();
    form->setCaption(path);
    form->setPanel(1, QStringLiteral("Local File (") + localDriveLetter(path) + QStringLiteral(")"));
    const int at = m_docs.indexOf(form->id);
    if (at >= 0) m_docs.filenamelist[at] = path;
    form->filename.clear();
    WriteRevision(m_dir, text, form->caption());
    return true;
}

void Saving::SaveAs() {
    ChildForm* form = m_docs.active();
    if (!form) return;
    if (form->preventedit) {
        prompts::show(QStringLiteral("This document cannot be changed since it was opened as a "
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
