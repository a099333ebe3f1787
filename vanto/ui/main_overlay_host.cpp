/*
 * Answers the questions, network calls and document requests of the overlay directives on behalf
 * of the main window. Prompts run under an arrow pointer that is pushed over the busy one and
 * popped when the answer is in. Network calls go from MainOverlayHost to an OverlayNetwork, either
 * a TransfersNetwork it builds over the program's transfers or one the caller hands in. On that
 * path remote fetches and stores first get their password from passwordFor, while URL fetches and
 * mail pass straight through. TransfersNetwork turns the byte groups into text and the transfers'
 * status values into a Result.
 */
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
#include "transfers.h"
#include "window_util.h"

namespace {

// The normal pointer over the busy one while the user is asked.
class NormalPointer {
  public:
    // Without a QGuiApplication there is no pointer to change, so m_on records whether one was
    // pushed and the destructor pops only then. Qt keeps override cursors on a stack, so the arrow
    // covers the wait pointer without losing it.
    NormalPointer() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the stack a second time and take away a pointer that someone else had set.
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
    return PickListDialog::pick(title, labels);
}

// True pushes a wait pointer and false pops one, so callers must pair the calls: two pushes and
// one pop leave the pointer busy.
void PromptingOverlayHost::busy(bool on) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

namespace {
// The transfers take texts; the directives' groups are bytes.
QString text(const QByteArray& bytes) { return rawtext::decode(bytes); }
}  // namespace

QByteArray TransfersNetwork::fetchRemoteText(const QByteArray& user, const QByteArray& password,
                                             const QByteArray& host, const QByteArray& dir,
                                             const QByteArray& file) {
    WaitCursor busy;
    return m_transfers.FetchRemoteText(text(user), text(password), text(host), text(dir),
                                       text(file));
}

Result<void> TransfersNetwork::storeRemoteText(const QByteArray& user, const QByteArray& password,
                                               const QByteArray& host, const QByteArray& dir,
                                               const QByteArray& file) {
    WaitCursor busy;
    // An empty status means the file was stored. Anything else is the error text in the local
    // 8-bit encoding, passed on with code 0 because the transfers give no number here.
    const QByteArray status =
        m_transfers.StoreRemoteText(text(user), text(password), text(host), text(dir), text(file));
    if (status.isEmpty()) return {};
    return Failure{0, QString::fromLocal8Bit(status)};
}

QByteArray TransfersNetwork::fetchUrlText(const QByteArray& url) {
    return m_transfers.FetchUrlText(text(url));
}

Result<void> TransfersNetwork::sendMail(const QByteArray& to, const QByteArray& subject,
                                        const QByteArray& body) {
    const int code = m_transfers.SendMail(text(to), text(subject), body);
    if (code == 0) return {};
    // Code 1 (no address or relay set) has no error of a step to tell.
    return Failure{code, m_transfers.lastMailError()};
}

// m_network refers to the object that m_transfersNetwork owns. This relies on the header declaring
// the pointer before the reference, since members are initialised in declaration order.
MainOverlayHost::MainOverlayHost(Documents& docs, const RemoteDriveTable& drives,
                                 Transfers& transfers)
    : m_docs(docs),
      m_drives(drives),
      m_transfersNetwork(std::make_unique<TransfersNetwork>(transfers)),
      m_network(*m_transfersNetwork) {}

// m_transfersNetwork stays null here; the network belongs to the caller and must outlive this
// host.
MainOverlayHost::MainOverlayHost(Documents& docs, const RemoteDriveTable& drives,
                                 OverlayNetwork& network)
    : m_docs(docs), m_drives(drives), m_network(network) {}

MainOverlayHost::~MainOverlayHost() = default;

// Swaps the new view in and keeps the old one, so scopes can nest: with A showing, a scope for B
// names the directives in B, and its end brings A back. Scopes must end in the reverse order of
// their start, and the view must outlive its scope.
MainOverlayHost::ShowingProgress::ShowingProgress(MainOverlayHost& host, ProgressView& view)
    : m_host(host), m_previous(std::exchange(host.m_progressView, &view)) {}

MainOverlayHost::ShowingProgress::~ShowingProgress() { m_host.m_progressView = m_previous; }

// The first source with an answer wins. The remembered answers are keyed by the host and user
// bytes as written, so a host spelt once in capitals and once in small letters is looked up there
// as two sites.
QByteArray MainOverlayHost::passwordFor(const QByteArray& password, const QByteArray& host,
                                        const QByteArray& user) {
    if (!password.isEmpty()) return password;
    const QString site = rawtext::decode(host);
    const QString name = rawtext::decode(user);
    if (site.trimmed().isEmpty()) return {};  // nowhere to log on
    const QString stored = storedPasswordFor(m_drives, site, name);
    if (!stored.isEmpty()) return rawtext::encode(stored);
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
    return m_network.fetchRemoteText(user, passwordFor(password, host, user), host, dir, file);
}

Result<void> MainOverlayHost::storeRemoteText(const QByteArray& user, const QByteArray& password,
                                              const QByteArray& host, const QByteArray& dir,
                                              const QByteArray& file) {
    return m_network.storeRemoteText(user, passwordFor(password, host, user), host, dir, file);
}

QByteArray MainOverlayHost::fetchUrlText(const QByteArray& url) {
    return m_network.fetchUrlText(url);
}

Result<void> MainOverlayHost::sendMail(const QByteArray& to, const QByteArray& subject,
                                       const QByteArray& body) {
    return m_network.sendMail(to, subject, body);
}

// Reads the edit box rather than the file on disk. No active document gives the same empty array
// as an empty document.
QByteArray MainOverlayHost::activeDocumentText() {
    ChildForm* form = m_docs.active();
    return form ? form->textbox->bytes() : QByteArray();
}

void MainOverlayHost::progress(const QString& text) {
    if (m_progressView) m_progressView->showProgress(text);
}
