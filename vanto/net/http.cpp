/*
 * Performs a blocking GET with libcurl and reports its course through signals. get() checks and
 * encodes the address, copies the settings into a Request and has the worker run retrieve(). There
 * the libcurl callbacks share one Exchange, which holds the byte count, the flags and the last
 * status line, and signals go out through the job's toOwner(). A failure travels back as a value,
 * and get() throws it once the worker's run has returned.
 */
#include "http.h"

#include <QUrl>
#include <optional>

#include "net_common.h"
#include "net_worker.h"
#include "raw_text.h"

namespace {

// A snapshot of the settings, so a setter called from a signal handler cannot change a retrieval
// already under way.
struct Request {
    QByteArray url, userAgent;
    bool http11 = false;
    int stallMs = 0;
    qint64 maxBytes = 0;
};

// Lives on retrieve()'s stack while libcurl holds pointers to it and to its error buffer, so it
// must outlast the easy handle. Lambdas for the owner capture the HTTP pointer and copied values,
// never this object.
struct Exchange {
    Exchange(HTTP* o, NetWorker::Job* j) : owner(o), job(j) {}
    HTTP* owner;
    NetWorker::Job* job;
    char errors[CURL_ERROR_SIZE] = {};
    bool connected = false;
    bool started = false;
    bool tooLarge = false;
    qint64 maxBytes = 0;
    qint64 bytes = 0;
    QByteArray statusLine;

    // Emits StartTransfer at most once: on the first body bytes, or at a successful end when the
    // body was empty.
    void markStarted() {
        if (started) return;
        started = true;
        HTTP* o = owner;
        job->toOwner([o] { emit o->StartTransfer(); });
    }
};

size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    QByteArray line(data, qsizetype(len));
    // Each response in a redirect chain overwrites this, so a 301 followed by a 404 leaves the 404
    // line for the error text.
    if (line.startsWith("HTTP/")) ex->statusLine = line.trimmed();
    return len;
}

size_t onWrite(char* data, size_t size, size_t n, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t len = size * n;
    ex->job->touch();
    ex->markStarted();
    // Checked before the block is counted or delivered: with a limit of 100 and 90 received, 10
    // more bytes pass but 11 stop the transfer. Zero or less means no limit.
    if (ex->maxBytes > 0 && ex->bytes + qint64(len) > ex->maxBytes) {
        ex->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    ex->bytes += qint64(len);
    HTTP* o = ex->owner;
    // The bytes are copied because libcurl's buffer is valid only during this callback.
    ex->job->toOwner([o, bytes = ex->bytes, text = QByteArray(data, qsizetype(len))] {
        emit o->Transfer(bytes, text);
    });
    return len;
}

// libcurl calls this before each request, redirected ones included; the flag keeps Connected to
// one per retrieval.
int onConnected(void* user, char*, char*, int, int) {
    auto* ex = static_cast<Exchange*>(user);
    ex->job->touch();
    if (!ex->connected) {
        ex->connected = true;
        HTTP* o = ex->owner;
        ex->job->toOwner([o] { emit o->Connected(); });
    }
    return CURL_PREREQFUNC_OK;
}

std::optional<ComponentError> retrieve(const Request& r, NetWorker::Job& job, HTTP* owner) {
    Exchange ex(owner, &job);
    ex.maxBytes = r.maxBytes;
    CURLM* multi = curl_multi_init();
    CURL* e = curl_easy_init();
    netcommon::commonOptions(e, r.stallMs, ex.errors);
    curl_easy_setopt(e, CURLOPT_URL, r.url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this, a redirect could lead to a protocol other than the two allowed for the first
    // address.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(HTTP::MaxRedirects));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, r.userAgent.constData());
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION,
                     long(r.http11 ? CURL_HTTP_VERSION_1_1 : CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &ex);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &ex);
    CURLcode code = CURLE_OK;
    const auto end = job.perform(multi, e, r.stallMs, &code);
    curl_easy_cleanup(e);
    curl_multi_cleanup(multi);

    std::optional<ComponentError> err;
    // The order matters: a body over the limit also ends with a libcurl write error, so tooLarge
    // is tested before the code to give the specific message.
    if (end == NetWorker::Job::End::Cancelled)
        err = ComponentError{componenterror::Cancelled,
                             QStringLiteral("The retrieval was cancelled.")};
    else if (end == NetWorker::Job::End::Stalled)
        err = ComponentError{componenterror::Stalled,
                             QStringLiteral("The connection made no progress for %1 seconds.")
                                 .arg(QString::number(r.stallMs / 1000.0))};
    else if (ex.tooLarge)
        err = ComponentError{
            componenterror::TooLarge,
            QStringLiteral("The page is larger than %1 MB, the most one retrieval may hold; "
                           "the retrieval was stopped.")
                .arg(r.maxBytes / (1 << 20))};
    else if (code == CURLE_HTTP_RETURNED_ERROR)
        err = ComponentError{componenterror::UrlNotSatisfied,
                             ex.statusLine.isEmpty() ? QString::fromUtf8(ex.errors)
                                                     : QString::fromUtf8(ex.statusLine)};
    else if (code != CURLE_OK)
        err = netcommon::libraryError(code, {}, ex.errors);
    // EndTransfer is sent on failure only if StartTransfer was, so the two stay paired.
    if (err) {
        if (ex.started) job.toOwner([owner] { emit owner->EndTransfer(); });
        return err;
    }
    ex.markStarted();
    job.toOwner([owner] { emit owner->EndTransfer(); });
    return {};
}

}  // namespace

HTTP::HTTP(QObject* parent) : QObject(parent), m_worker(std::make_unique<NetWorker>(this)) {}

// Defined here because NetWorker is incomplete in the header and unique_ptr needs the full type to
// delete it.
HTTP::~HTTP() = default;

bool HTTP::busy() const { return m_worker->busy(); }

bool HTTP::Cancelled() const { return m_worker->cancelled(); }
void HTTP::setCancelled(bool on) { m_worker->setCancelled(on); }
TransferProgress HTTP::Progress() const { return m_worker->progress(); }

void HTTP::get(const QString& address) {
    const QString url = address.trimmed();
    if (url.isEmpty())
        throw ComponentError{componenterror::BadArgument, QStringLiteral("No URL is set.")};
    if (netcommon::hasLineBreak(url))
        throw ComponentError{componenterror::BadArgument,
                             QStringLiteral("The URL cannot hold a line break.")};
    Request r;
    // Blanks and other bytes a URL cannot carry are percent-encoded, as a browser would. A URL
    // holding bytes that are not UTF-8 (kept from a file) sends those bytes.
    if (rawtext::display(url) != url) {
        // The listed delimiters and "%" stay as they are, so existing escapes are not encoded
        // twice: "a b%20c" becomes "a%20b%20c".
        r.url = rawtext::encode(url).toPercentEncoding(":/?#[]@!$&'()*+,;=%~");
    } else {
        const QUrl parsed(url, QUrl::TolerantMode);
        r.url = parsed.isValid() ? parsed.toEncoded() : url.toUtf8();
    }
    r.userAgent = m_userAgent.toUtf8();
    // The comparison is case-sensitive, and anything but "HTTP/1.1" selects 1.0.
    r.http11 = m_httpVersion.trimmed() == QLatin1String("HTTP/1.1");
    r.stallMs = m_stallMs;
    r.maxBytes = m_maxBytes;
    std::optional<ComponentError> err;
    m_worker->run([&](NetWorker::Job& job) { err = retrieve(r, job, this); });
    if (err) throw *err;
}
