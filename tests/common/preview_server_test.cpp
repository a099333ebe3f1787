#include "preview_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "edit_box.h"
#include "testing/http_probe.h"

namespace {
using httpprobe::Reply;
using httpprobe::request;
using httpprobe::waitFor;

// The path starts with a slash, so part 0 is empty and part 1 is the token. value() gives an empty
// string if there is none.
QByteArray tokenOf(const QUrl& url) { return url.path().split('/').value(1).toLatin1(); }

// A plain socket, so that the bytes it is sent are not read unless it is asked to.
int openRaw(quint16 port, const QByteArray& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    if (::send(fd, request.constData(), size_t(request.size()), 0) != request.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What a client on a thread of its own got: the status, the body's length and its ends.
struct Fetched {
    int status = 0;
    qint64 length = 0;
    QByteArray first, last;
};

Fetched fetchOnThisThread(quint16 port, const QByteArray& target) {
    Fetched f;
    const int fd =
        openRaw(port, "GET " + target + " HTTP/1.1\r\n" + httpprobe::hostHeader(port) + "\r\n");
    if (fd < 0) return f;
    QByteArray head;
    bool inBody = false;
    static char buffer[1 << 16];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        QByteArray chunk(buffer, n);
        if (!inBody) {
            head += chunk;
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end < 0) continue;
            inBody = true;
            f.status = head.mid(9, 3).toInt();
            chunk = head.mid(end + 4);
        }
        f.length += chunk.size();
        if (f.first.size() < 16) f.first += chunk.left(16 - f.first.size());
        f.last = (f.last + chunk).right(16);
    }
    ::close(fd);
    return f;
}

qint64 residentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A file of 400 MB that takes no room on the disk, with words at its ends.
constexpr qint64 kLargeSize = 400LL * 1024 * 1024;
bool makeLargeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("BEGIN") == 5 && f.seek(kLargeSize - 3) &&
           f.write("END") == 3;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A served directory beside a secret file, a symbolic link out and a subdirectory, with hidden
// files and folders of its own.
struct Site {
    QTemporaryDir root;
    QString docs = root.filePath("site");
    QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10).repeated(100);
    Site() {
        QDir().mkpath(docs + "/img");
        write(root.filePath("secret.txt"), "the secret");
        write(docs + "/page.htm", "<html><body>on disk</body></html>");
        write(docs + "/pic.png", picture);
        write(docs + "/img/a b.gif", "GIF89a");
        QFile::link(root.filePath("secret.txt"), docs + "/out.txt");
        QFile::link(root.path(), docs + "/up");
        QDir().mkpath(docs + "/.git");
        write(docs + "/.git/config", "url = https://user:secret@example.com/repo");
        write(docs + "/.secret", "the secret");
        write(docs + "/img/.secret.gif", "the secret");
        QFile::link(docs + "/.secret", docs + "/alias.txt");
        QFile::link(docs + "/.git", docs + "/git");
    }
};
}  // namespace

TEST(PreviewServer, ServesTheEditorsTextWithTheScriptAndTheFilesBesideIt) {
    Site site;
    PreviewServer server;
    QByteArray unsaved = "<html><BODY><p>typed, not saved</p></Body></html>";
    // The callback holds unsaved by reference and is run for each request, so a later change to
    // the variable shows without adding the page again.
    const QUrl page = server.add(site.docs, "page.htm", [&] { return unsaved; });
    ASSERT_TRUE(page.isValid());
    EXPECT_EQ(page.host(), "127.0.0.1");
    EXPECT_EQ(page.port(), server.port());
    const QByteArray token = tokenOf(page);
    EXPECT_EQ(token.size(), 32);

    const Reply r = request(server.port(), page.path().toUtf8());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("Content-Type"), "text/html");
    // The script goes right before the closing body tag, which is found whatever its case and
    // keeps its spelling.
    EXPECT_EQ(r.body, "<html><BODY><p>typed, not saved</p>" + PreviewServer::reloadScript(token) +
                          "</Body></html>");
    EXPECT_TRUE(r.body.contains("EventSource(\"/" + token + "/.preview-events\")"));
    // The directory address gives the page too; the file on disk stays without the script.
    EXPECT_EQ(request(server.port(), "/" + token + "/").body, r.body);
    QFile disk(site.docs + "/page.htm");
    ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
    EXPECT_EQ(disk.readAll(), "<html><body>on disk</body></html>");

    // What is typed next is what the next request gets.
    unsaved = "no body tag";
    // With no closing body tag to go by, the script is put at the end.
    EXPECT_EQ(request(server.port(), page.path().toUtf8()).body,
              "no body tag" + PreviewServer::reloadScript(token));

    const Reply pic = request(server.port(), "/" + token + "/pic.png");
    EXPECT_EQ(pic.status, 200);
    EXPECT_EQ(pic.header("Content-Type"), "image/png");
    EXPECT_EQ(pic.body, site.picture);
    const Reply gif = request(server.port(), "/" + token + "/img/a%20b.gif");
    EXPECT_EQ(gif.status, 200);
    EXPECT_EQ(gif.body, "GIF89a");
    // HEAD is answered without the body. Other methods, such as POST, get 405.
    EXPECT_EQ(request(server.port(), "/" + token + "/pic.png", "HEAD").body, "");
    EXPECT_EQ(request(server.port(), "/" + token + "/pic.png", "POST").status, 405);
}

