/*
 * Runs the HTTP side of the browser preview on Qt's event loop. A connection starts in m_pending,
 * where its request head is gathered, and leaves it before an answer is written. It is then either
 * closed by respond or kept in a document's streams as an open event stream. A reload is a short
 * event written to those streams, and the script in the page answers it by loading the page again.
 * BrowserPreview sits on top and maps each document object to the address the server gave it.
 */
#include "preview_server.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "edit_box.h"

namespace {
// Both the script's address and the check in answer use this name, so a file called this beside a
// document is not reachable.
const QByteArray kEvents = QByteArrayLiteral(".preview-events");
constexpr qsizetype kMaxHead = 16 * 1024;
constexpr int kRequestTimeoutMs = 15000;

// Status 400 takes the default branch. A new status passed to respond needs its own case here, or
// it goes out with the words "Bad Request".
QByteArray statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

// Goes by the last suffix in any case: "A.PNG" gives image/png, while "a.tar.gz" looks up "gz" and
// falls back to application/octet-stream.
QByteArray contentType(const QString& path) {
    static const QHash<QString, QByteArray> types = {
        {"htm", "text/html"},      {"html", "text/html"},        {"css", "text/css"},
        {"js", "text/javascript"}, {"json", "application/json"}, {"txt", "text/plain"},
        {"png", "image/png"},      {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},      {"svg", "image/svg+xml"},     {"ico", "image/x-icon"},
        {"webp", "image/webp"},    {"bmp", "image/bmp"},         {"woff", "font/woff"},
        {"woff2", "font/woff2"},   {"mp4", "video/mp4"},         {"pdf", "application/pdf"},
    };
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

QByteArray htmlEscaped(const QByteArray& s) {
    QByteArray out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Where the closing body tag starts (the last one, any case), or -1.
qsizetype closingBody(const QByteArray& page) {
    // Searches backwards, each round starting one byte before the last hit, so the first match
    // found is the last one in the page.
    for (qsizetype at = page.size(); (at = page.lastIndexOf("</", at - 1)) >= 0;) {
        if (page.mid(at + 2, 4).toLower() == "body") return at;
        // Going on from 0 would pass -1 as the start, which lastIndexOf takes as the end of the
        // page, and the search would begin again.
        if (at == 0) break;
    }
    return -1;
}

// Just after the opening head tag, or 0.
qsizetype afterHead(const QByteArray& page) {
    // Only the first 64 KB are copied and searched. Lowering the case keeps the byte offsets, so a
    // position found here is valid in page too.
    const QByteArray lower = page.left(64 * 1024).toLower();
    for (qsizetype at = 0; (at = lower.indexOf("<head", at)) >= 0; ++at) {
        const char next = at + 5 < lower.size() ? lower[at + 5] : '>';
        // The byte after "<head" must end the tag name, which passes over "<header>". In
        // "<html><head>" the tag starts at 6, its ">" is at 11, and the result is 12.
        if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
        const qsizetype end = lower.indexOf('>', at);
        return end < 0 ? 0 : end + 1;
    }
    return 0;
}
}  // namespace

// Returned by reference, so assigning to the result replaces the opener for the whole process.
UrlOpener& previewOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

PreviewServer::PreviewServer(QObject* parent) : QObject(parent) {}

PreviewServer::~PreviewServer() = default;

bool PreviewServer::isListening() const { return m_server && m_server->isListening(); }

// Reads 0 before the first add and again after the last document is removed.
quint16 PreviewServer::port() const { return m_server ? m_server->serverPort() : 0; }

QByteArray PreviewServer::reloadScript(const QByteArray& token) {
    return "<script>(function(){var e=new EventSource(\"/" + token + "/" + kEvents +
           "\");e.addEventListener(\"reload\",function(){e.close();location.reload();});})();"
           "</script>";
}

QByteArray PreviewServer::withScript(const QByteArray& page, const QByteArray& token,
                                     const QUrl& baseUrl) {
    QByteArray out = page;
    // The script goes in before the base tag: the base tag lands near the front and would shift
    // the offset found here.
    const qsizetype body = closingBody(out);
    if (body >= 0)
        out.insert(body, reloadScript(token));
    else
        out += reloadScript(token);
    // The address goes into a quoted attribute, so it is escaped first. Without a head tag
    // afterHead gives 0 and the base tag opens the page.
    if (baseUrl.isValid() && !baseUrl.isEmpty())
        out.insert(afterHead(out), "<base href=\"" + htmlEscaped(baseUrl.toEncoded()) + "\">");
    return out;
}

QUrl PreviewServer::add(const QString& directory, const QString& fileName, TextSource text,
                        const QUrl& baseUrl) {
    // The server is started by the first document. Port 0 lets the system choose a free one, so
    // the port can differ after each restart.
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &PreviewServer::onConnection);
        // The loopback address only: nothing else on the network can reach the documents.
        if (!m_server->listen(QHostAddress::LocalHost, 0)) {
            // Back to null, so that the next add tries again and port() does not ask a server that
            // failed to listen.
            delete m_server;
            m_server = nullptr;
            return {};
        }
    }
    QByteArray token;
    // Four 32-bit words make 16 random bytes, written as 32 hex digits. The loop draws again if
    // the token is already taken.
    do {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        token = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    } while (m_docs.contains(token));
    Document d;
    // Must be canonical, because serveFile compares it as a prefix with canonical file paths. A
    // directory that does not exist gives an empty string, and then no files are served beside the
    // page.
    d.directory = directory.isEmpty() ? QString() : QFileInfo(directory).canonicalFilePath();
    d.fileName = fileName.isEmpty() ? QStringLiteral("page.htm") : fileName;
    d.text = std::move(text);
    d.baseUrl = baseUrl;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token) + QLatin1Char('/') + d.fileName);
    m_docs.insert(token, std::move(d));
    return url;
}

