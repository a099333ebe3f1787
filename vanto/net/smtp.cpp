#include "smtp.h"

#include <cstring>
#include <optional>

#include "mail_relay.h"
#include "mime_message.h"
#include "net_common.h"
#include "net_worker.h"
#include "raw_text.h"
#include "tls_trust.h"

// The worker's side: the pool that holds the connection between connect and disconnect.
struct SmtpSession {
    netcommon::ConnectionPool multi;
    bool connected = false;
    QByteArray key;                 // relay URL, security and user the connection was made for
    bool eightBitMime = false;      // the server offered 8BITMIME in its last EHLO answer
    std::unique_ptr<TlsTrust> tls;  // the identity check of the relay's host and port

    ~SmtpSession() { close(); }
    CURLM* pool() { return multi.get(); }
    // Closing the pool sends QUIT.
    void close() {
        multi.close();
        connected = false;
    }
};

namespace {

// What the worker does.
enum class Op { Connect, Disconnect, Send };

struct Request {
    Op op = Op::Disconnect;
    MailRelay relay;
    QByteArray user, password;
    QString fromText, toText, subject;
    QList<QByteArray> from, to;
    QByteArray body;
    int stallMs = 0;

    QByteArray key() const {
        return relay.url() + ' ' + QByteArray::number(int(relay.security)) + ' ' + user;
    }
};

struct Exchange {
    Exchange(SMTP* o, NetWorker::Job* j) : owner(o), job(j) {}
    SMTP* owner;
    NetWorker::Job* job;
    char errors[CURL_ERROR_SIZE] = {};
    QByteArray refusal;         // the server's last answer of 4xx or 5xx
    QByteArray refusedCommand;  // the verb it answered
    QByteArray lastCommand;     // the verb only: an AUTH line carries the secret
    bool eightBitMime = false;
    const mime::Pieces* message = nullptr;
    qsizetype piece = -1;
    qint64 sent = 0;
};

size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    QByteArray line = QByteArray(data, qsizetype(len)).trimmed();
    if (line.size() < 3 || !std::isdigit(uchar(line[0]))) return len;
    // The refusal, not the QUIT answer that follows it.
    if (line[0] == '4' || line[0] == '5') {
        ex->refusal = line;
        ex->refusedCommand = ex->lastCommand;
    }
    if (ex->lastCommand == "EHLO" && line.startsWith("250") &&
        line.mid(4).trimmed().toUpper() == "8BITMIME")
        ex->eightBitMime = true;
    return len;
}

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type != CURLINFO_HEADER_OUT) return 0;
    auto* ex = static_cast<Exchange*>(user);
    QByteArray verb(data, qsizetype(std::min<size_t>(size, 8)));
    const qsizetype end = verb.indexOf(' ');
    if (end >= 0) verb.truncate(end);
    ex->lastCommand = verb.trimmed().toUpper();
    // Each EHLO answer (the second one after STARTTLS) says anew what the server offers.
    if (ex->lastCommand == "EHLO") ex->eightBitMime = false;
    return 0;
}

size_t onWrite(char*, size_t size, size_t n, void* user) {
    static_cast<Exchange*>(user)->job->touch();
    return size * n;
}

size_t onRead(char* buffer, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    ex->job->touch();
    size_t room = size * n;
    size_t given = 0;
    const mime::Pieces& m = *ex->message;
    // ex->piece is the piece being sent (-1: the head) and ex->sent how far into it.
    while (room > 0 && ex->piece < m.body.size()) {
        const QByteArray& part = ex->piece < 0 ? m.head : m.body[ex->piece];
        const size_t take = std::min<size_t>(room, size_t(part.size() - ex->sent));
        std::memcpy(buffer + given, part.constData() + ex->sent, take);
        given += take;
        room -= take;
        ex->sent += qint64(take);
        if (ex->sent == part.size()) {
            ++ex->piece;
            ex->sent = 0;
        }
    }
    return given;
}

class Runner {
  public:
    Runner(SmtpSession& s, const Request& r, NetWorker::Job& job, SMTP* owner)
        : m_s(s), m_r(r), m_job(job), m_owner(owner) {}

    std::optional<ComponentError> run() {
        switch (m_r.op) {
            case Op::Connect:
                return connect();
            case Op::Disconnect:
                m_s.close();
                return {};
            case Op::Send:
                return send();
        }
        return {};
    }

  private:
    bool logIn() const { return !m_r.user.isEmpty(); }

