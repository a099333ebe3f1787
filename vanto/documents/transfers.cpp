#include "transfers.h"
#include "window_util.h"
#include "net_common.h"

#include "prompts.h"
#include "text_files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

}  // namespace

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
    connect(&m_ftp, &FTP::DirList, this, [this](const QByteArray& entry) {
        if (m_dirList) m_dirList(entry);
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
    return QStringLiteral("The current transfer of ") + m_ftp.RemoteFile() +
           QStringLiteral(" appears to have timed out.\r\n\r\nPlease try again.");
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
        m_ftp.setTransferMode(FTP::Text);
        m_ftp.setAction(FTP::Download);
        waitForTransfer();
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
    QByteArray result;
    try {
        m_ftp.setRemoteFile(file);
        m_ftp.setLocalFile(m_dir.transferFile());
        m_ftp.setRemoteHost(site);
        m_ftp.setUser(user);
        m_ftp.setPassword(password);
        setContinue(false);
        m_ftp.setAction(FTP::Logon);
        m_ftp.setRemotePath(directory);
        m_ftp.setTransferMode(FTP::Text);
        setContinue(false);
        m_ftp.setAction(FTP::Upload);
        waitForTransfer();
    } catch (const ComponentError& e) {
        result = e.description.toLocal8Bit();
    }
    netcommon::quietly([&] { m_ftp.setAction(FTP::Logoff); });
    netcommon::quietly([&] { m_ftp.setAction(FTP::Idle); });
    return result;
}

QByteArray Transfers::FetchUrlText(const QString& url) {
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
        if (e.number == componenterror::TooLarge) prompts::show(e.description, {}, prompts::Icon::Exclamation);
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
    const EmailSettings settings = m_emailSettings ? m_emailSettings() : EmailSettings{};
    if (settings.address.isEmpty() || settings.relay.isEmpty()) return 1;
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Disconnect); });
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Reset); });
    m_smtp.setSubject(subject.isEmpty() ? QStringLiteral("No Subject") : subject);
    m_smtp.setFrom(settings.address);
    m_smtp.setMessageText(body);
    m_smtp.setTo(to);
    int result = 0;
    try {
        m_smtp.setMailServer(settings.relay);
    } catch (const ComponentError& e) {
        result = e.number;
    }
    if (result == 0) {
        try {
            m_smtp.setAction(SMTP::Connect);
            QCoreApplication::processEvents();
            try {
                m_smtp.setAction(SMTP::Send);
            } catch (const ComponentError& e) {
                result = e.number;
            }
            QCoreApplication::processEvents();
        } catch (const ComponentError& e) {
            result = e.number;
        }
    }
    netcommon::quietly([&] { m_smtp.setAction(SMTP::Disconnect); });
    return result;
}
