#pragma once
// Raw HTTP requests for tests of servers that run in the test's own thread.

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

#include "preview_server.h"

namespace httpprobe {

struct Reply {
    int status = 0;
    QByteArray head, body;
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
};

// Spins the event loop until done() or the time-out; done()'s last answer.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QEventLoop loop;
    QTimer tick, limit;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(5);
    limit.start(ms);
    if (!done()) loop.exec();
    return done();
}

// The whole answer to a request sent as written (so that paths and headers reach the server
// unnormalised) from a server that closes the connection after it.
inline Reply exchange(quint16 port, const QByteArray& raw) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    // Connected, or refused (nothing listens).
    waitFor([&] {
        return s.state() == QAbstractSocket::ConnectedState ||
               s.state() == QAbstractSocket::UnconnectedState;
    });
    if (s.state() != QAbstractSocket::ConnectedState) return {};
    s.write(raw);
    QByteArray all;
    waitFor([&] {
        all += s.readAll();
        return s.state() == QAbstractSocket::UnconnectedState;
    });
    all += s.readAll();
    Reply r;
    const qsizetype end = all.indexOf("\r\n\r\n");
    r.head = all.left(end);
    r.body = end < 0 ? QByteArray() : all.mid(end + 4);
    r.status = all.mid(9, 3).toInt();
    return r;
}

// The Host a browser sends for the address of that port.
inline QByteArray hostHeader(quint16 port) {
    return "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
}

inline Reply request(quint16 port, const QByteArray& target, const QByteArray& method = "GET") {
    return exchange(port, method + ' ' + target + " HTTP/1.1\r\n" + hostHeader(port) + "\r\n");
}

inline Reply get(const QUrl& url) {
    return request(quint16(url.port()), url.path(QUrl::FullyEncoded).toUtf8());
}

// An open event stream of a page's preview.
struct EventStream {
    QTcpSocket socket;
    QByteArray received;
    bool open(const QUrl& page) {
        socket.connectToHost(QHostAddress::LocalHost, quint16(page.port()));
        if (!waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return false;
        socket.write("GET /" + page.path().section('/', 1, 1).toLatin1() +
                     "/.preview-events HTTP/1.1\r\n" + hostHeader(quint16(page.port())) + "\r\n");
        return waitUntil("\r\n\r\n");
    }
    bool waitUntil(const QByteArray& text, int ms = 5000) {
        return waitFor(
            [&] {
                received += socket.readAll();
                return received.contains(text);
            },
            ms);
    }
};

// Records the addresses given to the browser instead of opening them, for its lifetime.
struct RecordedOpens {
    std::vector<QUrl> urls;
    UrlOpener before = previewOpener();
    RecordedOpens() {
        previewOpener() = [this](const QUrl& url) {
            urls.push_back(url);
            return true;
        };
    }
    ~RecordedOpens() { previewOpener() = before; }
    RecordedOpens(const RecordedOpens&) = delete;
    RecordedOpens& operator=(const RecordedOpens&) = delete;
};

}  // namespace httpprobe
