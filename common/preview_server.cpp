/*
 * Serves open documents to a browser over HTTP on this machine and tells their pages when to
 * reload. add() registers a document under a random token; a request then runs from onReadable
 * through hostAllowed and answer to the document's current text, an event stream or serveFile.
 * Files are read on a second thread that exchanges queued calls with this one, matched up by the
 * ids in m_files, while pump feeds the sockets block by block. Socket state lives in m_connections
 * and is touched only on the thread of the PreviewServer. BrowserPreview sits on top and keeps one
 * page per document.
 */
#include "preview_server.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "edit_box.h"

namespace {
// The leading dot keeps this name apart from files: plainSegments refuses dot names, so the route
// hides no file that could otherwise be served.
const QByteArray kEvents = QByteArrayLiteral(".preview-events");
constexpr qsizetype kMaxHead = 16 * 1024;
// The whole request, once its first line has come.
constexpr int kRequestMs = 15000;
// A file sent in blocks: what is read at a time and what a socket may hold unsent.
constexpr qsizetype kBlock = 128 * 1024;
// Restarted whenever the socket has written something, so it limits a pause in the transfer and
// not its whole length.
constexpr int kStalledMs = 30000;
// Without a referrer, the page's address, which contains its token, is not passed on to other
// sites the page links to.
const QByteArray kPrivacyHeaders =
    QByteArrayLiteral("Referrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\n");

// A status without a case of its own, 400 among them, reads "Bad Request"; add a case here before
// answering with a new one.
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
        case 421:
            return "Misdirected Request";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

// Goes by the suffix in any case, so "photo.JPG" is image/jpeg. The nosniff header tells the
// browser to keep to this type, so a format missing here arrives as plain binary data.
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

QByteArray head(int status, const QByteArray& type, qint64 length) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) +
           "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(length) +
           "\r\nCache-Control: no-store\r\n" + kPrivacyHeaders + "Connection: close\r\n\r\n";
}

// No segment is empty or hidden (".", ".." and every dot name such as .git or .ssh).
bool plainSegments(const QString& relative) {
    // An empty path splits into one empty segment and is refused too, as are "a//b" and
    // "css/.git/x".
    for (const QString& segment : relative.split(QLatin1Char('/')))
        if (segment.isEmpty() || segment.startsWith(QLatin1Char('.'))) return false;
    return true;
}

// For text placed between double quotes in a tag. The four characters are ASCII, so the bytes of
// longer UTF-8 sequences pass through unchanged.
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
    for (qsizetype at = page.size(); (at = page.lastIndexOf("</", at - 1)) >= 0;) {
        if (page.mid(at + 2, 4).toLower() == "body") return at;
        // The next search would start at -1, which lastIndexOf takes as the last character, and
        // the loop would start over without end.
        if (at == 0) break;
    }
    return -1;
}

// Just after the opening head tag, or 0.
qsizetype afterHead(const QByteArray& page) {
    // Lower-casing a byte array changes ASCII letters only and keeps the length, so an offset
    // found here is valid in page as well. A head tag that starts past the first 64 KB counts as
    // missing.
    const QByteArray lower = page.left(64 * 1024).toLower();
    for (qsizetype at = 0; (at = lower.indexOf("<head", at)) >= 0; ++at) {
        // The character after the name tells "<head>" and "<head lang=...>" from "<header>", where
        // it is an "e".
        const char next = at + 5 < lower.size() ? lower[at + 5] : '>';
        if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
        const qsizetype end = lower.indexOf('>', at);
        return end < 0 ? 0 : end + 1;
    }
    return 0;
}
}  // namespace

// Returned by reference, so assigning to it changes how later previews are opened.
UrlOpener& previewOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// The files beside the documents are opened and read here, on the server's own thread, so
// that neither a slow disk nor a large file holds up the window.
class PreviewServer::Reader : public QObject {
  public:
    Opened open(quint64 id, const QString& directory, const QString& relative);
    // The next block of the file, empty at its end or when it cannot be read.
    QByteArray read(quint64 id, qint64 max);
    void close(quint64 id) { m_files.erase(id); }

