#pragma once

#include "working_dir.h"
#include "component_error.h"
#include "ftp.h"
#include "http.h"
#include "smtp.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// The user's e-mail address and SMTP relay, as the main window keeps them.
struct EmailSettings {
    QString address;
    QString relay;
};

// What the main window owns for the network: one FTP, HTTP and SMTP component, the completion
// flag `continue`, the transfer watchdog and `retrievedText`, with the window's reactions to the
// components' events, and the transfer operations the overlays and dialogs call.
class Transfers : public QObject {
    Q_OBJECT
public:
    static constexpr int WatchdogInterval = 65000;

    explicit Transfers(const WorkingDir& dir, QObject* parent = nullptr);
    ~Transfers() override;

    FTP& ftp() { return m_ftp; }
    HTTP& http() { return m_http; }
    SMTP& smtp() { return m_smtp; }
    const WorkingDir& workingDir() const { return m_dir; }
    void setWorkingDir(const WorkingDir& dir) { m_dir = dir; }

    // The completion flag: set when the awaited transfer has ended.
    bool continue_() const { return m_continue; }
    void setContinue(bool on);

    // The watchdog: ticks every WatchdogInterval ms while enabled (a test may shorten it).
    QTimer& watchdog() { return m_watchdog; }
    void setWatchdogInterval(int ms) { m_watchdog.setInterval(ms); }
    // Ticks counted since the last reset, as text.
    QString watchdogCounter() const { return m_counter; }

    // The data of the HTTP retrieval.
    QByteArray retrievedText;

    // Processes pending events until the flag is set. Returns early when no component is
    // running any more, since then nothing but the watchdog could set it.
    void waitForTransfer();

    // Where DirList entries go (the dialog that asked for a listing); empty: nowhere.
    void setDirListHandler(std::function<void(const QByteArray&)> handler) {
        m_dirList = std::move(handler);
    }
    // The settings SendMail reads each time it runs.
    void setEmailSettings(std::function<EmailSettings()> source) {
        m_emailSettings = std::move(source);
    }
    // No progress for this long ends a connection or transfer of any component with an error.
    void setStallTimeout(int ms);

    // The file's text, downloaded in text mode through the transfer file. A refused directory
    // gives the error description; any other failure the empty text.
    QByteArray FetchRemoteText(const QString& user, const QString& password, const QString& site,
                               const QString& directory, const QString& file);
    // Uploads the transfer file as that file in text mode: "" or the error description.
    QByteArray StoreRemoteText(const QString& user, const QString& password, const QString& site,
                               const QString& directory, const QString& file);
    // The text at the URL with line ends made CR LF; "" when the retrieval fails.
    QByteArray FetchUrlText(const QString& url);
    // The whole file, or the description when reading fails; throws textfiles::FileError when
    // the file cannot be opened.
    static QByteArray ReadWholeFile(const QString& path);
    // 0 sent, 1 no address or relay set, otherwise the number of the failing step's error.
    int SendMail(const QString& to, const QString& subject, const QByteArray& body);

    // The watchdog's message for the current FTP RemoteFile.
    QString timeoutMessage() const;

signals:
    void continueChanged(bool on);

private:
    void onWatchdogTick();
    bool anyBusy() const;

    WorkingDir m_dir;
    FTP m_ftp;
    HTTP m_http;
    SMTP m_smtp;
    bool m_continue = false;
    QTimer m_watchdog;
    QString m_counter = QStringLiteral("0");
    std::function<void(const QByteArray&)> m_dirList;
    std::function<EmailSettings()> m_emailSettings;
};
