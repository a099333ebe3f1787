/*
 * Connects the menu actions and HREF double-clicks to the open and upload dialogs, and keeps one
 * open dialog for reuse. The QPointer m_open tells whether that dialog exists and clears itself on
 * deletion. A drive table change deletes the dialog at once, or sets m_stale while a transfer is
 * under way; builtOpenDialog then deletes it at the first call that finds it idle.
 */
#include "document_dialogs.h"

#include <QAction>
#include <QApplication>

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
    // Documents calls back through these two hooks; both test m_open because the dialog may not
    // have been built or may be gone.
    session.documents().openStatus = [this](const QString& text) {
        if (m_open) m_open->browser->setStatus(text);
    };
    session.documents().hideOpenDialog = [this] {
        if (m_open) m_open->hide();
    };
}

DocumentDialogs::~DocumentDialogs() { delete m_open.data(); }

void DocumentDialogs::discardOpenDialog() {
    m_stale = false;
    delete m_open.data();
}

openform* DocumentDialogs::builtOpenDialog() const {
    if (m_stale && m_open && !m_open->busy())
        const_cast<DocumentDialogs*>(this)->discardOpenDialog();
    return m_open.data();
}

openform& DocumentDialogs::openDialog() {
    if (openform* f = builtOpenDialog()) return *f;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_open = new openform(m_session);
    QApplication::restoreOverrideCursor();
    return *m_open;
}

void DocumentDialogs::showOpenDialog() {
    openform& f = openDialog();
    if (f.isVisible()) return;
    prompts::exec(f);
}

void DocumentDialogs::showUploadDialog() { ::showUploadDialog(m_session); }

void DocumentDialogs::openHref(ChildForm*, const QString& name) {
    // Does not build a dialog: the download needs the path chosen in its browser, and in a new one
    // the user has chosen nothing yet.
    openform* f = builtOpenDialog();
    if (!f || f->busy()) {
        prompts::show(
            QStringLiteral("Please choose a remote drive and directory in the Open "
                           "Document dialog first."));
        return;
    }
    OpenRemoteText(name, f->browser->path(), *f);
}
