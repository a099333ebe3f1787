#include "net_worker.h"

#include <QEventLoop>
#include <QPointer>

#include "net_common.h"

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

NetWorker::NetWorker(QObject* owner) : m_owner(owner) {
    ensureCurlInitialised();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

NetWorker::~NetWorker() {
    cancelPending();
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

bool NetWorker::Job::cancelled() const {
    return m_worker->m_holding.load() || m_seq < m_worker->m_cancelBelow.load();
}

void NetWorker::Job::reportProgress(qint64 done, qint64 total) {
    m_worker->m_done.store(done);
    m_worker->m_total.store(total);
}

int NetWorker::Job::onProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                               curl_off_t ulnow) {
    auto* job = static_cast<Job*>(p);
    if (ultotal > 0 || ulnow > 0)
        job->reportProgress(qint64(ulnow), ultotal > 0 ? qint64(ultotal) : -1);
    else
        job->reportProgress(qint64(dlnow), dltotal > 0 ? qint64(dltotal) : -1);
    // libcurl also calls this inside the waits it makes within one step (the reply that follows
    // the data of an FTP transfer), which a cancel must end too.
    return job->cancelled() ? 1 : 0;
}

void NetWorker::Job::toOwner(std::function<void()> f) const {
    QMetaObject::invokeMethod(m_worker->m_owner, std::move(f), Qt::QueuedConnection);
}

NetWorker::Job::End NetWorker::Job::perform(CURLM* multi, CURL* easy, int stallMs, CURLcode* code) {
    return perform(multi, nullptr, easy, stallMs, code);
}

NetWorker::Job::End NetWorker::Job::perform(netcommon::ConnectionPool& pool, CURL* easy,
                                            int stallMs, CURLcode* code) {
    pool.track(easy);
    return perform(pool.get(), &pool, easy, stallMs, code);
}

NetWorker::Job::End NetWorker::Job::perform(CURLM* multi, netcommon::ConnectionPool* pool,
                                            CURL* easy, int stallMs, CURLcode* code) {
    *code = CURLE_OK;
    if (cancelled()) return End::Cancelled;
    m_last = Clock::now();
    reportProgress(0, -1);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Job::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> lock(m_worker->m_waitLock);
        m_worker->m_waiting = multi;
        m_worker->m_waitingPool = pool;
    }
    End end = End::Done;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        if (running == 0) break;
        if (cancelled()) {
            end = End::Cancelled;
            break;
        }
        const auto idle =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_last).count();
        if (stallMs > 0 && idle >= stallMs) {
            end = End::Stalled;
            break;
        }
        // Short: between the data and the reply of an FTP-over-TLS transfer libcurl looks at
        // the control connection without waiting on it, so only the next round notices it.
        int wait = 10;
        if (stallMs > 0) wait = int(std::max<qint64>(1, std::min<qint64>(wait, stallMs - idle)));
        curl_multi_poll(multi, nullptr, 0, wait, nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(m_worker->m_waitLock);
        m_worker->m_waiting = nullptr;
        m_worker->m_waitingPool = nullptr;
    }
    if (end != End::Done && pool) pool->sever();
    if (end == End::Done) {
        int left = 0;
        *code = CURLE_RECV_ERROR;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) *code = msg->data.result;
        }
        // A cancel severs the sockets: what libcurl then says of them is the cancel.
        if (*code != CURLE_OK && cancelled()) end = End::Cancelled;
    }
    curl_multi_remove_handle(multi, easy);
    return end;
}

void NetWorker::run(const std::function<void(Job&)>& fn) {
    struct Done {
        bool done = false;
        QEventLoop* loop = nullptr;
    };
    auto state = std::make_shared<Done>();
    const quint64 seq = m_nextSeq++;
    ++m_busy;
    QPointer<QObject> owner(m_owner);
    QMetaObject::invokeMethod(
        m_context,
        [this, seq, &fn, state] {
            Job job(this, seq);
            fn(job);
            job.toOwner([state] {
                state->done = true;
                if (state->loop) state->loop->quit();
            });
        },
        Qt::QueuedConnection);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
    }
    --m_busy;
}

void NetWorker::setCancelled(bool on) {
    m_holding.store(on);
    if (on) cancelPending();
}

void NetWorker::cancelPending() {
    m_cancelBelow.store(m_nextSeq);
    std::lock_guard<std::mutex> lock(m_waitLock);
    if (m_waiting) curl_multi_wakeup(m_waiting);
    // A libcurl step that waits inside itself sees no wake-up; a severed socket ends it.
    if (m_waitingPool) m_waitingPool->sever();
}
