#include "smtp.h"

#include "clock.h"
#include "net_common.h"
#include "net_worker.h"

#include <QRegularExpression>
#include <cstring>
#include <optional>

// The worker's side: the pool that holds the connection between connect and disconnect.
struct SmtpSession {
    netcommon::ConnectionPool multi;
    bool connected = false;
    QByteArray server;  // the relay the connection goes to

    ~SmtpSession() { close(); }
    CURLM* pool() { return multi.get(); }
    // Closing the pool sends QUIT.
    void close() {
        multi.close();
        connected = false;
    }
};

namespace {

QString oneLine(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QChar(0));
    return out;
}

struct Request {
    int action = 0;
    QByteArray server;
    QList<QByteArray> from, to;
    QByteArray message;
    int stallMs = 0;
};

struct Exchange {
    Exchange(SMTP* o, NetWorker::Job* j) : owner(o), job(j) {}
    SMTP* owner;
    NetWorker::Job* job;
    char errors[CURL_ERROR_SIZE] = {};
    QByteArray lastReply;
    const QByteArray* message = nullptr;
    qint64 sent = 0;
};

size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    QByteArray line = QByteArray(data, qsizetype(len)).trimmed();
    if (line.size() >= 3 && std::isdigit(uchar(line[0]))) ex->lastReply = line;
    return len;
}

size_t onWrite(char*, size_t size, size_t n, void* user) {
    static_cast<Exchange*>(user)->job->touch();
    return size * n;
}

size_t onRead(char* buffer, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    ex->job->touch();
    const qint64 left = ex->message->size() - ex->sent;
    const qint64 take = std::min<qint64>(left, qint64(size * n));
    std::memcpy(buffer, ex->message->constData() + ex->sent, size_t(take));
    ex->sent += take;
    return size_t(take);
}

class Runner {
public:
    Runner(SmtpSession& s, const Request& r, NetWorker::Job& job, SMTP* owner)
        : m_s(s), m_r(r), m_job(job), m_owner(owner) {}

    std::optional<ComponentError> run() {
        switch (m_r.action) {
        case SMTP::Connect:
            return connect();
        case SMTP::Disconnect:
        case SMTP::Reset:
            m_s.close();
            return {};
        case SMTP::Send:
            return send();
        }
        return {};
    }

private:
    void setUp(CURL* e, Exchange& ex) {
        netcommon::commonOptions(e, m_r.stallMs, ex.errors);
        const QByteArray url = "smtp://" + m_r.server + "/";
        curl_easy_setopt(e, CURLOPT_URL, url.constData());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &ex);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &ex);
        curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, 24L * 3600L);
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
        const QByteArray reply =
            ex.lastReply.size() >= 3 && ex.lastReply[0] >= '4' ? ex.lastReply : QByteArray();
        return netcommon::libraryError(code, reply, ex.errors);
    }

    std::optional<ComponentError> connect() {
        if (m_r.server.isEmpty())
            return ComponentError{componenterror::BadArgument,
                                  QStringLiteral("No mail server is set.")};
        if (m_s.connected && m_s.server == m_r.server) return {};
        m_s.close();
        Exchange ex(m_owner, &m_job);
        CURL* e = curl_easy_init();
        setUp(e, ex);
        // A NOOP after the greeting and EHLO proves the relay answers; the connection stays.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        auto err = perform(e, ex);
        curl_easy_cleanup(e);
        if (err) {
            m_s.close();
            return err;
        }
        m_s.connected = true;
        m_s.server = m_r.server;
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
        Exchange ex(m_owner, &m_job);
        ex.message = &m_r.message;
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
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_r.message.size()));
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
    : QObject(parent), m_session(std::make_unique<SmtpSession>()),
      m_worker(std::make_unique<NetWorker>(this)) {}

SMTP::~SMTP() { m_worker.reset(); }

bool SMTP::busy() const { return m_worker->busy(); }

void SMTP::setMailServer(const QString& server) {
    netcommon::authority(server);
    m_mailServer = server.trimmed();
}

QList<QByteArray> SMTP::addresses(const QString& text) {
    QList<QByteArray> out;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& part : oneLine(text).split(separators, Qt::SkipEmptyParts)) {
        QString a = part.trimmed();
        const qsizetype open = a.lastIndexOf(QLatin1Char('<'));
        const qsizetype close = a.lastIndexOf(QLatin1Char('>'));
        if (open >= 0 && close > open) a = a.mid(open + 1, close - open - 1).trimmed();
        a.remove(QLatin1Char('<'));
        a.remove(QLatin1Char('>'));
        if (!a.isEmpty()) out << a.toUtf8();
    }
    return out;
}

QByteArray SMTP::compose(const QString& from, const QString& to, const QString& subject,
                         const QByteArray& body) {
    QByteArray m;
    m.reserve(body.size() + body.size() / 32 + 512);
    m += "Date: " + chance::now().toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    m += "From: " + oneLine(from).toUtf8() + "\r\n";
    m += "To: " + oneLine(to).toUtf8() + "\r\n";
    m += "Subject: " + oneLine(subject).toUtf8() + "\r\n";
    m += "X-Mailer: Orvane Vantrel 1.0\r\n";
    m += "\r\n";
    // Mail lines end with CR LF; a bare CR or LF becomes one. Most bodies need no change, and
    // finding that out with memchr over the CRs and one count of the LFs is what keeps a large
    // mail from spending longer here than on the wire.
    const char* p = body.constData();
    const qsizetype n = body.size();
    qsizetype crlf = 0;
    bool bareCr = false;
    for (const char* cr = p; (cr = static_cast<const char*>(std::memchr(cr, '\r', size_t(p + n - cr))));
         ++cr) {
        if (cr + 1 == p + n || cr[1] != '\n') {
            bareCr = true;
            break;
        }
        ++crlf;
    }
    if (!bareCr && body.count('\n') == crlf) {
        m += body;
        return m;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n') continue;
        m.append(p + start, i - start);
        m += "\r\n";
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        start = i + 1;
    }
    m.append(p + start, n - start);
    return m;
}

void SMTP::setAction(int action) {
    if (action == Idle) return;
    if (action == Reset) {
        m_from.clear();
        m_to.clear();
        m_subject.clear();
        m_messageText.clear();
    }
    if (action < Connect || action > Reset)
        throw ComponentError{componenterror::BadArgument,
                             QStringLiteral("Action %1 is not supported.").arg(action)};
    // A disconnect ends a send that is still running.
    if (action == Disconnect || action == Reset) m_worker->cancelPending();
    Request r;
    r.action = action;
    r.server = netcommon::authority(m_mailServer);
    r.stallMs = m_stallMs;
    if (action == Send) {
        // An address with a line break is refused rather than mended: a guess at what was
        // meant could send the message somewhere else.
        if (netcommon::hasLineBreak(m_from) || netcommon::hasLineBreak(m_to))
            throw ComponentError{componenterror::BadArgument,
                                 QStringLiteral("A mail address cannot hold a line break.")};
        r.from = addresses(m_from);
        r.to = addresses(m_to);
        r.message = compose(m_from, m_to, m_subject, m_messageText);
    }
    const int before = m_action;
    m_action = action;
    std::optional<ComponentError> err;
    SmtpSession& session = *m_session;
    m_worker->run([&](NetWorker::Job& job) { err = Runner(session, r, job, this).run(); });
    m_action = before;
    if (err) throw *err;
}