// The path "/abc/page.htm" splits into "", "abc" and "page.htm", so the token is part 1. An empty
// address gives an empty token, which matches no document.
QByteArray PreviewServer::tokenOf(const QUrl& page) {
    const QStringList parts = page.path().split(QLatin1Char('/'));
    return parts.size() > 1 ? parts[1].toLatin1() : QByteArray();
}

void PreviewServer::remove(const QUrl& page) {
    auto it = m_docs.find(tokenOf(page));
    if (it == m_docs.end()) return;
    // The list is copied and the entry erased before any abort, because abort emits disconnected,
    // whose handler edits the stream lists of the documents still in m_docs.
    const QList<QTcpSocket*> streams = it->streams;
    m_docs.erase(it);
    for (QTcpSocket* s : streams) s->abort();
    stopIfIdle();
}

void PreviewServer::stopIfIdle() {
    if (!m_docs.isEmpty() || !m_server) return;
    // keys() returns a copy, which is needed here: each abort runs the disconnected handler, and
    // that removes the socket from m_pending.
    for (QTcpSocket* s : m_pending.keys()) s->abort();
    m_pending.clear();
    m_server->close();
    // Sockets handed out by a QTcpServer are its children and are deleted with it. deleteLater
    // puts that off until control is back in the event loop.
    m_server->deleteLater();
    m_server = nullptr;
}

void PreviewServer::reload(const QUrl& page) {
    auto it = m_docs.find(tokenOf(page));
    if (it == m_docs.end()) return;
    for (QTcpSocket* s : it->streams) {
        // The blank line ends the event, and its name must match the one the script listens for.
        // The flush tries to send it at once.
        s->write("event: reload\ndata: saved\n\n");
        s->flush();
    }
}

