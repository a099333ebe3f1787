/*
 * Answers what running overlays ask of the program. Questions and messages go to the prompts and
 * the pick list under a normal pointer. Network, mail and progress calls go to function hooks,
 * each with a fallback for a hook that is not set, and the document text is taken from Documents
 * at the time of the call. Override cursors form a stack, so each busy(true) needs its
 * busy(false).
 */
#include "main_overlay_host.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "child_form.h"
#include "documents.h"
#include "edit_box.h"
#include "listform.h"
#include "prompts.h"

namespace {

// The normal pointer over the busy one while the user is asked.
class NormalPointer {
  public:
    // Without a QGuiApplication there is no cursor to set; m_on remembers this so that the
    // destructor pops only what was pushed.
    NormalPointer() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor a second time.
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

  private:
    bool m_on;
};

prompts::Icon iconOf(OverlayHost::Notice notice) {
    // There is no default label, so compilers can warn when a kind is added and not handled here.
    switch (notice) {
        case OverlayHost::Notice::Information:
            return prompts::Icon::Information;
        case OverlayHost::Notice::Exclamation:
            return prompts::Icon::Exclamation;
        case OverlayHost::Notice::Plain:
            break;
    }
    return prompts::Icon::None;
}

}  // namespace

void PromptingOverlayHost::message(const QString& text, const QString& title, Notice notice) {
    // Lives until the message is closed; under busy(true) the pointer goes from wait to arrow and
    // back to wait.
    NormalPointer normal;
    prompts::show(text, title, iconOf(notice));
}

bool PromptingOverlayHost::askYesNo(const QString& question) {
    NormalPointer normal;
    return prompts::askYesNo(question);
}

QString PromptingOverlayHost::ask(const QString& prompt, const QString& title) {
    NormalPointer normal;
    return prompts::ask(prompt, title, QString());
}

int PromptingOverlayHost::pick(const QString& title, const QStringList& labels) {
    NormalPointer normal;
    return listform::pick(title, labels);
}

void PromptingOverlayHost::busy(bool on) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QByteArray MainOverlayHost::fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    // Calling an empty std::function would throw std::bad_function_call, so an unset hook gives
    // empty text.
    return fetchRemote ? fetchRemote(user, password, host, dir, file) : QByteArray();
}

QByteArray MainOverlayHost::storeRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    return storeRemote ? storeRemote(user, password, host, dir, file)
                       : QByteArrayLiteral("No network available");
}

QByteArray MainOverlayHost::fetchUrlText(const QByteArray& url) {
    return fetchUrl ? fetchUrl(url) : QByteArray();
}

int MainOverlayHost::sendMail(const QByteArray& to, const QByteArray& subject,
                              const QByteArray& body) {
    // Without a hook the code is 1, a failure in the sense mailform uses, where any code but 0 is
    // a problem.
    return mail ? mail(to, subject, body) : 1;
}

QByteArray MainOverlayHost::activeDocumentText() {
    ChildForm* form = m_docs.active();
    // No open document and an empty one give the same empty result.
    return form ? form->textbox->bytes() : QByteArray();
}

void MainOverlayHost::progress(const QString& text) {
    if (showProgress) showProgress(text);
}