TEST(PreviewServer, NothingOutsideTheDocumentsDirectory) {
    Site site;
    PreviewServer server;
    const QUrl page = server.add(site.docs, "page.htm", [] { return QByteArray("page"); });
    const QByteArray t = "/" + tokenOf(page);
    const QByteArray absolute = QFile::encodeName(site.root.filePath("secret.txt"));
    const struct {
        QByteArray target;
        int status;
    } cases[] = {
        {t + "/../secret.txt", 404},
        {t + "/img/../../secret.txt", 404},
        {t + "/%2e%2e/secret.txt", 404},
        {t + "/%2E%2E%2Fsecret.txt", 404},
        {t + "/" + absolute, 403},  // "//tmp/...": an absolute path
        {t + "/%2F" + absolute.mid(1), 403},
        {t + "/img\\..\\..\\secret.txt", 403},
        {t + "/out.txt", 403},        // a symbolic link out
        {t + "/up/secret.txt", 403},  // through a linked directory
        {t + "/.git/config", 404},    // hidden names, at any depth and however written
        {t + "/.secret", 404},
        {t + "/img/.secret.gif", 404},
        {t + "/%2Egit/config", 404},
        {t + "/img%2F.secret.gif", 404},
        {t + "/alias.txt", 404},   // a symbolic link to a hidden file
        {t + "/git/config", 404},  // and through one to a hidden folder
        {t + "/img", 404},         // no listing
        {t + "/img/", 403},
        {t + "/missing.png", 404},
        {"/0123456789abcdef0123456789abcdef/pic.png", 404},  // a wrong token
        {t.left(t.size() - 1) + "/pic.png", 404},
        {"/pic.png", 404},
        {"/", 404},
        {"/../secret.txt", 404},
    };
    for (const auto& c : cases) {
        const Reply r = request(server.port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target.toStdString();
        EXPECT_FALSE(r.body.contains("secret")) << c.target.toStdString();
    }
    // A page from the web keeps its links pointing there.
    const QUrl web = server.add(
        {}, "index.html",
        [] {
            return QByteArray(
                "<html><HEAD lang=\"en\"><title>t</title></HEAD><body></body></html>");
        },
        QUrl("http://example.com/a/b.html?x=1&y=\"2\""));
    EXPECT_EQ(
        request(server.port(), web.path().toUtf8()).body,
        "<html><HEAD lang=\"en\"><base href=\"http://example.com/a/b.html?x=1&amp;y=%222%22\">"
        "<title>t</title></HEAD><body>" +
            PreviewServer::reloadScript(tokenOf(web)) + "</body></html>");
    // Without a directory only the page is served.
    const QUrl alone = server.add({}, {}, [] { return QByteArray("from the web"); });
    EXPECT_EQ(alone.path().section('/', 2), "page.htm");
    EXPECT_EQ(request(server.port(), "/" + tokenOf(alone) + "/pic.png").status, 404);
    EXPECT_EQ(request(server.port(), alone.path().toUtf8()).status, 200);
}

TEST(PreviewServer, TheEventStreamTellsOfEachReload) {
    PreviewServer server;
    const QUrl page = server.add({}, "p.htm", [] { return QByteArray("<body></body>"); });
    const QUrl other = server.add({}, "q.htm", [] { return QByteArray("q"); });
    QTcpSocket stream, otherStream;
    for (auto [s, url] : {std::pair{&stream, page}, std::pair{&otherStream, other}}) {
        s->connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(waitFor([&] { return s->state() == QAbstractSocket::ConnectedState; }));
        s->write("GET /" + tokenOf(url) + "/.preview-events HTTP/1.1\r\n" +
                 httpprobe::hostHeader(server.port()) + "\r\n");
    }
    QByteArray got;
    ASSERT_TRUE(waitFor([&] {
        got += stream.readAll();
        return got.contains("\r\n\r\n");
    }));
    EXPECT_TRUE(got.contains("Content-Type: text/event-stream"));
    EXPECT_FALSE(got.contains("event: reload"));
    server.reload(page);
    EXPECT_TRUE(waitFor([&] {
        got += stream.readAll();
        return got.contains("event: reload\ndata: saved\n\n");
    }));
    // Only the page that was saved reloads.
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(otherStream.readAll().contains("event: reload"));
}

TEST(PreviewServer, ListensOnTheLoopbackOnlyAndStopsWithTheLastDocument) {
    PreviewServer server;
    EXPECT_FALSE(server.isListening());
    const QUrl a = server.add({}, "a.htm", [] { return QByteArray("a"); });
    const QUrl b = server.add({}, "b.htm", [] { return QByteArray("b"); });
    const quint16 port = server.port();
    ASSERT_NE(port, 0);
    // Every listening socket on the port is bound to 127.0.0.1 (0100007F in the kernel's table).
    int listening = 0;
    // Both tables are read because a listener on IPv6 or on all addresses may show up only in the
    // second.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // The columns are padded with spaces, so they are reduced to single ones first. Field
            // 1 is the local address and port, field 3 the state.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 4 || fields[3] != "0A") continue;  // LISTEN
            const QList<QByteArray> local = fields[1].split(':');
            // The port is in hexadecimal: 8080 is written as 1F90.
            if (local.value(1).toUInt(nullptr, 16) != port) continue;
            ++listening;
            EXPECT_EQ(local[0], "0100007F") << table;
        }
    }
    // Exactly one is wanted, which also catches a search that found nothing. The test therefore
    // needs Linux's /proc.
    EXPECT_EQ(listening, 1);
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // Every other address of this machine, the IPv6 loopback included, must refuse the
        // connection.
        if (address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) continue;
        QTcpSocket s;
        s.connectToHost(address, port);
        EXPECT_FALSE(s.waitForConnected(1000)) << address.toString().toStdString();
    }

    server.remove(a);
    // The socket is shared by all documents, so removing one must leave the other reachable on the
    // same port. Only the last removal closes it.
    EXPECT_TRUE(server.isListening());
    EXPECT_EQ(request(port, b.path().toUtf8()).status, 200);
    server.remove(b);
    EXPECT_FALSE(server.isListening());
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(late.waitForConnected(1000));
}