    void setUp(CURL* e, Exchange& ex) {
        netcommon::commonOptions(e, m_r.stallMs, ex.errors);
        const QByteArray url = m_r.relay.url();
        curl_easy_setopt(e, CURLOPT_URL, url.constData());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &ex);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &ex);
        curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, onDebug);
        curl_easy_setopt(e, CURLOPT_DEBUGDATA, &ex);
        curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, 24L * 3600L);
        if (m_r.relay.mayUseTls()) {
            // With USESSL_ALL libcurl stops after EHLO when STARTTLS is missing, and a
            // certificate the trust check refuses ends the handshake before any other command.
            curl_easy_setopt(
                e, CURLOPT_USE_SSL,
                m_r.relay.tlsRequired(logIn()) ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
            m_s.tls->configure(e);
        } else {
            curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        }
        if (logIn()) {
            curl_easy_setopt(e, CURLOPT_USERNAME, m_r.user.constData());
            curl_easy_setopt(e, CURLOPT_PASSWORD, m_r.password.constData());
            curl_easy_setopt(e, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN;AUTH=LOGIN");
        }
    }

    QString server() const { return m_r.relay.address(); }

    ComponentError explain(CURLcode code, const Exchange& ex) const {
        if (m_s.tls && m_s.tls->refused())
            return {componenterror::ServerIdentity,
                    QStringLiteral("The identity of the mail server %1 could not be verified, "
                                   "so nothing was sent.\r\n\r\n")
                            .arg(server()) +
                        m_s.tls->description()};
        const QByteArray& reply = ex.refusal;
        ComponentError err = netcommon::libraryError(code, reply, ex.errors);
        const QString detail = err.description;
        switch (code) {
            case CURLE_LOGIN_DENIED:
                err.description = QStringLiteral(
                                      "The mail server %1 refused the log-in of %2. Check "
                                      "the user name and password (Tools, Mail Server "
                                      "Log-in...). The server said: %3")
                                      .arg(server(), QString::fromUtf8(m_r.user), detail);
                return err;
            case CURLE_USE_SSL_FAILED:
                err.description =
                    m_r.relay.security == MailRelay::Security::StartTlsRequired
                        ? QStringLiteral(
                              "The mail server %1 does not offer STARTTLS, which the "
                              "submission port requires. Nothing was sent.")
                              .arg(server())
                        : QStringLiteral(
                              "The mail server %1 does not offer STARTTLS, so the log-in "
                              "would go over a clear connection. Nothing was sent.")
                              .arg(server());
                return err;
            case CURLE_SSL_CONNECT_ERROR:
                err.description = QStringLiteral(
                                      "The secure connection to the mail server %1 "
                                      "failed. Nothing was sent. (%2)")
                                      .arg(server(), QString::fromUtf8(ex.errors).trimmed());
                return err;
            default:
                break;
        }
        if (!reply.isEmpty() && ex.refusedCommand == "RCPT") {
            err.description = QStringLiteral(
                                  "The mail server %1 refused the recipient. The "
                                  "server said: %2")
                                  .arg(server(), QString::fromUtf8(reply));
        } else if (reply.startsWith("530") && ex.refusedCommand == "MAIL") {
            err.description = QStringLiteral(
                                  "The mail server %1 accepts mail only after a "
                                  "log-in (Tools, Mail Server Log-in...). The server "
                                  "said: %2")
                                  .arg(server(), QString::fromUtf8(reply));
        }
        return err;
    }

    std::optional<ComponentError> perform(CURL* e, Exchange& ex) {
        CURLcode code = CURLE_OK;
        const auto end = m_job.perform(m_s.pool(), e, m_r.stallMs, &code);
        if (end == NetWorker::Job::End::Cancelled)
            return ComponentError{componenterror::Cancelled,
                                  QStringLiteral("The mail transfer was cancelled.")};
        if (end == NetWorker::Job::End::Stalled)
            return ComponentError{componenterror::Stalled,
                                  QStringLiteral("The connection made no progress for %1 seconds.")
                                      .arg(QString::number(m_r.stallMs / 1000.0))};
        if (code == CURLE_OK) return {};
        return explain(code, ex);
    }

    std::optional<ComponentError> connect() {
        if (m_r.relay.host.isEmpty())
            return ComponentError{componenterror::BadArgument,
                                  QStringLiteral("No mail server is set.")};
        if (logIn() && !m_r.relay.mayUseTls())
            return ComponentError{
                componenterror::LogInNeedsTls,
                QStringLiteral("The mail relay %1 is set without TLS, and the log-in is never "
                               "sent over a clear connection. Set the relay as "
                               "submission://%2 or smtps://%2. Nothing was sent.")
                    .arg(server(), m_r.relay.host)};
        if (m_s.connected && m_s.key == m_r.key()) return {};
        m_s.close();
        if (m_s.key != m_r.key()) m_s.tls.reset();
        m_s.key = m_r.key();
        if (m_r.relay.mayUseTls() && !m_s.tls)
            m_s.tls = std::make_unique<TlsTrust>(m_r.relay.hostName(), m_r.relay.port);
        Exchange ex(m_owner, &m_job);
        CURL* e = curl_easy_init();
        setUp(e, ex);
        // A NOOP after the greeting, EHLO (and TLS and log-in) proves the relay takes us; the
        // connection stays.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        auto err = perform(e, ex);
        curl_easy_cleanup(e);
        if (err) {
            m_s.close();
            return err;
        }
        m_s.connected = true;
        m_s.eightBitMime = ex.eightBitMime;
        return {};
    }

    std::optional<ComponentError> send() {
        if (m_r.from.isEmpty())
            return ComponentError{componenterror::BadArgument,
                                  QStringLiteral("No sender address is set.")};
        if (m_r.to.isEmpty())
            return ComponentError{componenterror::BadArgument,
                                  QStringLiteral("No recipient address is set.")};
        if (auto err = connect()) return err;
        // Composed now: whether the body may go as 8bit depends on what the server offers.
        const mime::Pieces message =
            mime::pieces(m_r.fromText, m_r.toText, m_r.subject, m_r.body, m_s.eightBitMime);
        Exchange ex(m_owner, &m_job);
        ex.message = &message;
        CURL* e = curl_easy_init();
        setUp(e, ex);
        const QByteArray from = "<" + m_r.from.first() + ">";
        curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
        curl_slist* rcpt = nullptr;
        for (const QByteArray& to : m_r.to)
            rcpt = curl_slist_append(rcpt, ("<" + to + ">").constData());
        curl_easy_setopt(e, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(e, CURLOPT_READDATA, &ex);
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
        SMTP* o = m_owner;
        m_job.toOwner([o] { emit o->StartTransfer(); });
        auto err = perform(e, ex);
        m_job.toOwner([o] { emit o->EndTransfer(); });
        curl_easy_cleanup(e);
        curl_slist_free_all(rcpt);
        if (err) m_s.close();
        return err;
    }

    SmtpSession& m_s;
    const Request& m_r;
    NetWorker::Job& m_job;
    SMTP* m_owner;
};

}  // namespace

