/*
 * Puts blocking calls on top of event-driven FTP, HTTP and SMTP components. Their events switch
 * m_continue, and waitForTransfer keeps the event loop running until it is set or no component is
 * busy. Operation brackets a piece of work and counts nesting, so only the outermost one is
 * announced. A cancel holds all three components; CancelScope carries it over to later operations,
 * and Finishing suspends it for steps that must run to their end.
 */
#include "transfers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "document_save.h"
#include "net_common.h"
#include "prompts.h"
#include "text_files.h"
#include "window_util.h"

Transfers::Transfers(const WorkingDir& dir, QObject* parent) : QObject(parent), m_dir(dir) {
    m_watchdog.setInterval(WatchdogInterval);
    connect(&m_watchdog, &QTimer::timeout, this, &Transfers::onWatchdogTick);

    connect(&m_ftp, &FTP::Error, this, [this](int, const QString& description) {
        prompts::show(description);
        // An error also ends the wait, because EndTransfer may not follow it.
        setContinue(true);
    });
    connect(&m_ftp, &FTP::StartTransfer, this, [this] {
        setContinue(false);
        m_counter = QStringLiteral("0");
        m_watchdog.start();
    });
    connect(&m_ftp, &FTP::EndTransfer, this, [this] {
        setContinue(true);
        m_counter = QStringLiteral("0");
        m_watchdog.stop();
    });
    connect(&m_ftp, &FTP::DirListLines, this, [this](const QByteArray& lines) {
        if (m_dirList) FTP::forEachListed(lines, m_dirList);
    });

    connect(&m_http, &HTTP::Connected, this, [this] { setContinue(true); });
    connect(&m_http, &HTTP::StartTransfer, this, [this] { setContinue(false); });
    connect(&m_http, &HTTP::Transfer, this,
            [this](qint64, const QByteArray& text) { retrievedText += text; });
    connect(&m_http, &HTTP::EndTransfer, this, [this] { setContinue(true); });

    connect(&m_smtp, &SMTP::StartTransfer, this, [this] { setContinue(false); });
    connect(&m_smtp, &SMTP::EndTransfer, this, [this] { setContinue(true); });
}

Transfers::~Transfers() = default;

void Transfers::setContinue(bool on) {
    // Listeners hear of changes only, not of repeated settings.
    if (m_continue == on) return;
    m_continue = on;
    emit continueChanged(on);
}

void Transfers::setStallTimeout(int ms) {
    m_ftp.setStallTimeout(ms);
    m_http.setStallTimeout(ms);
    m_smtp.setStallTimeout(ms);
}

bool Transfers::anyBusy() const { return m_ftp.busy() || m_http.busy() || m_smtp.busy(); }

