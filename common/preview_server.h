#pragma once

#include <QAction>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QThread;

// A small HTTP server for previewing documents in any browser. It listens on 127.0.0.1 only,
// on a free port, while at least one document is served, and answers only requests addressed
// to that port by name (127.0.0.1 or localhost), so a page of another site cannot reach it
// through a name that resolves to the loopback. Each document lives under a random path of its
// own (its token): the page itself comes from a callback (so unsaved text is what is shown)
// with a short script added that reloads the page when told; the files beside the document
// come from its directory and nothing outside it (no "..", no symbolic link out, no listing)
// and nothing hidden (no name starting with a dot, which keeps out .git, .ssh and the like).
// The file on disk never gets the script.
//
// Files are read in blocks on a thread of the server's own and sent as the browser takes
// them: the window's thread never waits for the disk, and a connection holds at most a few
// blocks however large the file. At most kMaxConnections are held; a connection whose
// request line has not come within kRequestLineMs is dropped.
class PreviewServer : public QObject {
    Q_OBJECT
  public:
    using TextSource = std::function<QByteArray()>;

    explicit PreviewServer(QObject* parent = nullptr);
    ~PreviewServer() override;

    // Serves a document: its page under its file name, and the files of directory (none when
    // empty). baseUrl, when given, is where the page's relative links point instead (a page
    // from the web). Returns the page's address, or an empty one when no port could be had.
    QUrl add(const QString& directory, const QString& fileName, TextSource text,
             const QUrl& baseUrl = {});
    // Stops serving the document of that address; the server stops with the last one.
    void remove(const QUrl& page);
    // Makes every browser showing the page load it again.
    void reload(const QUrl& page);

    bool isListening() const;
    quint16 port() const;
    int documentCount() const { return int(m_docs.size()); }
    int connectionCount() const { return int(m_connections.size()); }

    static constexpr int kMaxConnections = 64;
    static constexpr int kRequestLineMs = 5000;

    // The script added to a served page, for the page of that token.
    static QByteArray reloadScript(const QByteArray& token);
    // The page with the script (and base) added before its closing body tag, or at its end.
    static QByteArray withScript(const QByteArray& page, const QByteArray& token,
                                 const QUrl& baseUrl);

  private:
    struct Document {
        QString directory;  // canonical, or empty
        QString fileName;
        TextSource text;
        QUrl baseUrl;
        QList<QTcpSocket*> streams;
    };
    // One connection: its request until it is answered, then what is left to send, from
    // memory or from the reader's file of that number.
    struct Connection {
        QByteArray head;
        bool answered = false;
        QByteArray body;
        qsizetype sent = 0;
        quint64 file = 0;
        qint64 fileLeft = 0;
        bool reading = false;
    };
    class Reader;
    struct Opened;

    void onConnection();
    void onReadable(QTcpSocket* s);
    void answer(QTcpSocket* s, const QByteArray& method, const QByteArray& target);
    void respond(QTcpSocket* s, int status, const QByteArray& type, const QByteArray& body,
                 bool headOnly);
    void serveFile(QTcpSocket* s, const Document& d, const QString& relative, bool headOnly);
    void opened(quint64 id, const Opened& o, bool headOnly);
    void received(quint64 id, const QByteArray& block);
    void pump(QTcpSocket* s);
    void finish(QTcpSocket* s);
    void closeFile(quint64 id);
    bool hostAllowed(const QByteArray& head, int* status) const;
    static QByteArray tokenOf(const QUrl& page);
    void stopIfIdle();

    QTcpServer* m_server = nullptr;
    QHash<QByteArray, Document> m_docs;
    QHash<QTcpSocket*, Connection> m_connections;
    QHash<quint64, QTcpSocket*> m_files;
    quint64 m_lastFile = 0;
    QThread* m_thread = nullptr;
    Reader* m_reader = nullptr;
};

// Opens addresses in the desktop's browser; tests put their own in its place.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener& previewOpener();

class EditBox;

// The "Preview in Browser" command of a program: serves a document while it lives, from the
// text of its edit box, opens it in the browser, and reloads it there after each save.
class BrowserPreview : public QObject {
    Q_OBJECT
  public:
    explicit BrowserPreview(QObject* parent = nullptr);

    // filePath is the document's local file (its directory serves the files beside it), or
    // empty for a document without one; baseUrl is where a web document came from. The same
    // document keeps its address until it lives elsewhere. False when the page could not be
    // served or no browser opened it.
    bool preview(QObject* document, EditBox* box, const QString& filePath,
                 const QUrl& baseUrl = {});
    // After a save of the document.
    void saved(QObject* document);
    // Reloads also this long after typing stops (0: only after saves).
    void setReloadAfterTyping(int ms) { m_typingDelay = ms; }
    static constexpr int kTypingPause = 1000;

    QUrl addressOf(QObject* document) const { return m_pages.value(document).page; }
    PreviewServer& server() { return m_server; }

  private:
    PreviewServer m_server;
    struct Served {
        QUrl page;
        QString filePath;
        QUrl baseUrl;
    };
    QHash<QObject*, Served> m_pages;
    QSet<QObject*> m_watched;
    int m_typingDelay = 0;
};

// The checked menu entry "Reload Preview After T&yping" (object name menuPreviewTyping): on, the
// preview also reloads a moment after typing stops.
QAction* makeTypingReloadAction(BrowserPreview* preview, bool checked);
