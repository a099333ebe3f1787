#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "component_error.h"
#include "document.h"
#include "http.h"
#include "remote_drive.h"
#include "remote_drive_table.h"
#include "result.h"
#include "smtp.h"
#include "working_dir.h"

class MailAccount;

// The user's e-mail address and SMTP relay, as the session keeps them, and the log-in for
// the relay: none when the user name is empty; the password in its stored form, except in what
// the account hands SendMail, where it is revealed.
struct EmailSettings {
    QString address;
    QString relay;
    QString user = {};
    QString password = {};
};

// The network of one run: a remote drive per site and user, one HTTP and SMTP component, the
// transfer watchdog and `retrievedText`, the reactions to the drives' and components' events,
// and the transfer operations the documents, overlays and dialogs call.
class Transfers : public QObject {
    Q_OBJECT
  public:
    static constexpr int WatchdogInterval = 65000;

    // One piece of work the user sees as one transfer (a listing with its log on and off, a
    // save with its rename), from the first request to the last. Nested ones join the outer.
    class Operation {
      public:
        // what: a line that tells the user what runs ("Saving index.htm").
        Operation(Transfers& t, const QString& what);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        // The user cancelled it.
        bool cancelled() const { return m_t.cancelled(); }

      private:
        Transfers& m_t;
        bool m_announced = false;  // operationStarted went out for it
    };

    // A span of work made of several operations (an overlay run): once the user cancels one of
    // them, the ones that follow in the span end at once too. It shows nothing itself.
    class CancelScope {
      public:
        explicit CancelScope(Transfers& t);
        ~CancelScope();
        CancelScope(const CancelScope&) = delete;
        CancelScope& operator=(const CancelScope&) = delete;
        // The user cancelled an operation within the span.
        bool cancelled() const { return m_t.m_scopeCancelled; }

      private:
        Transfers& m_t;
    };

    explicit Transfers(const WorkingDir& dir, QObject* parent = nullptr);
    ~Transfers() override;

    // The drive of that site and user, one for the run, made when first asked for; the
    // password given replaces the one it had. Its calls show as operations, and cancel()
    // ends them.
    RemoteDrive& drive(const QString& host, const QString& user, const QString& password);
    HTTP& http() { return m_http; }
    SMTP& smtp() { return m_smtp; }
    const WorkingDir& workingDir() const { return m_dir; }
    void setWorkingDir(const WorkingDir& dir) { m_dir = dir; }

    // The watchdog: ticks every WatchdogInterval ms while enabled (a test may shorten it).
    QTimer& watchdog() { return m_watchdog; }
    void setWatchdogInterval(int ms) { m_watchdog.setInterval(ms); }
    // Ticks counted since the running transfer started or last told the user it timed out.
    int watchdogTicks() const { return m_ticks; }
    // After this many ticks without the transfer ending the user is told it timed out.
    static constexpr int TimeoutTicks = 2;

    // The data of the HTTP retrieval.
    QByteArray retrievedText;

    // The account SendMail reads each time it runs; none: no mail goes. account must outlive
    // this object.
    void setMailAccount(const MailAccount* account) { m_mailAccount = account; }
    // The drives whose "Text transfers" choice says whether a site's text goes as exact bytes;
    // ASCII where none is set. drives must outlive this object.
    void setDriveTable(const RemoteDriveTable* drives) { m_driveTable = drives; }
    bool exactTextFor(const QString& site) const;
    // Where a server that converts badly sent every line end of a text download as CR CR LF,
    // the file gets CR LF back; true when it did.
    static bool repairDoubledLineEnds(const QString& file);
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
    // The whole file, or why it could not be opened or read.
    static Result<QByteArray> ReadWholeFile(const QString& path);
    // 0 sent, 1 no address or relay set, otherwise the number of the failing step's error.
    int SendMail(const QString& to, const QString& subject, const QByteArray& body);
    // What went wrong in the last SendMail that did not return 0 or 1.
    QString lastMailError() const { return m_mailError; }

    // The watchdog's message for the file of the transfer that started last (an upload's
    // scratch file is named by the document it becomes).
    QString timeoutMessage() const;

    // An operation runs.
    bool inOperation() const { return m_depth > 0; }
    // A component or drive is in the middle of an exchange with a server.
    bool busy() const { return anyBusy(); }
    // The user cancelled the running operation, or the last one when none runs.
    bool cancelled() const { return m_cancelled; }
    // Ends the running operation: the action under way ends at once and every exchange with a
    // server that it would still make fails with the cancel error (a log off still works).
    void cancel();
    // What the component that runs now has moved.
    TransferProgress progress() const;

  signals:
    // The outermost operation began (what it does) and ended.
    void operationStarted(const QString& what);
    void operationEnded();
    // The bytes of a file began to move (name as the server has it).
    void transferStarted(const QString& name);
    // What the user is to be told as it happens: a transfer's failure in the component's words,
    // a transfer that timed out, a web page cut off at the size limit.
    void tellUser(const Notice& notice);

  private:
    void onWatchdogTick();
    // The reactions to a component's or drive's transfer events.
    void onTransferFailed(int code, const QString& description);
    void onTransferStarted(const QString& name);
    void onTransferEnded();
    // Every component ends (on) or may make (off) its exchanges.
    void holdComponents(bool on);
    bool anyBusy() const;

    WorkingDir m_dir;
    HTTP m_http;
    SMTP m_smtp;
    int m_depth = 0;   // operations running, nested
    int m_scopes = 0;  // CancelScopes open
    bool m_scopeCancelled = false;
    bool m_cancelled = false;
    QTimer m_watchdog;
    int m_ticks = 0;
    const MailAccount* m_mailAccount = nullptr;
    const RemoteDriveTable* m_driveTable = nullptr;
    std::map<QString, std::unique_ptr<RemoteDrive>> m_drives;  // by site and user
    QString m_transferName;  // the file of the last transfer that started
    int m_stallMs = 0;       // 0: each drive's own
    QString m_mailError;
};
