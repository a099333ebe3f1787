/*
 * Runs the session's network work: text fetched from and stored on remote drives, pages read over
 * HTTP, mail sent over SMTP. The work runs inside Operations, whose shared nesting depth decides
 * when start and end are announced and when a cancel is lifted. Drives are made on demand, kept by
 * site and user, and report back through signals that feed the user messages and the watchdog.
 * HTTP data also arrives by signal and collects in retrievedText. Remote text passes through the
 * working directory's transfer file, so an upload needs that file written beforehand.
 */
#include "transfers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <cerrno>

#include "directory_cache.h"
#include "mail_account.h"
#include "net_common.h"
#include "remote_drive.h"
#include "replacing_upload.h"
#include "text_files.h"

Transfers::Transfers(const WorkingDir& dir, QObject* parent) : QObject(parent), m_dir(dir) {
    m_watchdog.setInterval(WatchdogInterval);
    connect(&m_watchdog, &QTimer::timeout, this, &Transfers::onWatchdogTick);

    connect(&m_http, &HTTP::Transfer, this,
            [this](qint64, const QByteArray& text) { retrievedText += text; });
}

Transfers::~Transfers() = default;

void Transfers::onTransferFailed(int, const QString& description) {
    emit tellUser({description, Notice::Kind::Plain});
}

void Transfers::onTransferStarted(const QString& name) {
    m_transferName = name;
    m_ticks = 0;
    // Starting a running timer restarts its interval, so a new transfer gets the full time even
    // when the one before it reported no end.
    m_watchdog.start();
    emit transferStarted(name);
}

void Transfers::onTransferEnded() {
    m_ticks = 0;
    m_watchdog.stop();
}

bool Transfers::exactTextFor(const QString& site) const {
    return m_driveTable && m_driveTable->exactText(site);
}

bool Transfers::repairDoubledLineEnds(const QString& file) {
    return RemoteDrive::repairDoubledLineEnds(file);
}

RemoteDrive& Transfers::drive(const QString& host, const QString& user, const QString& password) {
    // The line feed keeps the two parts apart: host "ab" with user "c" and host "a" with user "bc"
    // get different keys. A new key yields an empty pointer, which is filled below.
    std::unique_ptr<RemoteDrive>& d = m_drives[host + QLatin1Char('\n') + user];
    const RemoteDrive::Site site{host, user, password, exactTextFor(host)};
    if (!d) {
        d = std::make_unique<RemoteDrive>(site);
        connect(d.get(), &RemoteDrive::transferFailed, this, &Transfers::onTransferFailed);
        connect(d.get(), &RemoteDrive::transferStarted, this, &Transfers::onTransferStarted);
        connect(d.get(), &RemoteDrive::transferEnded, this, &Transfers::onTransferEnded);
        // Without a limit the drive keeps its own. Drives that exist when setStallTimeout is
        // called are reached by its loop instead.
        if (m_stallMs > 0) d->setStallLimit(m_stallMs);
    } else if (d->site().password != site.password || d->site().exactText != site.exactText) {
        // The text mode is looked up on each call, so a changed choice or password reaches the
        // kept drive here.
        d->setSite(site);
    }
    return *d;
}

void Transfers::setStallTimeout(int ms) {
    m_stallMs = ms;
    for (auto& [key, d] : m_drives) d->setStallLimit(ms);
    m_http.setStallTimeout(ms);
    m_smtp.setStallTimeout(ms);
}

bool Transfers::anyBusy() const {
    for (const auto& [key, d] : m_drives)
        if (d->busy()) return true;
    return m_http.busy() || m_smtp.busy();
}

QString Transfers::timeoutMessage() const {
    QString name = m_transferName;
    const QString& scratch = replacing::ScratchSuffix;
    // A name made of the suffix alone stays whole rather than becoming empty.
    if (name.endsWith(scratch) && name.size() > scratch.size()) name.chop(scratch.size());
    return QStringLiteral("The current transfer of ") + name +
           QStringLiteral(" appears to have timed out.\r\n\r\nPlease try again.");
}

Transfers::Operation::Operation(Transfers& t, const QString& what) : m_t(t) {
    // The depth is counted before the return, so the destructor's decrement matches for nested
    // operations as well.
    if (m_t.m_depth++ > 0) return;
    // A new operation starts uncancelled unless the span around it was cancelled; then the
    // components are held from the outset and nothing is announced.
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
    // Lifts the hold on HTTP and SMTP. m_cancelled itself stays set, so the outcome can still be
    // asked for after the end.
    if (m_t.m_cancelled) m_t.holdComponents(false);
    if (m_announced) emit m_t.operationEnded();
}

Transfers::CancelScope::CancelScope(Transfers& t) : m_t(t) {
    // Nested scopes share one flag. Only the first to open and the last to close clear it, so an
    // inner scope that ends leaves the outer one cancelled.
    if (m_t.m_scopes++ == 0) m_t.m_scopeCancelled = false;
}

Transfers::CancelScope::~CancelScope() {
    if (--m_t.m_scopes == 0) m_t.m_scopeCancelled = false;
}

