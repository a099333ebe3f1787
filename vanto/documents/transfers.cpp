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
    if (m_continue == on) return;
    m_continue = on;
    emit continueChanged(on);
}

int Transfers::textModeFor(const QString& site) const {
    return m_exactText && m_exactText(site) ? FTP::Binary : FTP::Text;
}

bool Transfers::repairDoubledLineEnds(const QString& file) {
    std::optional<QByteArray> text = textfiles::readWhole(file);
    if (!text || !text->contains('\n')) return false;
    // Only where every line end is doubled: a lone CR before CR LF may be the page's own.
    qsizetype ends = 0;
    for (qsizetype at = 0; (at = text->indexOf('\n', at)) >= 0; ++at, ++ends)
        if (at < 2 || text->at(at - 1) != '\r' || text->at(at - 2) != '\r') return false;
    text->replace("\r\r\n", "\r\n");
    return ends > 0 && textfiles::writeWhole(file, *text, false);
}

void Transfers::setStallTimeout(int ms) {
    m_ftp.setStallTimeout(ms);
    m_http.setStallTimeout(ms);
    m_smtp.setStallTimeout(ms);
}

bool Transfers::anyBusy() const { return m_ftp.busy() || m_http.busy() || m_smtp.busy(); }

void Transfers::waitForTransfer() {
    QCoreApplication::processEvents();
    while (!m_continue && anyBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QString Transfers::timeoutMessage() const {
    QString name = m_ftp.RemoteFile();
    if (name.endsWith(ScratchSuffix) && name.size() > ScratchSuffix.size())
        name.chop(ScratchSuffix.size());
    return QStringLiteral("The current transfer of ") + name +
           QStringLiteral(" appears to have timed out.\r\n\r\nPlease try again.");
}

Transfers::Operation::Operation(Transfers& t, const QString& what) : m_t(t) {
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
    if (m_t.m_cancelled) m_t.holdComponents(false);
    if (m_announced) emit m_t.operationEnded();
}

Transfers::CancelScope::CancelScope(Transfers& t) : m_t(t) {
    if (m_t.m_scopes++ == 0) m_t.m_scopeCancelled = false;
}

Transfers::CancelScope::~CancelScope() {
    if (--m_t.m_scopes == 0) m_t.m_scopeCancelled = false;
}

Transfers::Finishing::Finishing(Transfers& t) : m_t(t) {
    if (m_t.m_finishing++ == 0 && m_t.m_cancelled) m_t.holdComponents(false);
}

Transfers::Finishing::~Finishing() {
    if (--m_t.m_finishing == 0 && m_t.m_cancelled && m_t.m_depth > 0) m_t.holdComponents(true);
}

void Transfers::holdComponents(bool on) {
    m_ftp.setCancelled(on);
    m_http.setCancelled(on);
    m_smtp.setCancelled(on);
}

void Transfers::cancel() {
    if (m_depth == 0) return;
    if (!m_cancelled) m_cancelledAt.start();
    m_cancelled = true;
    if (m_scopes > 0) m_scopeCancelled = true;
    if (m_finishing == 0) holdComponents(true);
}

TransferProgress Transfers::progress() const {
    if (m_http.busy()) return m_http.Progress();
    if (m_smtp.busy()) return m_smtp.Progress();
    return m_ftp.Progress();
}

std::optional<ComponentError> Transfers::cleanupStep(const std::function<void()>& action) {
    // The user stopped the transfer, not the clean-up of what it left; but a cancel still ends
    // the whole save soon, and a server that stopped answering is not waited for long.
    Finishing finishing(*this);
    const int stall = m_ftp.StallTimeout();
    int bound = CleanupStallMs;
    if (m_cancelled) bound = int(std::max<qint64>(100, CancelEndMs - m_cancelledAt.elapsed()));
    if (stall > 0 && stall < bound) bound = stall;
    m_ftp.setStallTimeout(bound);
    std::optional<ComponentError> failure;
    try {
        action();
    } catch (const ComponentError& e) {
        failure = e;
    }
    m_ftp.setStallTimeout(stall);
    return failure;
}

bool Transfers::discardRemoteFile(const QString& name) {
    return !cleanupStep([&] {
        m_ftp.setRemoteFile(name);
        m_ftp.setAction(FTP::DeleteFile);
    });
}

bool Transfers::renameRemote(const QString& from, const QString& to) {
    try {
        m_ftp.setRemoteFile(from);
        m_ftp.setAltFile(to);
        m_ftp.setAction(FTP::RenameFile);
        return true;
    } catch (const ComponentError&) {
        return false;
    }
}

Transfers::ReplaceOutcome Transfers::uploadReplacing(const QString& name) {
    FTP& ftp = m_ftp;
    ReplaceOutcome out;
    const QString part = name + ScratchSuffix;
    const QString unchanged = QStringLiteral("the server's copy is unchanged");
    // A failure before the old page was touched: the scratch file goes, or is named.
    auto failed = [&](const ComponentError& e) {
        out.error = e;
        out.serverCopy = unchanged;
        if (!discardRemoteFile(part)) {
            out.leftBehind << part;
            out.serverCopy +=
                QStringLiteral("; the incomplete upload may be left on it as ") + part;
        }
        ftp.setRemoteFile(name);
        return out;
    };
    bool uploaded = false;
    try {
        ftp.setRemoteFile(part);
        setContinue(false);
        ftp.setAction(FTP::Upload);
        uploaded = true;
        ftp.setRemoteFile(part);
        ftp.setAltFile(name);
        ftp.setAction(FTP::RenameFile);
        ftp.setRemoteFile(name);
        return out;
    } catch (const ComponentError& e) {
        if (cancelled() || !uploaded) return failed(e);
        out.error = e;  // the rename over the page was refused
    }
    // Some servers refuse to rename over an existing file: the old page steps aside, and
    // comes back if its replacement cannot take its place.
    const QString aside = name + AsideSuffix;
    const ComponentError refused = *out.error;
    out.error.reset();
    if (auto lost = cleanupStep([&] {
            ftp.setRemoteFile(aside);
            ftp.setAction(FTP::FileStatus);
        }))
        // The server no longer answers: that, not the rename, is what the user needs to know.
        return failed(
            {lost->number, refused.description + QStringLiteral("\r\n\r\n") + lost->description});
    if (ftp.FileStatusResult().exists)
        return failed({refused.number, QStringLiteral("%1 is in the way of the old page.\r\n\r\n%2")
                                           .arg(aside, refused.description)});
    if (!renameRemote(name, aside)) {
        bool there = true;
        cleanupStep([&] {
            ftp.setRemoteFile(name);
            ftp.setAction(FTP::FileStatus);
            there = ftp.FileStatusResult().exists;
        });
        // No page to lose: a server that renames nothing gets it under its name directly.
        if (there || cancelled()) return failed(refused);
        try {
            ftp.setRemoteFile(name);
            setContinue(false);
            ftp.setAction(FTP::Upload);
        } catch (const ComponentError& e) {
            failed(e);
            QString copy = QStringLiteral("nothing was stored under ") + name;
            if (!discardRemoteFile(name)) {
                out.leftBehind << name;
                copy += QStringLiteral("; an incomplete %1 may be left on it").arg(name);
            }
            if (out.leftBehind.contains(part))
                copy += QStringLiteral("; the incomplete upload may be left on it as ") + part;
            out.serverCopy = copy;
            return out;
        }
        discardRemoteFile(part);
        ftp.setRemoteFile(name);
        return out;
    }
    std::optional<ComponentError> placing;
    if (!cancelled()) {
        try {
            ftp.setRemoteFile(part);
            ftp.setAltFile(name);
            ftp.setAction(FTP::RenameFile);
        } catch (const ComponentError& e) {
            placing = e;
        }
    } else {
        placing = ComponentError{componenterror::Cancelled,
                                 QStringLiteral("The transfer was cancelled.")};
    }
    if (!placing) {
        discardRemoteFile(aside);
        ftp.setRemoteFile(name);
        return out;
    }
    out.error = placing;
    if (!cleanupStep([&] {
            ftp.setRemoteFile(aside);
            ftp.setAltFile(name);
            ftp.setAction(FTP::RenameFile);
        })) {
        out.serverCopy = QStringLiteral("the server's copy was put back and is unchanged");
        if (!discardRemoteFile(part)) {
            out.leftBehind << part;
            out.serverCopy += QStringLiteral("; the new page may be left on it as ") + part;
        }
    } else {
        // Neither file is deleted: the user puts one of them back by hand.
        out.leftBehind << aside << part;
        out.serverCopy = QStringLiteral(
                             "the server's copy could not be put back: it is kept as %1, and "
                             "the new page as %2")
                             .arg(aside, part);
    }
    ftp.setRemoteFile(name);
    return out;
}

void Transfers::onWatchdogTick() {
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
        const int mode = textModeFor(site);
        m_ftp.setTransferMode(mode);
        m_ftp.setAction(FTP::Download);
        waitForTransfer();
        if (mode == FTP::Text) repairDoubledLineEnds(transfer);
        result = textfiles::readWhole(transfer).value_or(QByteArray());
    } catch (const ComponentError& e) {
        if (e.number == componenterror::DirectoryRefused) result = e.description.toLocal8Bit();
    }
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
    return result.ok() ? QByteArray() : result.componentWords.toLocal8Bit();
}

QByteArray Transfers::FetchUrlText(const QString& url) {
    Operation op(*this, QStringLiteral("Retrieving ") + url);
    retrievedText.clear();
    setContinue(false);
    try {
        m_http.setURL(url);
        m_http.setWinsockLoaded(true);
        QCoreApplication::processEvents();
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
    errno = 0;
    if (QFileInfo(path).isDir()) throw textfiles::errorFor(EISDIR, path);
    if (!file.open(QIODevice::ReadOnly)) throw textfiles::errorFor(errno ? errno : ENOENT, path);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return textfiles::errorFor(errno ? errno : EIO, path).description.toLocal8Bit();
    return data;
}

int Transfers::SendMail(const QString& to, const QString& subject, const QByteArray& body) {
    m_mailError.clear();
    const EmailSettings settings = m_emailSettings ? m_emailSettings() : EmailSettings{};
    if (settings.address.isEmpty() || settings.relay.isEmpty()) return 1;
    Operation op(*this, QStringLiteral("Sending mail to ") + to);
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
    if (result == 0) {
        try {
            m_smtp.setAction(SMTP::Connect);
            QCoreApplication::processEvents();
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
