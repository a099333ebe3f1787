/*
 * Routes the open and upload actions, and the HREF requests of document windows, to the dialogs
 * that serve them. One open dialog is kept for reuse behind a QPointer, so it reads as null once
 * deleted. Code that needs the dialog gets it through builtOpenDialog, which first drops a stale
 * one, or through openDialog, which also builds a missing one. Remote files are fetched by
 * OpenRemoteText, using the browser inside that dialog.
 */
#include "document_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "child_form.h"
#include "documents.h"
#include "main_actions.h"
#include "open_dialog.h"
#include "prompts.h"
#include "remote_browser.h"
#include "session.h"
#include "upload_dialog.h"

DocumentDialogs::DocumentDialogs(Session& session, const MainActions& actions)
    : QObject(&session), m_session(session) {
    setObjectName(QStringLiteral("documentDialogs"));
    connect(actions.open, &QAction::triggered, this, &DocumentDialogs::showOpenDialog);
    connect(actions.upload, &QAction::triggered, this, &DocumentDialogs::showUploadDialog);
    connect(&session.documents(), &Documents::hrefRequested, this, &DocumentDialogs::openHref);
    connect(&session, &Session::driveTableChanged, this, [this] {
        // A dialog in the middle of a transfer goes once it is done.
        if (m_open && m_open->busy())
            m_stale = true;
        else
            discardOpenDialog();
    });
    connect(&session.documents(), &Documents::openingStatus, this, [this](const QString& text) {
        if (m_open) m_open->browser()->setStatus(text);
    });
    connect(&session.documents(), &Documents::openingWindowShows, this, [this] {
        if (m_open) m_open->hide();
    });
}

// The QPointer is null when no dialog exists, and deleting null does nothing.
DocumentDialogs::~DocumentDialogs() { delete m_open.data(); }

void DocumentDialogs::discardOpenDialog() {
    m_stale = false;
    delete m_open.data();
}

OpenDocumentDialog* DocumentDialogs::builtOpenDialog() const {
    // A dialog marked stale during a transfer is dropped here, at its next use, not when the
    // transfer ends. While still busy it is returned as it is.
    if (m_stale && m_open && !m_open->busy())
        const_cast<DocumentDialogs*>(this)->discardOpenDialog();
    return m_open.data();
}

OpenDocumentDialog& DocumentDialogs::openDialog() {
    if (OpenDocumentDialog* f = builtOpenDialog()) return *f;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_open = new OpenDocumentDialog(m_session);
    QApplication::restoreOverrideCursor();
    return *m_open;
}

void DocumentDialogs::showOpenDialog() {
    OpenDocumentDialog& f = openDialog();
    // A dialog already on screen is left alone; running it again would nest a second modal loop.
    if (f.isVisible()) return;
    prompts::exec(f);
}

void DocumentDialogs::showUploadDialog() { ::showUploadDialog(m_session); }

void DocumentDialogs::openHref(ChildForm*, const QString& name) {
    OpenDocumentDialog* f = builtOpenDialog();
    if (!f || f->busy()) {
        prompts::show(
            tr("Please choose a remote drive and directory in the Open Document dialog first."));
        return;
    }
    OpenRemoteText(name, f->browser()->path(), *f);
}

void DocumentDialogs::openRemote(const QString& host, const QString& user, const QString& directory,
                                 const QString& file) {
    const RemoteDriveTable& drives = m_session.driveTable();
    int index = -1;
    // The first match wins, since the loop stops once index is set. Only the table's host is
    // trimmed, so host must come without outer blanks.
    for (int i = 0; i < drives.sitelist.size() && index < 0; ++i)
        if (drives.sitelist[i].trimmed() == host && drives.usernamelist[i] == user) index = i;
    OpenDocumentDialog& f = openDialog();
    // The address list holds drive indexes as text, in the order of the combo box: if "3" stands
    // at position 1, drive 3 is entry 1.
    const int entry = index < 0 ? -1 : int(f.browser()->address.indexOf(QString::number(index)));
    if (entry < 0) {
        prompts::show(tr("The remote drive of %1 is no longer in the Remote Drive Mappings.")
                          .arg(user + QLatin1Char('@') + host),
                      {}, prompts::Icon::Exclamation);
        return;
    }
    if (f.busy()) return;
    // Chosen as the user would choose it, so it logs on with the drive's own name and password.
    f.browser()->drive->setCurrentIndex(entry);
    // QComboBox emits activated only for a user's choice, so setCurrentIndex alone would not start
    // the logon.
    emit f.browser()->drive->activated(entry);
    // The path is set only once the browser reports the wanted drive as chosen.
    if (f.browser()->chosenDriveIndex() != index) return;
    f.browser()->setPath(directory);
    OpenRemoteText(file, directory, f);
}