void PreviewServer::onConnection() {
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* s = m_server->nextPendingConnection();
        if (!s->peerAddress().isLoopback()) {
            s->abort();
            s->deleteLater();
            continue;
        }
        m_pending.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
        // Runs for every way a connection ends, and clears the socket from both places that may
        // hold it. The socket is sending this signal, so it is deleted later.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            m_pending.remove(s);
            for (Document& d : m_docs) d.streams.removeAll(s);
            s->deleteLater();
        });
        // A request that never completes does not hold its connection for ever.
        QTimer::singleShot(kRequestTimeoutMs, s, [this, s] {
            if (m_pending.contains(s)) s->abort();
        });
    }
}

void PreviewServer::onReadable(QTcpSocket* s) {
    auto it = m_pending.find(s);
    if (it == m_pending.end()) {
        s->readAll();  // nothing more is expected on an answered connection
        return;
    }
    // A request head can arrive in several pieces, so they are gathered until the blank line that
    // ends it.
    it->head += s->readAll();
    const qsizetype end = it->head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (it->head.size() > kMaxHead) {
            // Taken out of m_pending first, so that bytes still arriving are dropped above and not
            // answered a second time.
            m_pending.erase(it);
            respond(s, 431, "text/plain", "Request too large\n", false);
        }
        return;
    }
    // Copied out before the erase, which destroys the head. Only the request line, such as "GET
    // /abc/page.htm HTTP/1.1", is used; the other header lines are ignored.
    const QByteArray line = it->head.left(it->head.indexOf("\r\n"));
    m_pending.erase(it);
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        respond(s, 400, "text/plain", "Bad request\n", false);
        return;
    }
    answer(s, parts[0], parts[1]);
}

void PreviewServer::answer(QTcpSocket* s, const QByteArray& method, const QByteArray& target) {
    const bool headOnly = method == "HEAD";
    if (method != "GET" && !headOnly) {
        respond(s, 405, "text/plain", "Method not allowed\n", false);
        return;
    }
    QByteArray path = target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0) path.truncate(query);
    if (!path.startsWith('/')) {
        respond(s, 400, "text/plain", "Bad request\n", false);
        return;
    }
    const qsizetype slash = path.indexOf('/', 1);
    // For "/abc/page.htm" the second slash is at 4, so the token is the 3 bytes from 1. Without a
    // second slash the length -1 takes the whole rest.
    const QByteArray token = path.mid(1, slash < 0 ? -1 : slash - 1);
    auto it = m_docs.find(token);
    if (it == m_docs.end()) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    const QByteArray rest = slash < 0 ? QByteArray() : path.mid(slash + 1);
    if (rest == kEvents) {
        // Has no Content-Length and does not close, unlike respond, since reload writes to this
        // socket later. The retry line asks the browser to reconnect after 1000 ms, and the line
        // starting with a colon is a comment in the event stream format.
        s->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
            "Connection: keep-alive\r\n\r\nretry: 1000\n: ready\n\n");
        s->flush();
        it->streams.append(s);
        return;
    }
    // Decoding comes before the checks in serveFile, so "%2e%2e" is seen there as "..".
    const QByteArray decoded = QByteArray::fromPercentEncoding(rest);
    const QString relative = QString::fromUtf8(decoded);
    if (rest.isEmpty() || relative == it->fileName) {
        // The text is fetched anew for each request, so the page shows the document as it is now.
        const QByteArray page =
            withScript(it->text ? it->text() : QByteArray(), token, it->baseUrl);
        respond(s, 200, "text/html", page, headOnly);
        return;
    }
    serveFile(s, *it, relative, headOnly);
}

void PreviewServer::serveFile(QTcpSocket* s, const Document& d, const QString& relative,
                              bool headOnly) {
    // Only plain names below the directory: no "..", ".", empty (absolute) or odd segments.
    if (relative.contains(QChar(0)) || relative.contains(QLatin1Char('\\'))) {
        respond(s, 403, "text/plain", "Forbidden\n", headOnly);
        return;
    }
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            respond(s, 403, "text/plain", "Forbidden\n", headOnly);
            return;
        }
    }
    if (d.directory.isEmpty()) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    const QFileInfo info(d.directory + QLatin1Char('/') + relative);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty()) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    // A symbolic link may not lead out of the directory.
    if (!real.startsWith(d.directory + QLatin1Char('/'))) {
        respond(s, 403, "text/plain", "Forbidden\n", headOnly);
        return;
    }
    QFile file(real);
    if (!QFileInfo(real).isFile() || !file.open(QIODevice::ReadOnly)) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    // The type follows the link's target, not the requested name.
    respond(s, 200, contentType(real), file.readAll(), headOnly);
}

