#include "main_overlay_host.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "child_form.h"
#include "documents.h"
#include "drive_passwords.h"
#include "edit_box.h"
#include "listform.h"
#include "prompts.h"
#include "raw_text.h"
#include "site_address.h"

namespace {

// The normal pointer over the busy one while the user is asked.
class NormalPointer {
  public:
    NormalPointer() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

  private:
    bool m_on;
};

prompts::Icon iconOf(OverlayHost::Notice notice) {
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

QByteArray MainOverlayHost::passwordFor(const QByteArray& password, const QByteArray& host,
                                        const QByteArray& user) {
    if (!password.isEmpty()) return password;
    const QString site = rawtext::decode(host);
    const QString name = rawtext::decode(user);
    if (site.trimmed().isEmpty()) return {};  // nowhere to log on
    if (drives) {
        const QString stored = storedPasswordFor(*drives, site, name);
        if (!stored.isEmpty()) return rawtext::encode(stored);
    }
    const auto key = qMakePair(host, user);
    if (const auto it = m_typed.constFind(key); it != m_typed.constEnd()) return *it;
    // An SFTP log-on tries the agent and the keys first; the component asks for the password
    // only when they are refused.
    SiteAddress address;
    if (SiteAddress::tryParse(site, &address) && address.protocol == SiteProtocol::Sftp) return {};
    NormalPointer normal;
    const QString typed =
        prompts::askSecret(QStringLiteral("Please enter the password of %1 on %2").arg(name, site),
                           QStringLiteral("Password Required"));
    // A cancelled question is remembered too: it is asked once, not at every directive.
    return m_typed[key] = rawtext::encode(typed);
}

QByteArray MainOverlayHost::fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    if (!fetchRemote) return {};
    return fetchRemote(user, passwordFor(password, host, user), host, dir, file);
}

QByteArray MainOverlayHost::storeRemoteText(const QByteArray& user, const QByteArray& password,
                                            const QByteArray& host, const QByteArray& dir,
                                            const QByteArray& file) {
    if (!storeRemote) return QByteArrayLiteral("No network available");
    return storeRemote(user, passwordFor(password, host, user), host, dir, file);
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
    return form ? form->textbox->bytes() : QByteArray();
}

void MainOverlayHost::progress(const QString& text) {
    if (showProgress) showProgress(text);
}