TEST(BrowserPreview, OpensTheAddressReloadsAfterSavesAndStopsWithTheDocument) {
    httpprobe::RecordedOpens recorded;
    std::vector<QUrl>& opened = recorded.urls;
    Site site;
    BrowserPreview preview;
    auto* document = new QObject;
    auto* box = new EditBox;
    QObject::connect(document, &QObject::destroyed, box, [box] { delete box; });
    box->setBytes("<p>unsaved</p>");
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], preview.addressOf(document));
    EXPECT_EQ(opened[0].path().section('/', 2), "page.htm");
    const quint16 port = preview.server().port();
    EXPECT_TRUE(request(port, opened[0].path().toUtf8()).body.startsWith("<p>unsaved</p>"));
    EXPECT_EQ(request(port, "/" + tokenOf(opened[0]) + "/pic.png").body, site.picture);
    // A second preview of the same document opens the same address.
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);

    // Saved elsewhere, it is served from its new directory, under a new address.
    QDir().mkpath(site.root.filePath("other"));
    write(site.root.filePath("other/pic.png"), "other picture");
    ASSERT_TRUE(preview.preview(document, box, site.root.filePath("other/moved.htm")));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[2], opened[0]);
    EXPECT_EQ(request(port, "/" + tokenOf(opened[2]) + "/pic.png").body, "other picture");
    EXPECT_EQ(request(port, "/" + tokenOf(opened[0]) + "/pic.png").status, 404);
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 4u);
    opened[0] = opened[3];

    QTcpSocket stream;
    stream.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitFor([&] { return stream.state() == QAbstractSocket::ConnectedState; }));
    stream.write("GET /" + tokenOf(opened[0]) + "/.preview-events HTTP/1.1\r\n" +
                 httpprobe::hostHeader(port) + "\r\n");
    QByteArray got;
    ASSERT_TRUE(waitFor([&] {
        got += stream.readAll();
        return got.contains("\r\n\r\n");
    }));
    preview.saved(document);
    EXPECT_TRUE(waitFor([&] {
        got += stream.readAll();
        return got.contains("event: reload");
    }));

    delete document;
    EXPECT_FALSE(preview.server().isListening());
}

