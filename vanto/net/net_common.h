#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "component_error.h"

// Helpers shared by the three components.
namespace netcommon {

// The address part of a URL for "host" or "host:port" ("[v6]:port" too); throws
// ComponentError when it cannot be one. The empty text gives the empty result.
QByteArray authority(const QString& host);

// Retrieved text with every LF not already after a CR made CR LF.
QByteArray crlfLines(const QByteArray& text);

// Text that would add a line to a protocol command or header.
inline bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// The error for a libcurl failure: the server's refusal when there was one, else libcurl's text.
ComponentError libraryError(CURLcode code, const QByteArray& serverReply, const char* errorBuffer);

// A multi handle that keeps at most one connection open between transfers; closing it ends
// the session (libcurl sends QUIT). The sockets of the handles it tracks can be severed from
// any thread, which ends whatever libcurl waits for on them at once: that is how a cancel or a
// stall ends a phase no callback reaches (a close, a handshake inside one step).
class ConnectionPool {
  public:
    ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    ~ConnectionPool() { close(); }
    CURLM* get() {
        if (!m_multi) {
            m_multi = curl_multi_init();
            curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, 1L);
        }
        return m_multi;
    }
    // The connections easy opens are severed by sever().
    void track(CURL* easy);
    // Shuts every tracked socket down: libcurl's next read or write on it fails.
    void sever();
    // Closes the session, waiting at most graceMs for the server's goodbye, less once stop
    // says so; then the sockets are severed and the close ends at once.
    void close(int graceMs = DefaultGraceMs, const std::function<bool()>& stop = {});
    static constexpr int DefaultGraceMs = 1000;

  private:
    struct Sockets;
    CURLM* m_multi = nullptr;
    std::shared_ptr<Sockets> m_sockets;
};

// Runs f, ignoring a component's error: for steps whose failure the caller need not report.
// Each use says why.
template <typename F>
void quietly(F&& f) {
    try {
        f();
    } catch (const ComponentError&) {
    }
}

// The per-user directory of the suite's secrets and trust files (the password key, trusted
// certificates, known hosts): the user's configuration directory + "/vanto".
QString userConfigDir();

// Options every handle gets: no signals (threads), timeouts from the stall time.
void commonOptions(CURL* easy, int stallMs, char* errorBuffer);

}  // namespace netcommon
