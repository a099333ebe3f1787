/*
 * Passes the overlays' requests on to functions that the main window sets after construction, or
 * to the active document. A function that is not set is never called: the caller gets a fallback
 * value, or nothing happens.
 */
#include "main_overlay_host.h"

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"

QByteArray MainOverlayHost::fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    return fetchRemote ? fetchRemote(user, password, host, dir, file) : QByteArray();
}

QByteArray MainOverlayHost::storeRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    // A store answers in text, so a function that is not set yields a message here, where the
    // fetches yield empty bytes.
    return storeRemote ? storeRemote(user, password, host, dir, file)
                       : QByteArrayLiteral("No network available");
}

QByteArray MainOverlayHost::fetchUrlText(const QByteArray& url) {
    return fetchUrl ? fetchUrl(url) : QByteArray();
}

int MainOverlayHost::sendMail(const QByteArray& to, const QByteArray& subject,
                              const QByteArray& body) {
    return mail ? mail(to, subject, body) : 1;
}

QByteArray MainOverlayHost::activeDocumentText() {
    ChildForm* form = m_docs.active();
    // Reads the edit box itself, so changes not yet saved are included.
    return form ? form->textbox->bytes() : QByteArray();
}

void MainOverlayHost::progress(const QString& text) {
    if (showProgress) showProgress(text);
}