TEST(PreviewServer, AFileTheUserCannotReadIsNotFound) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Site site;
    write(site.docs + "/locked.txt", "the secret");
    QFile::setPermissions(site.docs + "/locked.txt", {});
    PreviewServer server;
    const QUrl page = server.add(site.docs, "page.htm", [] { return QByteArray("page"); });
    const Reply r = request(server.port(), "/" + tokenOf(page) + "/locked.txt");
    EXPECT_EQ(r.status, 404);
    EXPECT_FALSE(r.body.contains("secret"));
}

TEST(PreviewServer, AnswersOnlyRequestsForItsOwnAddress) {
    Site site;
    PreviewServer server;
    const QUrl page = server.add(site.docs, "page.htm", [] { return QByteArray("the page"); });
    const QByteArray port = QByteArray::number(server.port());
    const struct {
        const char* what;
        QByteArray hosts;
        int status;
    } cases[] = {
        {"the address", "Host: 127.0.0.1:" + port + "\r\n", 200},
        {"the name", "Host: localhost:" + port + "\r\n", 200},
        {"the name in capitals", "HOST: LocalHost:" + port + "\r\n", 200},
        {"another name", "Host: evil.example\r\n", 421},
        {"another name on the port", "Host: evil.example:" + port + "\r\n", 421},
        {"a name that starts alike", "Host: localhost.evil.example:" + port + "\r\n", 421},
        {"no port", "Host: 127.0.0.1\r\n", 421},
        {"another port", "Host: 127.0.0.1:1" + port + "\r\n", 421},
        {"none", "", 400},
        {"two", "Host: 127.0.0.1:" + port + "\r\nHost: evil.example\r\n", 400},
    };
    for (const auto& c : cases) {
        const Reply r = httpprobe::exchange(
            server.port(), "GET " + page.path().toUtf8() + " HTTP/1.1\r\n" + c.hosts + "\r\n");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.body.contains("the page"), c.status == 200) << c.what;
    }
    // The event stream is a page of the server too.
    const Reply events = httpprobe::exchange(
        server.port(),
        "GET /" + tokenOf(page) + "/.preview-events HTTP/1.1\r\nHost: evil.example\r\n\r\n");
    EXPECT_EQ(events.status, 421);
}

TEST(PreviewServer, EveryAnswerKeepsItsAddressAndTypeToItself) {
    Site site;
    PreviewServer server;
    const QUrl page = server.add(site.docs, "page.htm", [] { return QByteArray("page"); });
    const QByteArray t = "/" + tokenOf(page);
    httpprobe::EventStream stream;
    ASSERT_TRUE(stream.open(page));
    std::vector<std::pair<QByteArray, QByteArray>> heads = {{"event stream", stream.received}};
    for (const QByteArray& target : {page.path().toUtf8(), t + "/pic.png", t + "/missing.png",
                                     t + "/.secret", QByteArray("/")})
        heads.push_back({target, request(server.port(), target).head});
    heads.push_back({"HEAD", request(server.port(), t + "/pic.png", "HEAD").head});
    for (const auto& [what, head] : heads) {
        EXPECT_TRUE(head.contains("\r\nReferrer-Policy: no-referrer\r\n")) << what.toStdString();
        EXPECT_TRUE(head.contains("\r\nX-Content-Type-Options: nosniff\r\n")) << what.toStdString();
    }
}

namespace {
// The large file served beside a page.
struct LargeServed {
    Site site;
    PreviewServer server;
    bool made = makeLargeFile(site.docs + "/large.bin");
    QUrl page = server.add(site.docs, "page.htm", [] { return QByteArray("page"); });
    quint16 port = server.port();
    QByteArray target = "/" + tokenOf(page) + "/large.bin";
};
}  // namespace