  private:
    // Used only by calls queued to the reader's thread, and destroyed after that thread has ended,
    // so it needs no lock.
    std::unordered_map<quint64, std::unique_ptr<QFile>> m_files;
};

// What opening a file found out, carried back to the server's side by value. The status starts as
// 404, so each early return of Reader::open means "not found" unless it sets another.
struct PreviewServer::Opened {
    int status = 404;
    QByteArray type;
    qint64 size = 0;
};

PreviewServer::Opened PreviewServer::Reader::open(quint64 id, const QString& directory,
                                                  const QString& relative) {
    Opened o;
    // Links are resolved here, and a missing file gives an empty path. The directory was made
    // canonical in add(), without which the prefix test below would compare two spellings of the
    // same place.
    const QString real = QFileInfo(directory + QLatin1Char('/') + relative).canonicalFilePath();
    if (real.isEmpty()) return o;
    // A symbolic link may not lead out of the directory.
    if (!real.startsWith(directory + QLatin1Char('/'))) {
        // The slash in the test matters: for the directory "/docs/site", the file
        // "/docs/site-old/a.css" starts with the same letters but lies outside.
        o.status = 403;
        return o;
    }
    // Nor to a hidden name inside it.
    if (!plainSegments(real.mid(directory.size() + 1))) return o;
    // Not a pipe or a device either: opening one could wait for ever.
    const QFileInfo info(real);
    if (!info.isFile()) return o;
    auto file = std::make_unique<QFile>(real);
    if (!file->open(QIODevice::ReadOnly)) return o;
    o.status = 200;
    o.type = contentType(real);
    // This size becomes the Content-Length, so the bytes sent later are counted against it and not
    // against what the file has grown to.
    o.size = file->size();
    m_files[id] = std::move(file);
    return o;
}

QByteArray PreviewServer::Reader::read(quint64 id, qint64 max) {
    const auto it = m_files.find(id);
    if (it == m_files.end()) return {};
    QByteArray block(max, Qt::Uninitialized);
    const qint64 got = it->second->read(block.data(), max);
    // The end of the file and a read error look the same to the caller; received() can treat both
    // as a failure because pump asks for no block once fileLeft is 0.
    if (got <= 0) return {};
    block.truncate(got);
    return block;
}

PreviewServer::PreviewServer(QObject* parent) : QObject(parent) {}

PreviewServer::~PreviewServer() {
    // The reader's thread ends first: nothing it posts may arrive at a server half gone.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        // An object of another thread may be deleted from here only once that thread has finished.
        // Deleting it also drops the calls still queued to it.
        delete m_reader;
        delete m_thread;
    }
}

bool PreviewServer::isListening() const { return m_server && m_server->isListening(); }

quint16 PreviewServer::port() const { return m_server ? m_server->serverPort() : 0; }

// The event name must match the one reload() writes. The stream is closed before the page reloads,
// so the old page does not try to connect again.
QByteArray PreviewServer::reloadScript(const QByteArray& token) {
    return "<script>(function(){var e=new EventSource(\"/" + token + "/" + kEvents +
           "\");e.addEventListener(\"reload\",function(){e.close();location.reload();});})();"
           "</script>";
}

QByteArray PreviewServer::withScript(const QByteArray& page, const QByteArray& token,
                                     const QUrl& baseUrl) {
    QByteArray out = page;
    const qsizetype body = closingBody(out);
    if (body >= 0)
        out.insert(body, reloadScript(token));
    else
        out += reloadScript(token);
    // The place is looked up in the text that already holds the script, so the offset fits.
    // Without a head tag it is 0 and the base tag goes in front of everything.
    if (baseUrl.isValid() && !baseUrl.isEmpty())
        out.insert(afterHead(out), "<base href=\"" + htmlEscaped(baseUrl.toEncoded()) + "\">");
    return out;
}

