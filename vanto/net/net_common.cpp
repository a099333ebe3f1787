#include "net_common.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "site_address.h"

namespace netcommon {

QByteArray authority(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty()) return {};
    // The same rule as a drive's site, without a scheme.
    if (h.contains(QStringLiteral("://")))
        throw ComponentError{componenterror::LibraryBase + CURLE_URL_MALFORMAT,
                             QStringLiteral("The address %1 is not a valid host name.").arg(h)};
    // Called only for the error it throws; the trimmed text itself is returned.
    SiteAddress::parse(h);
    return h.toUtf8();
}

QString userConfigDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vanto");
}

QByteArray crlfLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Looks at the previous byte of the source, so existing pairs stay single. Unlike
        // mime::crlfBody, it leaves a bare CR alone.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

namespace {
// Without the system's certificate authorities no secure server can be checked; the
// library's own words name neither the cause nor the remedy.
QString missingAuthorities(const QString& detail) {
    static const QString prefix = QStringLiteral("error setting certificate file: ");
    QString file = detail.startsWith(prefix) ? detail.mid(prefix.size()).trimmed() : QString();
    if (file.isEmpty()) {
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        file = info && info->cainfo ? QString::fromLocal8Bit(info->cainfo)
                                    : QStringLiteral("the system's certificate file");
    }
    return QStringLiteral(
               "The certificate authorities that secure log-ons are checked against could not "
               "be read from %1. On Debian and Ubuntu they come with the package "
               "ca-certificates; install it and log on again. (%2)")
        .arg(file, detail);
}
}  // namespace

ComponentError libraryError(CURLcode code, const QByteArray& serverReply, const char* errorBuffer) {
    QString text;
    if (!serverReply.isEmpty())
        text = QString::fromUtf8(serverReply).trimmed();
    else if (errorBuffer && *errorBuffer)
        text = QString::fromUtf8(errorBuffer).trimmed();
    else
        text = QString::fromUtf8(curl_easy_strerror(code));
    if (code == CURLE_SSL_CACERT_BADFILE)
        // The server's last reply (say, to AUTH TLS) says nothing about this.
        text = missingAuthorities(errorBuffer && *errorBuffer
                                      ? QString::fromUtf8(errorBuffer).trimmed()
                                      : QString::fromUtf8(curl_easy_strerror(code)));
    return {componenterror::LibraryBase + int(code), text};
}

void commonOptions(CURL* easy, int stallMs, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Emptied so that libraryError falls back to curl's general text when libcurl writes no
    // message.
    errorBuffer[0] = 0;
    // The second option takes whole seconds, so 1500 ms is rounded up to 2 s and 1 ms does not
    // become 0. Zero or less leaves libcurl's own limits.
    if (stallMs > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(stallMs));
        // Also bounds the wait for the server's answer to a command (QUIT included).
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((stallMs + 999) / 1000));
    }
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
}

struct ConnectionPool::Sockets {
    std::mutex lock;
    std::set<curl_socket_t> open;

    static curl_socket_t opened(void* p, curlsocktype, curl_sockaddr* address) {
        auto* self = static_cast<Sockets*>(p);
        const curl_socket_t fd =
            ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd == CURL_SOCKET_BAD) return fd;
        std::lock_guard<std::mutex> guard(self->lock);
        self->open.insert(fd);
        return fd;
    }
    static int closed(void* p, curl_socket_t fd) {
        auto* self = static_cast<Sockets*>(p);
        // Under the lock: a sever never shuts down a number the system has given out again.
        std::lock_guard<std::mutex> guard(self->lock);
        self->open.erase(fd);
        return ::close(fd);
    }
};

ConnectionPool::ConnectionPool() : m_sockets(std::make_shared<Sockets>()) {}

void ConnectionPool::track(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Sockets::opened);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, m_sockets.get());
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Sockets::closed);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, m_sockets.get());
}

void ConnectionPool::sever() {
    std::lock_guard<std::mutex> guard(m_sockets->lock);
    for (const curl_socket_t fd : m_sockets->open) ::shutdown(fd, SHUT_RDWR);
}

void ConnectionPool::close(int graceMs, const std::function<bool()>& stop) {
    if (!m_multi) return;
    bool tracked = false;
    {
        std::lock_guard<std::mutex> guard(m_sockets->lock);
        tracked = !m_sockets->open.empty();
    }
    if (!tracked) {
        curl_multi_cleanup(m_multi);
        m_multi = nullptr;
        return;
    }
    if (graceMs <= 0 || (stop && stop())) sever();
    // libcurl's goodbye (QUIT, the SSH disconnect) waits on a server that may never answer,
    // with no callback of ours: a guard severs the sockets once the grace is over.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread guard([&] {
        using namespace std::chrono;
        const auto until = steady_clock::now() + milliseconds(std::max(graceMs, 0));
        std::unique_lock<std::mutex> l(m);
        while (!done) {
            if (steady_clock::now() >= until || (stop && stop())) {
                sever();
                break;
            }
            cv.wait_for(l, milliseconds(10));
        }
    });
    curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    {
        std::lock_guard<std::mutex> l(m);
        done = true;
    }
    cv.notify_all();
    guard.join();
}

}  // namespace netcommon
