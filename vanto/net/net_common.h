#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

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
// the session (libcurl sends QUIT).
class ConnectionPool {
  public:
    ConnectionPool() = default;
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
    void close() {
        if (m_multi) curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }

  private:
    CURLM* m_multi = nullptr;
};

// Runs f, ignoring a component's error: for steps whose failure the caller need not report.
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
