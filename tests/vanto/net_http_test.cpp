// The HTTP component against the scripted HTTP peer.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "http.h"
#include "support/net_events.h"
#include "support/net_peer.h"

namespace {

// The bytes of a literal, NULs included.
template <size_t N>
QByteArray bytes(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

// Returns 0 when nothing is thrown; an exception other than ComponentError goes on to the test.
template <typename F>
int errorOf(F&& f, QString* description = nullptr) {
    try {
        f();
    } catch (const ComponentError& e) {
        if (description) *description = e.description;
        return e.number;
    }
    return 0;
}

// The peer is declared before http and so outlives it. Each test has a component with default
// settings except for the stall limit.
class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.server->started());
        http.setStallTimeout(10000);
        // Collects the pieces of a response in the order they arrive. This connection lasts as
        // long as http, so a test needs no setup of its own to read body.
        QObject::connect(&http, &HTTP::Transfer,
                         [this](qint64, const QByteArray& text) { body += text; });
    }
    int get(const QString& url, QString* description = nullptr) {
        // Cleared first, so that after a failed request body shows only what that request
        // delivered.
        body.clear();
        return errorOf([&] { http.get(url); }, description);
    }

    HttpPeer peer;
    HTTP http;
    QByteArray body;
};

// The page is large and holds a NUL and high bytes, so a body treated as text or cut at a NUL
// would not compare equal.
TEST_F(HttpTest, AGetDeliversTheBodyInTransferEventsBetweenConnectedStartAndEnd) {
    QByteArray page = bytes("<html>\r\nline\nNUL\0 \x80\xff\r\n</html>");
    page += QByteArray(200000, 'x');
    peer.put(QStringLiteral("page.htm"), page);
    EventLog log(http);
    ASSERT_EQ(get(peer.url(QStringLiteral("/page.htm"))), 0);
    EXPECT_EQ(body, page);
    ASSERT_GE(log.events.size(), 4);
    EXPECT_EQ(log.events.mid(0, 2), (QStringList{"connected", "start"}));
    EXPECT_EQ(log.events.last(), "end");
    // The last transfer event carries the full size of the page, so its number is a running total
    // and not the length of the last piece.
    EXPECT_EQ(log.events[log.events.size() - 2], QStringLiteral("transfer %1").arg(page.size()));
}

TEST_F(HttpTest, TheRequestIsHttp10WithTheProgramsUserAgent) {
    ASSERT_EQ(get(peer.url(QStringLiteral("/echo"))), 0);
    // /echo answers with the request it received, which lets the test read what was really sent.
    EXPECT_TRUE(body.startsWith("GET /echo HTTP/1.0\r\n")) << body.toStdString();
    const QList<QByteArray> headers = body.split('\n');
    EXPECT_TRUE(headers.contains("User-Agent: Orvane Vantrel 1.0")) << body.toStdString();
    EXPECT_EQ(http.UserAgent(), "Orvane Vantrel 1.0");
    EXPECT_EQ(http.HTTPVersion(), "HTTP/1.0");
}

// The server does answer here, only with an error status. The description starts with its status
// line, and the error page itself is not passed on as a body.
TEST_F(HttpTest, AUrlTheServerCannotSatisfyThrows20152) {
    // A path of more than 10,000 characters, which the server turns down by itself.
    const QString longPath = QStringLiteral("/") + QString(10 * 1024, QLatin1Char('a'));
    for (const QString& path :
         {QStringLiteral("/missing.htm"), QStringLiteral("/status/404"),
          QStringLiteral("/status/500"), QStringLiteral("/status/403"), longPath}) {
        QString text;
        EXPECT_EQ(get(peer.url(path), &text), 20152) << path.left(40).toStdString();
        EXPECT_TRUE(text.startsWith("HTTP/1.0 ")) << text.toStdString();
        EXPECT_TRUE(body.isEmpty());
    }
}

TEST_F(HttpTest, ARedirectIsFollowed) {
    peer.put(QStringLiteral("target.htm"), "arrived");
    ASSERT_EQ(get(peer.url(QStringLiteral("/redirect/target.htm"))), 0);
    EXPECT_EQ(body, "arrived");
}

// The slow response must not count as stalled. The stalled one has already delivered a line, which
// stays in body, and "end" is still sent after the error.
TEST_F(HttpTest, ASlowBodyArrivesWholeAndAStalledOneEndsWithAnError) {
    http.setStallTimeout(1500);
    ASSERT_EQ(get(peer.url(QStringLiteral("/slow/5"))), 0);
    EXPECT_EQ(body, "line 0\nline 1\nline 2\nline 3\nline 4\n");
    EventLog log(http);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(get(peer.url(QStringLiteral("/stall"))), 20028);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(body, "first line\n");
    EXPECT_EQ(log.events.last(), "end");
}

TEST_F(HttpTest, ABodyThatNeverEndsStopsAtTheCap) {
    // The default cap is 256 << 20, or 268,435,456 bytes; the test lowers it to 2 << 20, or
    // 2,097,152, to reach it quickly.
    EXPECT_EQ(http.MaxBytes(), qint64(256) << 20);
    http.setMaxBytes(2 << 20);
    QString text;
    EXPECT_EQ(get(peer.url(QStringLiteral("/endless")), &text), 20205);
    // The cap also bounds what is handed on: no piece that would exceed it may reach the Transfer
    // event.
    EXPECT_LE(body.size(), 2 << 20);
    EXPECT_TRUE(text.contains("larger than 2 MB")) << text.toStdString();
    // The component is whole afterwards.
    peer.put(QStringLiteral("small.htm"), "small");
    ASSERT_EQ(get(peer.url(QStringLiteral("/small.htm"))), 0);
    EXPECT_EQ(body, "small");
}

// The https address points at the plain HTTP peer, so the secure handshake cannot succeed. The ftp
// and file schemes and the empty string must be refused as addresses this component does not
// fetch.
TEST_F(HttpTest, UnreachableOrBrokenServersAndBadUrlsFailWithoutHanging) {
    http.setStallTimeout(1500);
    PeerServer garbage(QStringLiteral("raw_peer.py"), {"--mode", "garbage"});
    PeerServer closing(QStringLiteral("raw_peer.py"), {"--mode", "close"});
    ASSERT_TRUE(garbage.started() && closing.started());
    const QString urls[] = {
        QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()),
        QStringLiteral("http://%1/").arg(garbage.address()),
        QStringLiteral("http://%1/").arg(closing.address()),
        QStringLiteral("https://%1/").arg(peer.server->address()),
        QStringLiteral("ftp://%1/").arg(peer.server->address()),
        QStringLiteral("file:///etc/passwd"),
        QString(),
    };
    for (const QString& url : urls) {
        QElapsedTimer clock;
        clock.start();
        const int n = get(url);
        EXPECT_NE(n, 0) << url.toStdString();
        // 20152 means that a server answered with an error status. None of these addresses gets
        // that far, so they must report something else.
        EXPECT_NE(n, 20152) << url.toStdString();
        EXPECT_LT(clock.elapsed(), 6000) << url.toStdString();
        EXPECT_TRUE(body.isEmpty()) << url.toStdString();
    }
}

}  // namespace