QUrl PreviewServer::add(const QString& directory, const QString& fileName, TextSource text,
                        const QUrl& baseUrl) {
    // Also true after stopIfIdle has dropped the server. Port 0 lets the system choose, so a
    // server started again may have another port and earlier URLs no longer reach it.
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &PreviewServer::onConnection);
        // The loopback address only: nothing else on the network can reach the documents.
        if (!m_server->listen(QHostAddress::LocalHost, 0)) {
            // Back to null, so the next call tries to listen again; the caller sees the failure as
            // an empty URL.
            delete m_server;
            m_server = nullptr;
            return {};
        }
    }
    // Four 32-bit words from the system's generator make 16 bytes, or 32 hex digits. The loop
    // draws again if a document already has the token, since insert would replace that document.
    QByteArray token;
    do {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        token = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    } while (m_docs.contains(token));
    Document d;
    // Empty for a document without a directory and for a directory that does not exist; serveFile
    // then answers 404 for whatever is asked beside the page.
    d.directory = directory.isEmpty() ? QString() : QFileInfo(directory).canonicalFilePath();
    d.fileName = fileName.isEmpty() ? QStringLiteral("page.htm") : fileName;
    d.text = std::move(text);
    d.baseUrl = baseUrl;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    // setPath takes the name as plain text and encodes what a URL needs encoded; answer() decodes
    // the request before comparing it with fileName.
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token) + QLatin1Char('/') + d.fileName);
    m_docs.insert(token, std::move(d));
    return url;
}

// The path "/abc/page.htm" splits into "", "abc" and "page.htm", so the token is part 1.
QByteArray PreviewServer::tokenOf(const QUrl& page) {
    const QStringList parts = page.path().split(QLatin1Char('/'));
    return parts.size() > 1 ? parts[1].toLatin1() : QByteArray();
}

void PreviewServer::remove(const QUrl& page) {
    auto it = m_docs.find(tokenOf(page));
    if (it == m_docs.end()) return;
    // A copy, and the document is erased before the sockets are aborted: abort emits disconnected,
    // whose handler takes the socket out of the stream lists and would change the list under the
    // loop.
    const QList<QTcpSocket*> streams = it->streams;
    m_docs.erase(it);
    for (QTcpSocket* s : streams) s->abort();
    stopIfIdle();
}

void PreviewServer::stopIfIdle() {
    if (!m_docs.isEmpty() || !m_server) return;
    // keys() is a copy for the same reason: the disconnected handler erases entries from
    // m_connections during this loop.
    for (QTcpSocket* s : m_connections.keys()) s->abort();
    // The sockets go with the listening one, whether or not they said they were closed.
    for (const Connection& c : std::as_const(m_connections)) closeFile(c.file);
    m_connections.clear();
    m_server->close();
    m_server->deleteLater();
    // Cleared at once although the object is deleted later, so isListening() and port() report a
    // stopped server and the next add() makes a new one.
    m_server = nullptr;
}

void PreviewServer::reload(const QUrl& page) {
    auto it = m_docs.find(tokenOf(page));
    if (it == m_docs.end()) return;
    for (QTcpSocket* s : it->streams) {
        // The empty line ends the event. The data line is needed too, because a browser does not
        // deliver an event without data.
        s->write("event: reload\ndata: saved\n\n");
        s->flush();
    }
}

void PreviewServer::onConnection() {
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* s = m_server->nextPendingConnection();
        // Connected before the refusals below, so refused sockets are deleted as well.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (!s->peerAddress().isLoopback()) {
            s->abort();
            continue;
        }
        // Told, rather than kept waiting: each connection held is a descriptor and a buffer.
        if (m_connections.size() >= kMaxConnections) {
            s->write(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                "Connection: close\r\n\r\n");
            s->disconnectFromHost();
            continue;
        }
        m_connections.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
        connect(s, &QTcpSocket::bytesWritten, this, [this, s] { pump(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            const auto it = m_connections.constFind(s);
            if (it != m_connections.constEnd()) {
                // This also forgets the file's id, so an answer from the reader that arrives later
                // finds no socket in opened() or received().
                closeFile(it->file);
                m_connections.erase(it);
            }
            for (Document& d : m_docs) d.streams.removeAll(s);
        });
        // A request that never comes does not hold its connection for ever.
        QTimer::singleShot(kRequestLineMs, s, [this, s] {
            const auto it = m_connections.constFind(s);
            if (it != m_connections.constEnd() && !it->answered && !it->head.contains("\r\n"))
                s->abort();
        });
        QTimer::singleShot(kRequestMs, s, [this, s] {
            const auto it = m_connections.constFind(s);
            if (it != m_connections.constEnd() && !it->answered) s->abort();
        });
    }
}