SMTP::SMTP(QObject* parent)
    : QObject(parent),
      m_session(std::make_unique<SmtpSession>()),
      m_worker(std::make_unique<NetWorker>(this)) {}

SMTP::~SMTP() { m_worker.reset(); }

bool SMTP::busy() const { return m_worker->busy(); }

bool SMTP::Cancelled() const { return m_worker->cancelled(); }
void SMTP::setCancelled(bool on) { m_worker->setCancelled(on); }
TransferProgress SMTP::Progress() const { return m_worker->progress(); }

QList<QByteArray> SMTP::addresses(const QString& text) {
    QList<QByteArray> out;
    for (QByteArray a : mime::splitAddresses(text)) {
        const qsizetype open = a.lastIndexOf('<');
        const qsizetype close = a.lastIndexOf('>');
        if (open >= 0 && close > open) a = a.mid(open + 1, close - open - 1).trimmed();
        a.replace('<', QByteArray()).replace('>', QByteArray());
        if (!a.isEmpty()) out << a;
    }
    return out;
}

QByteArray SMTP::compose(const QString& from, const QString& to, const QString& subject,
                         const QByteArray& body, bool eightBitMime) {
    return mime::compose(from, to, subject, body, eightBitMime);
}

SmtpLogon::SmtpLogon(const QString& server, const QString& u, const QString& p) {
    if (!server.trimmed().isEmpty()) relay = MailRelay::parse(server);
    if (netcommon::hasLineBreak(u) || netcommon::hasLineBreak(p))
        throw ComponentError{componenterror::BadArgument,
                             QStringLiteral("A user name or password cannot hold a line break.")};
    user = rawtext::encode(u);
    password = rawtext::encode(p);
}

struct SMTP::Call {
    Request r;
};

void SMTP::connectRelay(const SmtpLogon& logon) {
    Call c;
    c.r.op = Op::Connect;
    c.r.relay = logon.relay;
    c.r.user = logon.user;
    c.r.password = logon.password;
    run(c);
}

void SMTP::disconnectRelay() {
    m_worker->cancelPending();
    Call c;
    c.r.op = Op::Disconnect;
    run(c);
}

void SMTP::send(const SmtpLogon& logon, const MailMessage& message) {
    // An address with a line break is refused rather than mended: a guess at what was
    // meant could send the message somewhere else.
    if (netcommon::hasLineBreak(message.from) || netcommon::hasLineBreak(message.to))
        throw ComponentError{componenterror::BadArgument,
                             QStringLiteral("A mail address cannot hold a line break.")};
    Call c;
    c.r.op = Op::Send;
    c.r.relay = logon.relay;
    c.r.user = logon.user;
    c.r.password = logon.password;
    c.r.from = addresses(message.from);
    c.r.to = addresses(message.to);
    c.r.fromText = message.from;
    c.r.toText = message.to;
    c.r.subject = message.subject;
    c.r.body = message.text;
    run(c);
}

void SMTP::run(Call& c) {
    Request& r = c.r;
    r.stallMs = m_stallMs;
    std::optional<ComponentError> err;
    SmtpSession& session = *m_session;
    // A certificate the user may still trust is asked about here, on the owner's thread; on
    // Yes the action runs again on a new connection (nothing was sent on the refused one).
    for (int tries = 0;; ++tries) {
        m_worker->run([&](NetWorker::Job& job) { err = Runner(session, r, job, this).run(); });
        if (!err || err->number != componenterror::ServerIdentity || tries >= 3 || !session.tls ||
            !session.tls->canTrust() || !session.tls->askToTrust())
            break;
    }
    if (err) throw *err;
}