void Transfers::holdComponents(bool on) {
    if (on)
        for (auto& [key, d] : m_drives) d->cancel();
    m_http.setCancelled(on);
    m_smtp.setCancelled(on);
}

void Transfers::cancel() {
    // Outside an operation no destructor would follow to lift the hold, and HTTP and SMTP would
    // stay cancelled.
    if (m_depth == 0) return;
    m_cancelled = true;
    if (m_scopes > 0) m_scopeCancelled = true;
    holdComponents(true);
}

TransferProgress Transfers::progress() const {
    // The first busy drive in key order answers, then HTTP; SMTP answers even when nothing is
    // busy.
    for (const auto& [key, d] : m_drives)
        if (d->busy()) return d->progress();
    if (m_http.busy()) return m_http.Progress();
    return m_smtp.Progress();
}

void Transfers::onWatchdogTick() {
    // With the interval of 65000 ms and TimeoutTicks of 2, the first tick passes silently and the
    // second, after 130 s, tells the user. The count then restarts while the timer runs on, so the
    // message repeats every 130 s until the transfer ends.
    if (++m_ticks < TimeoutTicks) return;
    emit tellUser({timeoutMessage(), Notice::Kind::Plain});
    m_ticks = 0;
}

QByteArray Transfers::FetchRemoteText(const QString& user, const QString& password,
                                      const QString& site, const QString& directory,
                                      const QString& file) {
    Operation op(*this, QStringLiteral("Opening ") + file);
    if (op.cancelled()) return {};
    const QString transfer = m_dir.transferFile();
    // Text left by an earlier transfer must not be read as this file's.
    QFile::remove(transfer);
    const DriveValue<bool> got =
        drive(site, user, password).download(directory, file, transfer, true);
    if (got.ok()) return textfiles::readWhole(transfer).value_or(QByteArray());
    // Only a refused directory comes back as words, in the local 8-bit encoding. Other failures
    // give the empty text, as does a transfer file that cannot be read.
    if (got.error->number == componenterror::DirectoryRefused)
        return got.error->description.toLocal8Bit();
    return {};
}

QByteArray Transfers::StoreRemoteText(const QString& user, const QString& password,
                                      const QString& site, const QString& directory,
                                      const QString& file) {
    Operation op(*this, QStringLiteral("Saving ") + file);
    if (op.cancelled()) return QByteArrayLiteral("The transfer was cancelled.");
    const DriveResult r =
        drive(site, user, password).upload(directory, file, m_dir.transferFile(), true);
    // The dialogs' kept listing of the directory would not show the change.
    forgetCachedDirectory(m_dir, directory);
    return r.ok() ? QByteArray() : r.error->description.toLocal8Bit();
}

QByteArray Transfers::FetchUrlText(const QString& url) {
    Operation op(*this, QStringLiteral("Retrieving ") + url);
    // The lambda connected in the constructor only appends, so an earlier page would otherwise
    // precede this one.
    retrievedText.clear();
    try {
        // Pending events run first, so a cancel() made by one of them already holds m_http when
        // the request starts.
        QCoreApplication::processEvents();
        m_http.get(url);
    } catch (const ComponentError& e) {
        // The caller gets "" as for any failure, but a page cut off at the cap must not pass
        // for an empty one unnoticed.
        if (e.number == componenterror::TooLarge)
            emit tellUser({e.description, Notice::Kind::Exclamation});
        return {};
    }
    return netcommon::crlfLines(retrievedText);
}

Result<QByteArray> Transfers::ReadWholeFile(const QString& path) {
    return textfiles::readWhole(path);
}

int Transfers::SendMail(const QString& to, const QString& subject, const QByteArray& body) {
    m_mailError.clear();
    const EmailSettings settings = m_mailAccount ? m_mailAccount->forSending() : EmailSettings{};
    // Returns before the Operation opens, so missing settings announce nothing and contact no
    // server.
    if (settings.address.isEmpty() || settings.relay.isEmpty()) return 1;
    Operation op(*this, QStringLiteral("Sending mail to ") + to);
    // Ends and clears what an earlier send left; nothing left is no failure.
    netcommon::quietly([&] { m_smtp.disconnectRelay(); });
    const MailMessage message{settings.address, to,
                              subject.isEmpty() ? QStringLiteral("No Subject") : subject, body};
    int result = 0;
    SmtpLogon logon;
    try {
        logon = SmtpLogon(settings.relay, settings.user,
                          settings.user.isEmpty() ? QString() : settings.password);
    } catch (const ComponentError& e) {
        result = e.number;
        m_mailError = e.description;
    }
    if (result == 0) {
        try {
            m_smtp.connectRelay(logon);
            QCoreApplication::processEvents();
            // A failed send is caught here and not by the outer handler, so events are still
            // processed after it. A failed connect skips both.
            try {
                m_smtp.send(logon, message);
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
    // The send has its result already; the disconnect only tidies up.
    netcommon::quietly([&] { m_smtp.disconnectRelay(); });
    return result;
}
