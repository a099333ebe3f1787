#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "component_error.h"
#include "mail_relay.h"
#include "transfer_progress.h"

class NetWorker;
struct SmtpSession;

// Where and as whom mail goes: the relay parsed once, the log-in as the bytes sent.
struct SmtpLogon {
    MailRelay relay;
    QByteArray user, password;  // an empty user name: no log-in; it is sent only over TLS
    SmtpLogon() = default;
    // server: "host", "host:port", "smtp://", "submission://" or "smtps://" + host[:port].
    // Throws ComponentError for a relay that is none of these, or a user name or password
    // holding a line break.
    SmtpLogon(const QString& server, const QString& user, const QString& password);
};

// One message: From, To (one address, or several separated by commas or semicolons),
// Subject and the body as the document's bytes.
struct MailMessage {
    QString from, to, subject;
    QByteArray text;
};

// The SMTP component: typed calls that each run to their end before they return and throw
// ComponentError when they fail.
class SMTP : public QObject {
    Q_OBJECT
  public:
    explicit SMTP(QObject* parent = nullptr);
    ~SMTP() override;

    // Opens the connection to the relay (and logs in).
    void connectRelay(const SmtpLogon& logon);
    // Closes it; a send still running ends.
    void disconnectRelay();
    // Sends the message, connecting first unless connected to that relay as that user. An
    // address holding a line break is refused.
    void send(const SmtpLogon& logon, const MailMessage& message);

    int StallTimeout() const { return m_stallMs; }
    void setStallTimeout(int ms) { m_stallMs = ms; }

    bool busy() const;

    // True ends the running action at once (it throws the cancel error) and every exchange with
    // the server after it, until set false; a log off still closes the session.
    bool Cancelled() const;
    void setCancelled(bool on);
    // What the running action has moved, for a progress display.
    TransferProgress Progress() const;

    // The message as sent (see mime::compose); Send refuses addresses that hold a line break.
    // eightBitMime: the server offers 8BITMIME.
    static QByteArray compose(const QString& from, const QString& to, const QString& subject,
                              const QByteArray& body, bool eightBitMime = true);
    // The bare addresses of a From or To text ("Name <a@b>" gives a@b).
    static QList<QByteArray> addresses(const QString& text);

  signals:
    void StartTransfer();
    void EndTransfer();

  private:
    struct Call;
    void run(Call& call);

    int m_stallMs = 300000;
    std::unique_ptr<SmtpSession> m_session;
    std::unique_ptr<NetWorker> m_worker;
};