void Transfers::waitForTransfer() {
    QCoreApplication::processEvents();
    // Checking anyBusy as well keeps the loop from waiting forever when a component stopped
    // without its end event.
    while (!m_continue && anyBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QString Transfers::timeoutMessage() const {
    QString name = m_ftp.RemoteFile();
    // An upload runs under a scratch name; the user should see the page's own name. A name that
    // consists of the suffix alone is left whole.
    if (name.endsWith(ScratchSuffix) && name.size() > ScratchSuffix.size())
        name.chop(ScratchSuffix.size());
    return QStringLiteral("The current transfer of ") + name +
           QStringLiteral(" appears to have timed out.\r\n\r\nPlease try again.");
}

Transfers::Operation::Operation(Transfers& t, const QString& what) : m_t(t) {
    // Nested operations only raise the depth. The outermost one takes over a cancel made earlier
    // in the same CancelScope: the components are then held from the start and nothing is
    // announced, so the destructor emits no operationEnded either.
    if (m_t.m_depth++ > 0) return;
    m_t.m_cancelled = m_t.m_scopeCancelled;
    if (m_t.m_cancelled) {
        m_t.holdComponents(true);
        return;
    }
    m_announced = true;
    emit m_t.operationStarted(what);
}

Transfers::Operation::~Operation() {
    if (--m_t.m_depth > 0) return;
    // The hold ends with the outermost operation; otherwise the components would still be
    // cancelled for whatever runs next.
    if (m_t.m_cancelled) m_t.holdComponents(false);
    if (m_announced) emit m_t.operationEnded();
}

Transfers::CancelScope::CancelScope(Transfers& t) : m_t(t) {
    // Only the outermost scope clears the flag, so an inner one does not forget a cancel already
    // made.
    if (m_t.m_scopes++ == 0) m_t.m_scopeCancelled = false;
}

Transfers::CancelScope::~CancelScope() {
    if (--m_t.m_scopes == 0) m_t.m_scopeCancelled = false;
}

Transfers::Finishing::Finishing(Transfers& t) : m_t(t) {
    // Lifts the hold of a cancel already made; while m_finishing is above zero, cancel() records
    // the wish without holding the components.
    if (m_t.m_finishing++ == 0 && m_t.m_cancelled) m_t.holdComponents(false);
}

Transfers::Finishing::~Finishing() {
    // A cancel made before or during the finishing steps takes effect now, provided an operation
    // is still running.
    if (--m_t.m_finishing == 0 && m_t.m_cancelled && m_t.m_depth > 0) m_t.holdComponents(true);
}

void Transfers::holdComponents(bool on) {
    m_ftp.setCancelled(on);
    m_http.setCancelled(on);
    m_smtp.setCancelled(on);
}

void Transfers::cancel() {
    // Outside an operation there is nothing to stop, and a flag set here would have no destructor
    // to release the hold.
    if (m_depth == 0) return;
    m_cancelled = true;
    if (m_scopes > 0) m_scopeCancelled = true;
    if (m_finishing == 0) holdComponents(true);
}

TransferProgress Transfers::progress() const {
    if (m_http.busy()) return m_http.Progress();
    if (m_smtp.busy()) return m_smtp.Progress();
    return m_ftp.Progress();
}

void Transfers::discardRemoteFile(const QString& name) {
    // The user stopped the transfer, not the clean-up of what it left.
    Finishing finishing(*this);
    const int stall = m_ftp.StallTimeout();
    // The clean-up gets a short stall limit so that a silent server does not keep the user
    // waiting. A positive limit that is already shorter stays, and the old value is put back
    // afterwards.
    if (stall <= 0 || stall > DiscardStallMs) m_ftp.setStallTimeout(DiscardStallMs);
    m_ftp.setRemoteFile(name);
    netcommon::quietly([&] { m_ftp.setAction(FTP::DeleteFile); });
    m_ftp.setStallTimeout(stall);
}

// Uploads under a scratch name first and then renames it to name, so the old page stays until the
// new one is complete. If the rename is refused, the old page is deleted and the rename tried
// again. If that fails as well, the text is uploaded directly under name and the scratch file
// removed.
void Transfers::uploadReplacing(const QString& name) {
    FTP& ftp = m_ftp;
    // A broken or cancelled upload must not leave a truncated page where the old one stood, nor
    // its scratch file beside it where the server still answers.
    const QString part = name + ScratchSuffix;
    // discardRemoteFile leaves the component's remote file at the scratch name, so it is set back
    // to the page afterwards.
    auto giveUp = [&] {
        discardRemoteFile(part);
        ftp.setRemoteFile(name);
    };
    auto uploadAs = [&](const QString& target) {
        ftp.setRemoteFile(target);
        setContinue(false);
        try {
            ftp.setAction(FTP::Upload);
        } catch (const ComponentError&) {
            giveUp();
            throw;
        }
    };
    uploadAs(part);
    auto renamePart = [&] {
        ftp.setRemoteFile(part);
        ftp.setAltFile(name);
        ftp.setAction(FTP::RenameFile);
    };
    try {
        renamePart();
        return;
    } catch (const ComponentError&) {
        // A cancel makes the rename fail as well. Without this test it would pass for a server's
        // refusal, and the old page would be deleted next.
        if (cancelled()) {
            giveUp();
            throw;
        }
    }
    bool deleted = false;
    try {
        // Some servers refuse to rename over an existing file.
        ftp.setRemoteFile(name);
        ftp.setAction(FTP::DeleteFile);
        deleted = true;
    } catch (const ComponentError&) {
        if (cancelled()) {
            giveUp();
            throw;
        }
    }
    // Without the old page the new one must reach the server whole: a cancel waits.
    Finishing finishing(*this);
    // If the old page could not be deleted, a second rename would meet the same obstacle, so it is
    // skipped.
    if (deleted) {
        try {
            renamePart();
            return;
        } catch (const ComponentError&) {
        }
    }
    uploadAs(name);
    try {
        ftp.setRemoteFile(part);
        ftp.setAction(FTP::DeleteFile);
    } catch (const ComponentError&) {
    }
    ftp.setRemoteFile(name);
}

void Transfers::onWatchdogTick() {
    // StartTransfer sets the counter to "0", so the message comes at the second tick. Counting
    // then starts over, and a transfer still running brings the message again two ticks later.
    m_counter = QString::number(m_counter.toInt() + 1);
    if (m_counter != QLatin1String("2")) return;
    prompts::show(timeoutMessage());
    setContinue(true);
    m_counter = QStringLiteral("0");
}

QByteArray Transfers::FetchRemoteText(const QString& user, const QString& password,
                                      const QString& site, const QString& directory,
                                      const QString& file) {
    WaitCursor busy;
    Operation op(*this, QStringLiteral("Opening ") + file);
    const QString transfer = m_dir.transferFile();
    // Without this, a download that writes nothing would return the text of the previous one.
    QFile::remove(transfer);
    QByteArray result;
    try {
        m_ftp.setLocalFile(transfer);
        setContinue(false);
        m_ftp.setRemoteHost(site);
        m_ftp.setRemoteFile(file);
        m_ftp.setUser(user);
        m_ftp.setPassword(password);
        m_ftp.setAction(FTP::Logon);
        m_ftp.setRemoteFile(file);
        m_ftp.setRemotePath(directory);
        m_ftp.setTransferMode(FTP::Text);
        m_ftp.setAction(FTP::Download);
        waitForTransfer();
        result = textfiles::readWhole(transfer).value_or(QByteArray());
    } catch (const ComponentError& e) {
        // A refused directory hands its message back as the text; other component errors give an
        // empty result.
        if (e.number == componenterror::DirectoryRefused) result = e.description.toLocal8Bit();
    }
    // Log-off and idle follow success and failure alike, so the component is not left on this
    // site.
    netcommon::quietly([&] { m_ftp.setAction(FTP::Logoff); });
    netcommon::quietly([&] { m_ftp.setAction(FTP::Idle); });
    return result;
}

QByteArray Transfers::StoreRemoteText(const QString& user, const QString& password,
                                      const QString& site, const QString& directory,
                                      const QString& file) {
    WaitCursor busy;
    const RemoteSaveResult result =
        UploadTransferFile(*this, {site, user, password, directory, file});
    netcommon::quietly([&] { m_ftp.setAction(FTP::Idle); });
    // Empty means success; otherwise the caller gets the error's description.
    return result.ok() ? QByteArray() : result.error->description.toLocal8Bit();
}

QByteArray Transfers::FetchUrlText(const QString& url) {
    Operation op(*this, QStringLiteral("Retrieving ") + url);
    // The Transfer event appends to this buffer, so an earlier page must be cleared out first.
    retrievedText.clear();
    setContinue(false);
    try {
        m_http.setURL(url);
        m_http.setWinsockLoaded(true);
        QCoreApplication::processEvents();
        // Cleared a second time because events handled just above may have set it, and
        // waitForTransfer would then return too early.
        setContinue(false);
        m_http.setAction(HTTP::Get);
        waitForTransfer();
    } catch (const ComponentError& e) {
        // The caller gets "" as for any failure, but a page cut off at the cap must not pass
        // for an empty one unnoticed.
        if (e.number == componenterror::TooLarge)
            prompts::show(e.description, {}, prompts::Icon::Exclamation);
        return {};
    }
    return netcommon::crlfLines(retrievedText);
}

QByteArray Transfers::ReadWholeFile(const QString& path) {
    QFile file(path);
    // A value left by an earlier call must not pass for the reason of this failure; if errno stays
    // 0, ENOENT is reported.
    errno = 0;
    if (QFileInfo(path).isDir()) throw textfiles::errorFor(EISDIR, path);
    if (!file.open(QIODevice::ReadOnly)) throw textfiles::errorFor(errno ? errno : ENOENT, path);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return textfiles::errorFor(errno ? errno : EIO, path).description.toLocal8Bit();
    return data;
}

// Returns 0 on success, 1 when the address or relay is not set, and otherwise the component's
// error number with its description in m_mailError.
int Transfers::SendMail(const QString& to, const QString& subject, const QByteArray& body) {
    m_mailError.clear();
    const EmailSettings settings = m_emailSettings ? m_emailSettings() : EmailSettings{};
    if (settings.address.isEmpty() || settings.relay.isEmpty()) return 1;
    Operation op(*this, QStringLiteral("Sending mail to ") + to);
    // Ends and clears what an earlier message may have left in the component before the new fields
    // are set.
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Disconnect); });
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Reset); });
    m_smtp.setSubject(subject.isEmpty() ? QStringLiteral("No Subject") : subject);
    m_smtp.setFrom(settings.address);
    m_smtp.setMessageText(body);
    m_smtp.setTo(to);
    int result = 0;
    try {
        m_smtp.setMailServer(settings.relay);
        m_smtp.setUser(settings.user);
        m_smtp.setPassword(settings.user.isEmpty() ? QString() : settings.password);
    } catch (const ComponentError& e) {
        result = e.number;
        m_mailError = e.description;
    }
    // A relay or log-in setting that was refused above skips the connection, and its error is what
    // the caller gets.
    if (result == 0) {
        try {
            m_smtp.setAction(SMTP::Connect);
            QCoreApplication::processEvents();
            // Caught separately so that a failed send still lets pending events run before the
            // disconnect.
            try {
                m_smtp.setAction(SMTP::Send);
            } catch (const ComponentError& e) {
                result = e.number;
                m_mailError = e.description;
            }
            QCoreApplication::processEvents();
        } catch (const ComponentError& e) {
            result = e.number;
            m_mailError = e.description;
        }
    }
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Disconnect); });
    return result;
}
