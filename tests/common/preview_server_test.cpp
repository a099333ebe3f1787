/*
 * Checks the local HTTP server that shows a document in the browser while it is being edited.
 * server.add() takes a directory, a page name and a callback for the text, and returns an address
 * whose first path part is a token; requests under that token get the live text with a reload
 * script, or files beside it. The tests send real requests and cover paths that lead out of the
 * directory, the event stream behind reloads, and the listening socket. BrowserPreview ties this
 * to a document object and an EditBox, so its test follows one document from first preview to
 * deletion.
 */
#include "preview_server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "edit_box.h"
#include "testing/http_probe.h"

namespace {
using httpprobe::Reply;
using httpprobe::request;
using httpprobe::waitFor;

// The path starts with a slash, so part 0 is empty and part 1 is the token. value() gives an empty
// string if there is none.
QByteArray tokenOf(const QUrl& url) { return url.path().split('/').value(1).toLatin1(); }

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A served directory beside a secret file, a symbolic link out and a subdirectory.
struct Site {
    // Has to stay the first member: docs is initialised from it, and members are built in the
    // order of their declaration. Its destructor removes the whole tree.
    QTemporaryDir root;
    QString docs = root.filePath("site");
    // Ten bytes with a NUL and a 0xff, a hundred times over, so a reply cut at a NUL or converted
    // as text would not match.
    QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10).repeated(100);
    Site() {
        QDir().mkpath(docs + "/img");
        write(root.filePath("secret.txt"), "the secret");
        write(docs + "/page.htm", "<html><body>on disk</body></html>");
        write(docs + "/pic.png", picture);
        write(docs + "/img/a b.gif", "GIF89a");
        QFile::link(root.filePath("secret.txt"), docs + "/out.txt");
        QFile::link(root.path(), docs + "/up");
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
    // Starts with a slash. The first case below adds another in front of it, the second drops it
    // and writes it as %2F instead.
    const QByteArray absolute = QFile::encodeName(site.root.filePath("secret.txt"));
    const struct {
        QByteArray target;
        int status;
    } cases[] = {
        {t + "/../secret.txt", 403},
        {t + "/img/../../secret.txt", 403},
        {t + "/%2e%2e/secret.txt", 403},
        {t + "/%2E%2E%2Fsecret.txt", 403},
        {t + "/" + absolute, 403},  // "//tmp/...": an absolute path
        {t + "/%2F" + absolute.mid(1), 403},
        {t + "/img\\..\\..\\secret.txt", 403},
        {t + "/out.txt", 403},        // a symbolic link out
        {t + "/up/secret.txt", 403},  // through a linked directory
        {t + "/img", 404},            // no listing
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
        // The check covers more than the file's contents: an error page that repeated the
        // requested path would fail too, as the name holds the same word.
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
    // The base element comes straight after the opening head tag, before anything that could hold
    // a link. In its address the ampersand is escaped as &amp; and the quotes become %22, since a
    // bare quote would end the attribute.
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
        // Written by hand because an event stream stays open: the test reads what has come so far
        // and does not wait for the reply to end.
        s->write("GET /" + tokenOf(url) + "/.preview-events HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    QByteArray got;
    // Waits for the blank line that ends the headers, so the stream is known to be set up before
    // reload() is called. An event sent earlier could miss it.
    ASSERT_TRUE(waitFor([&] {
        got += stream.readAll();
        return got.contains("\r\n\r\n");
    }));
    EXPECT_TRUE(got.contains("Content-Type: text/event-stream"));
    EXPECT_FALSE(got.contains("event: reload"));
    server.reload(page);
    EXPECT_TRUE(waitFor([&] {
        got += stream.readAll();
        // The blank line is part of the event: a browser acts on an event only once that line has
        // come.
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
    // Slots run in the order they were connected, so the box is already gone when a slot connected
    // later to the same signal runs. The preview must not use the box at that point.
    QObject::connect(document, &QObject::destroyed, box, [box] { delete box; });
    box->setBytes("<p>unsaved</p>");
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], preview.addressOf(document));
    EXPECT_EQ(opened[0].path().section('/', 2), "page.htm");
    const quint16 port = preview.server().port();
    // The text comes from the box, while the page on disk has other contents.
    EXPECT_TRUE(request(port, opened[0].path().toUtf8()).body.startsWith("<p>unsaved</p>"));
    EXPECT_EQ(request(port, "/" + tokenOf(opened[0]) + "/pic.png").body, site.picture);
    // A second preview of the same document opens the same address.
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);

    // Saved elsewhere, it is served from its new directory, under a new address.
    QDir().mkpath(site.root.filePath("other"));
    write(site.root.filePath("other/pic.png"), "other picture");
    // No moved.htm is ever written: the page comes from the box, and only the picture beside it
    // has to exist on disk.
    ASSERT_TRUE(preview.preview(document, box, site.root.filePath("other/moved.htm")));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[2], opened[0]);
    EXPECT_EQ(request(port, "/" + tokenOf(opened[2]) + "/pic.png").body, "other picture");
    // The old token has to stop working, or the former directory would still be served.
    EXPECT_EQ(request(port, "/" + tokenOf(opened[0]) + "/pic.png").status, 404);
    ASSERT_TRUE(preview.preview(document, box, site.docs + "/page.htm"));
    ASSERT_EQ(opened.size(), 4u);
    // Going back to the first directory opened a fourth address. The steps below use that one, as
    // the first was given up with the move.
    opened[0] = opened[3];

    QTcpSocket stream;
    stream.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitFor([&] { return stream.state() == QAbstractSocket::ConnectedState; }));
    stream.write("GET /" + tokenOf(opened[0]) + "/.preview-events HTTP/1.1\r\n\r\n");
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

    // Deleting the document is all it takes to stop the server, even with the event stream still
    // connected.
    delete document;
    EXPECT_FALSE(preview.server().isListening());
}