TEST(PreviewServer, ALargeFileIsSentWithoutHoldingUpTheThreadOfTheServer) {
    LargeServed served;
    ASSERT_TRUE(served.made);
    const quint16 port = served.port;
    const QByteArray target = served.target;

    // The longest gap between the ticks of a timer on the server's thread while the file is
    // taken as fast as a client can.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    std::atomic<bool> done{false};
    Fetched got;
    tick.start(1);
    last = clock.nsecsElapsed();
    std::thread client([&] {
        got = fetchOnThisThread(port, target);
        done = true;
    });
    waitFor([&] { return done.load(); }, 120000);
    tick.stop();
    client.join();
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.length, kLargeSize);
    EXPECT_TRUE(got.first.startsWith("BEGIN"));
    EXPECT_TRUE(got.last.endsWith("END"));
    EXPECT_LT(longest / 1000000, 50) << "ms without a tick";
}

TEST(PreviewServer, ClientsThatReadNothingCostLittleMemory) {
    LargeServed served;
    ASSERT_TRUE(served.made);
    const quint16 port = served.port;
    const QByteArray get =
        "GET " + served.target + " HTTP/1.1\r\n" + httpprobe::hostHeader(port) + "\r\n";
    const qint64 before = residentKb();
    std::vector<int> idle;
    for (int i = 0; i < 5; ++i) idle.push_back(openRaw(port, get));
    for (int fd : idle) ASSERT_GE(fd, 0);
    // Long enough for the whole file to have been read many times over.
    waitFor([] { return false; }, 2000);
    const qint64 grown = residentKb() - before;
    for (int fd : idle) ::close(fd);
    EXPECT_LT(grown, 64 * 1024) << "kB more in memory";
    // Nothing was held up meanwhile.
    EXPECT_EQ(request(port, served.page.path().toUtf8()).status, 200);
}

TEST(PreviewServer, HoldsAtMost64Connections) {
    PreviewServer server;
    const QUrl page = server.add({}, "p.htm", [] { return QByteArray("page"); });
    const quint16 port = server.port();
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < PreviewServer::kMaxConnections; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    ASSERT_TRUE(waitFor([&] { return server.connectionCount() == 64; }));
    // The next is closed at once, told why if it listens before it asks.
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    QByteArray told;
    EXPECT_TRUE(waitFor(
        [&] {
            told += refused.readAll();
            return refused.state() == QAbstractSocket::UnconnectedState;
        },
        2000));
    told += refused.readAll();
    EXPECT_TRUE(told.startsWith("HTTP/1.1 503 ")) << told.toStdString();
    EXPECT_EQ(server.connectionCount(), 64);
    // One let go, the next one is answered.
    held[0]->abort();
    ASSERT_TRUE(waitFor([&] { return server.connectionCount() == 63; }));
    EXPECT_EQ(request(port, page.path().toUtf8()).body,
              "page" + PreviewServer::reloadScript(tokenOf(page)));
}

TEST(PreviewServer, DropsAConnectionWhoseRequestLineDoesNotCome) {
    PreviewServer server;
    const QUrl page = server.add({}, "p.htm", [] { return QByteArray("page"); });
    const quint16 port = server.port();
    QTcpSocket silent, halfLine, lineOnly;
    for (QTcpSocket* s : {&silent, &halfLine, &lineOnly}) {
        s->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(waitFor([&] { return s->state() == QAbstractSocket::ConnectedState; }));
    }
    QElapsedTimer clock;
    clock.start();
    halfLine.write("GET " + page.path().toUtf8());
    lineOnly.write("GET " + page.path().toUtf8() + " HTTP/1.1\r\n");
    ASSERT_TRUE(waitFor(
        [&] {
            return silent.state() == QAbstractSocket::UnconnectedState &&
                   halfLine.state() == QAbstractSocket::UnconnectedState;
        },
        10000));
    EXPECT_GE(clock.elapsed(), PreviewServer::kRequestLineMs - 500);
    EXPECT_LT(clock.elapsed(), PreviewServer::kRequestLineMs + 2000);
    // A request whose first line came may take its time over the rest.
    ASSERT_EQ(lineOnly.state(), QAbstractSocket::ConnectedState);
    lineOnly.write(httpprobe::hostHeader(port) + "\r\n");
    QByteArray got;
    EXPECT_TRUE(waitFor([&] {
        got += lineOnly.readAll();
        return got.contains("page");
    }));
    EXPECT_TRUE(got.startsWith("HTTP/1.1 200"));
}