void PreviewServer::onReadable(QTcpSocket* s) {
    auto it = m_connections.find(s);
    if (it == m_connections.end() || it->answered) {
        s->readAll();  // nothing more is expected on an answered connection
        return;
    }
    // A request may arrive in pieces, so they are gathered until the empty line that ends the
    // head.
    it->head += s->readAll();
    const qsizetype end = it->head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (it->head.size() > kMaxHead) {
            it->answered = true;
            respond(s, 431, "text/plain", "Request too large\n", false);
        }
        return;
    }
    // Must be set before respond() is called: pump skips connections that are not answered, and
    // the body would stay unsent.
    it->answered = true;
    const QByteArray head = it->head.left(end);
    it->head.clear();
    // A request line has exactly three parts, as in "GET /abc/page.htm HTTP/1.1".
    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        respond(s, 400, "text/plain", "Bad request\n", false);
        return;
    }
    int status = 0;
    if (!hostAllowed(head, &status)) {
        respond(s, status, "text/plain", "Not this server\n", false);
        return;
    }
    answer(s, parts[0], parts[1]);
}

// A browser puts the name it was told to open into Host. A page reached through another name that
// merely resolves to this machine therefore gets 421 and not a document.
bool PreviewServer::hostAllowed(const QByteArray& head, int* status) const {
    QList<QByteArray> hosts;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "host")
            hosts << lines[i].mid(colon + 1).trimmed().toLower();
    }
    // No Host line, or more than one, gives 400, since it is then unclear which server was meant.
    if (hosts.size() != 1) {
        *status = 400;
        return false;
    }
    const QByteArray port = ':' + QByteArray::number(this->port());
    if (hosts[0] == "127.0.0.1" + port || hosts[0] == "localhost" + port) return true;
    *status = 421;
    return false;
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
    // For "/abc/css/a.css" the second slash is at 4, so the token is the 3 characters "abc" and
    // the rest is "css/a.css". Without a second slash, the length -1 takes everything after the
    // first.
    const QByteArray token = path.mid(1, slash < 0 ? -1 : slash - 1);
    auto it = m_docs.find(token);
    if (it == m_docs.end()) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    const QByteArray rest = slash < 0 ? QByteArray() : path.mid(slash + 1);
    if (rest == kEvents) {
        // No Content-Length, because the stream has no end. "retry: 1000" asks the browser to
        // connect again after a second when it breaks, and the line starting with a colon is a
        // comment it ignores.
        s->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n" +
            kPrivacyHeaders + "Connection: keep-alive\r\n\r\nretry: 1000\n: ready\n\n");
        s->flush();
        it->streams.append(s);
        return;
    }
    // Decoded once, before the checks in serveFile, so that "%2e%2e" is judged as "..".
    const QByteArray decoded = QByteArray::fromPercentEncoding(rest);
    const QString relative = QString::fromUtf8(decoded);
    // The page itself comes from the text source at each request, not from the disk, so it shows
    // edits that are not saved yet.
    if (rest.isEmpty() || relative == it->fileName) {
        const QByteArray page =
            withScript(it->text ? it->text() : QByteArray(), token, it->baseUrl);
        respond(s, 200, "text/html", page, headOnly);
        return;
    }
    serveFile(s, *it, relative, headOnly);
}