void PreviewServer::respond(QTcpSocket* s, int status, const QByteArray& type,
                            const QByteArray& body, bool headOnly) {
    // Content-Length is the full body size for a HEAD request as well, though no body is sent.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) +
                      "\r\nContent-Type: " + type +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
                      "Connection: close\r\n\r\n";
    s->write(head);
    if (!headOnly) s->write(body);
    // Closes only after the bytes written above have been sent; abort would drop them.
    s->disconnectFromHost();
}

BrowserPreview::BrowserPreview(QObject* parent) : QObject(parent) {}

bool BrowserPreview::preview(QObject* document, EditBox* box, const QString& filePath,
                             const QUrl& baseUrl) {
    auto it = m_pages.find(document);
    QUrl old;
    if (it != m_pages.end() && (it->filePath != filePath || it->baseUrl != baseUrl)) {
        // Saved elsewhere since: the files beside it are others now, and so is its address.
        // The old one goes after the new one is there, so the server runs on.
        old = it->page;
        m_pages.erase(it);
        it = m_pages.end();
    }
    if (it == m_pages.end()) {
        const QFileInfo info(filePath);
        // The callback reads box on each page request, so box must live as long as the document is
        // served.
        const QUrl page = m_server.add(
            filePath.isEmpty() ? QString() : info.absolutePath(),
            filePath.isEmpty() ? QString() : info.fileName(), [box] { return box->bytes(); },
            baseUrl);
        if (!old.isEmpty()) m_server.remove(old);
        if (page.isEmpty()) return false;
        // m_watched is kept apart from m_pages because a changed address drops the page entry
        // while the connections below stay. Without it they would be made twice.
        const bool first = !m_watched.contains(document);
        it = m_pages.insert(document, {page, filePath, baseUrl});
        if (first) {
            m_watched.insert(document);
            // The pointer serves only as a key here. Leaving it in the tables would let a later
            // object at the same address pass for this one.
            connect(document, &QObject::destroyed, this, [this, document] {
                m_watched.remove(document);
                if (m_pages.contains(document)) m_server.remove(m_pages.take(document).page);
            });
            auto* typing = new QTimer(document);
            typing->setSingleShot(true);
            connect(typing, &QTimer::timeout, this, [this, document] { saved(document); });
            // Each change restarts the timer: with a delay of 1000 ms, edits at 0 and 600 ms give
            // one reload at 1600 ms. The delay is read on each change, so a new setting counts
            // from the next edit.
            connect(box, &EditBox::userChanged, typing, [this, typing] {
                if (m_typingDelay > 0) typing->start(m_typingDelay);
            });
        }
    }
    return previewOpener()(it->page);
}

void BrowserPreview::saved(QObject* document) {
    const auto it = m_pages.constFind(document);
    if (it != m_pages.constEnd()) m_server.reload(it->page);
}

QAction* makeTypingReloadAction(BrowserPreview* preview, bool checked) {
    auto* a = new QAction(QStringLiteral("Reload Preview After T&yping"), preview);
    a->setObjectName(QStringLiteral("menuPreviewTyping"));
    a->setCheckable(true);
    a->setChecked(checked);
    const auto apply = [preview](bool on) {
        preview->setReloadAfterTyping(on ? BrowserPreview::kTypingPause : 0);
    };
    // setChecked ran before toggled was connected, so the starting state has to be applied by
    // hand.
    apply(checked);
    QObject::connect(a, &QAction::toggled, preview, apply);
    return a;
}
