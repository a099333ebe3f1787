#pragma once

#include <curl/curl.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "transfer_progress.h"

namespace netcommon {
class ConnectionPool;
}

// The thread on which one component runs libcurl. A request blocks its caller but keeps the
// caller's event loop running, so the window stays responsive, timers fire and the events the
// job sends reach the owner, in order, while it runs.
class NetWorker {
  public:
    using Clock = std::chrono::steady_clock;

    // Events are delivered to owner, which lives on the user-interface thread.
    explicit NetWorker(QObject* owner);
    ~NetWorker();
    NetWorker(const NetWorker&) = delete;
    NetWorker& operator=(const NetWorker&) = delete;

    class Job {
      public:
        Job(NetWorker* worker, quint64 seq) : m_worker(worker), m_seq(seq) {}
        // A cancel was requested after this job was posted.
        bool cancelled() const;
        // Runs f on the owner's thread, after everything this job sent before.
        void toOwner(std::function<void()> f) const;
        // Records progress for the stall check.
        void touch() { m_last = Clock::now(); }
        // Records the bytes moved for progress() (any thread may read them).
        void reportProgress(qint64 done, qint64 total);

        enum class End { Done, Cancelled, Stalled };
        // Runs easy on multi until it ends (*code then holds its result), is cancelled, or makes
        // no progress (touch) for stallMs. The bytes it moves go to progress().
        End perform(CURLM* multi, CURL* easy, int stallMs, CURLcode* code);
        // The same on the pool's handle, whose sockets a cancel or a stall severs, so that
        // taking the handle off (libcurl's clean-up of the broken exchange) cannot wait.
        End perform(netcommon::ConnectionPool& pool, CURL* easy, int stallMs, CURLcode* code);

      private:
        End perform(CURLM* multi, netcommon::ConnectionPool* pool, CURL* easy, int stallMs,
                    CURLcode* code);
        static int onProgress(void* job, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                              curl_off_t ulnow);

        NetWorker* m_worker;
        quint64 m_seq;
        Clock::time_point m_last = Clock::now();
    };

    // Runs fn on the worker thread and returns when it has finished, processing the caller's
    // events meanwhile. Jobs run one at a time in the order requested.
    void run(const std::function<void(Job&)>& fn);
    // Every job requested before this call ends at its next check.
    void cancelPending();
    // On: every job requested before ends at its next check, and every exchange of the jobs
    // that follow ends at once, until set off. Jobs that exchange nothing still run.
    void setCancelled(bool on);
    bool cancelled() const { return m_holding.load(); }
    // A run() is in progress.
    bool busy() const { return m_busy > 0; }
    // What the running job has moved; read by a progress display, so it costs two loads.
    TransferProgress progress() const { return {m_done.load(), m_total.load()}; }

  private:
    QObject* m_owner;
    QThread m_thread;
    QObject* m_context = nullptr;  // lives on m_thread; jobs are queued to it
    quint64 m_nextSeq = 1;
    std::atomic<quint64> m_cancelBelow{0};
    std::atomic<bool> m_holding{false};
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{-1};
    int m_busy = 0;
    std::mutex m_waitLock;
    CURLM* m_waiting = nullptr;  // the multi handle a job waits on, woken by a cancel
    netcommon::ConnectionPool* m_waitingPool = nullptr;  // severed by a cancel
};

// libcurl's global set-up, done once before the first handle.
void ensureCurlInitialised();