void PreviewServer::serveFile(QTcpSocket* s, const Document& d, const QString& relative,
                              bool headOnly) {
    // Only plain names below the directory: no empty (absolute) or odd segments.
    if (relative.contains(QChar(0)) || relative.contains(QLatin1Char('\\')) ||
        relative.split(QLatin1Char('/')).contains(QString())) {
        respond(s, 403, "text/plain", "Forbidden\n", headOnly);
        return;
    }
    // A name such as "../a.css" has no empty segment and passes the test above; it is stopped
    // here, with the same answer as a missing file.
    if (d.directory.isEmpty() || !plainSegments(relative)) {
        respond(s, 404, "text/plain", "Not found\n", headOnly);
        return;
    }
    // Started with the first file asked for. The reader gets no parent, since moveToThread refuses
    // an object that has one; the destructor deletes both.
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("preview files"));
        m_reader = new Reader;
        m_reader->moveToThread(m_thread);
        m_thread->start();
    }
    // Each request gets a new id, so a late answer cannot be taken for one about another file. 0
    // is kept for "no file".
    const quint64 id = ++m_lastFile;
    m_connections[s].file = id;
    m_files.insert(id, s);
    Reader* reader = m_reader;
    // The directory and the name are copied into the call because the document may be removed
    // before the reader gets to it. The result is queued back, so opened() runs on this object's
    // thread.
    QMetaObject::invokeMethod(
        reader,
        [this, reader, id, directory = d.directory, relative, headOnly] {
            const Opened o = reader->open(id, directory, relative);
            QMetaObject::invokeMethod(
                this, [this, id, o, headOnly] { opened(id, o, headOnly); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PreviewServer::opened(quint64 id, const Opened& o, bool headOnly) {
    QTcpSocket* s = m_files.value(id);
    // The browser left while the file was being opened. Closing the id a second time does no harm,
    // as both tables ignore an id they do not hold.
    if (!s) {
        closeFile(id);
        return;
    }
    // Done before anything is written: bytesWritten calls pump, which would otherwise carry on
    // with this id.
    if (o.status != 200 || headOnly) {
        closeFile(id);
        m_connections[s].file = 0;
    }
    if (o.status != 200) {
        respond(s, o.status, "text/plain", o.status == 403 ? "Forbidden\n" : "Not found\n",
                headOnly);
        return;
    }
    s->write(head(200, o.type, o.size));
    if (headOnly) {
        s->disconnectFromHost();
        return;
    }
    // Set before the call of pump below, which takes 0 as the end of the file; for an empty file
    // that is right and the connection finishes at once.
    m_connections[s].fileLeft = o.size;
    // A browser that stops taking the file does not hold its connection for ever.
    auto* stalled = new QTimer(s);
    stalled->setSingleShot(true);
    connect(stalled, &QTimer::timeout, s, &QTcpSocket::abort);
    connect(s, &QTcpSocket::bytesWritten, stalled, [stalled] { stalled->start(); });
    stalled->start(kStalledMs);
    pump(s);
}

// Moves a connection on by as much as the socket will take, either from the body in memory or from
// a file. It runs again after each bytesWritten, and after received() has passed on a block, until
// finish() is called.
void PreviewServer::pump(QTcpSocket* s) {
    const auto it = m_connections.find(s);
    if (it == m_connections.end() || !it->answered) return;
    Connection& c = *it;
    // The socket is given a block only when it has sent most of the last one.
    while (c.sent < c.body.size() && s->bytesToWrite() < kBlock) {
        // A body of 300 KB goes out as 128, 128 and 44 KB, each block written once the unsent
        // bytes have dropped below kBlock.
        const qsizetype n = std::min(kBlock, c.body.size() - c.sent);
        s->write(c.body.constData() + c.sent, n);
        c.sent += n;
        if (c.sent == c.body.size()) {
            // With the body emptied and no file set, later calls for the bytes still going out
            // fall through to the return below.
            c.body = QByteArray();
            c.sent = 0;
            finish(s);
            return;
        }
    }
    // One read at a time: bytesWritten can come several times while a block is on its way, and
    // each would ask for another. An event stream has neither body nor file and stays open here.
    if (!c.file || c.reading || s->bytesToWrite() >= kBlock) return;
    if (c.fileLeft == 0) {
        finish(s);
        return;
    }
    c.reading = true;
    const quint64 id = c.file;
    // Never more than was announced, even if the file has grown since it was opened.
    const qint64 max = std::min<qint64>(kBlock, c.fileLeft);
    Reader* reader = m_reader;
    QMetaObject::invokeMethod(
        reader,
        [this, reader, id, max] {
            const QByteArray block = reader->read(id, max);
            QMetaObject::invokeMethod(
                this, [this, id, block] { received(id, block); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PreviewServer::received(quint64 id, const QByteArray& block) {
    QTcpSocket* s = m_files.value(id);
    if (!s) {
        closeFile(id);
        return;
    }
    Connection& c = m_connections[s];
    // Cleared before the call of pump below, which would return at once while a read is marked as
    // pending.
    c.reading = false;
    // Shorter than it was when its length was sent, or unreadable: the browser must not
    // take what it got for the whole file.
    if (block.isEmpty()) {
        s->abort();
        return;
    }
    s->write(block);
    // A file of 200 KB leaves 72 KB after the first block and 0 after the second, and then pump
    // finishes the connection.
    c.fileLeft -= block.size();
    pump(s);
}

void PreviewServer::finish(QTcpSocket* s) {
    const auto it = m_connections.find(s);
    if (it != m_connections.end()) {
        closeFile(it->file);
        it->file = 0;
    }
    // Unlike abort(), this sends what is still in the socket's buffer before closing.
    s->disconnectFromHost();
}

// The id is forgotten here first, so late answers are dropped. The close itself is queued behind
// any open or read already asked for, so it cannot overtake them.
void PreviewServer::closeFile(quint64 id) {
    if (!id) return;
    m_files.remove(id);
    if (m_reader)
        QMetaObject::invokeMethod(
            m_reader, [reader = m_reader, id] { reader->close(id); }, Qt::QueuedConnection);
}

// Answers from memory and then closes the connection. A HEAD request gets the length of the body
// it would have had, but not the body.
void PreviewServer::respond(QTcpSocket* s, int status, const QByteArray& type,
                            const QByteArray& body, bool headOnly) {
    s->write(head(status, type, body.size()));
    auto it = m_connections.find(s);
    if (headOnly || it == m_connections.end()) {
        if (!headOnly) s->write(body);
        s->disconnectFromHost();
        return;
    }
    // Sent in blocks, so that a large page is not copied once more into the socket.
    it->body = body;
    it->sent = 0;
    // An empty body needs finish() here, because pump would find neither body nor file and leave
    // the connection open.
    if (body.isEmpty())
        finish(s);
    else
        pump(s);
}

BrowserPreview::BrowserPreview(QObject* parent) : QObject(parent) {}

// Opens the document's page in the browser, registering it first if it has none or if its path or
// base URL has changed. An unchanged document keeps its address.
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
        // A document without a path is registered with no directory and no name, so add() calls it
        // "page.htm" and serves no files beside it. The box is held by pointer and read at each
        // request, so it must outlive the page.
        const QFileInfo info(filePath);
        const QUrl page = m_server.add(
            filePath.isEmpty() ? QString() : info.absolutePath(),
            filePath.isEmpty() ? QString() : info.fileName(), [box] { return box->bytes(); },
            baseUrl);
        if (!old.isEmpty()) m_server.remove(old);
        if (page.isEmpty()) return false;
        // The page may be registered anew for the same document, so m_pages cannot tell whether
        // the connections below exist already; made twice, they would reload twice.
        const bool first = !m_watched.contains(document);
        it = m_pages.insert(document, {page, filePath, baseUrl});
        if (first) {
            m_watched.insert(document);
            // The document is nearly gone by now, so its pointer serves only as a key.
            connect(document, &QObject::destroyed, this, [this, document] {
                m_watched.remove(document);
                if (m_pages.contains(document)) m_server.remove(m_pages.take(document).page);
            });
            auto* typing = new QTimer(document);
            typing->setSingleShot(true);
            connect(typing, &QTimer::timeout, this, [this, document] { saved(document); });
            // Each change starts the timer afresh, so the page reloads once typing has paused. The
            // delay is read every time, and 0 turns this off without disconnecting.
            connect(box, &EditBox::userChanged, typing, [this, typing] {
                if (m_typingDelay > 0) typing->start(m_typingDelay);
            });
        }
    }
    return previewOpener()(it->page);
}

// Also called by the typing timer, when nothing was saved; the reload still shows the change
// because the page is served from the box. Without a page it does nothing.
void BrowserPreview::saved(QObject* document) {
    const auto it = m_pages.constFind(document);
    if (it != m_pages.constEnd()) m_server.reload(it->page);
}

QAction* makeTypingReloadAction(BrowserPreview* preview, bool checked) {
    auto* a = new QAction(
        QCoreApplication::translate("BrowserPreview", "Reload Preview After T&yping"), preview);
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
