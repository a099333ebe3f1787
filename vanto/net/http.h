#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "component_error.h"
#include "transfer_progress.h"

class NetWorker;

// The HTTP component: get() retrieves a URL and returns when the retrieval has ended; the body
// arrives in Transfer events. A status of 400 or more throws 20152.
class HTTP : public QObject {
    Q_OBJECT
  public:
    explicit HTTP(QObject* parent = nullptr);
    ~HTTP() override;

    // Retrieves the http:// or https:// address with a GET.
    void get(const QString& url);

    QString UserAgent() const { return m_userAgent; }
    void setUserAgent(const QString& agent) { m_userAgent = agent; }
    // "HTTP/1.0" or "HTTP/1.1".
    QString HTTPVersion() const { return m_httpVersion; }
    void setHTTPVersion(const QString& version) { m_httpVersion = version; }

    // A connection or retrieval that makes no progress for this long ends with an error.
    int StallTimeout() const { return m_stallMs; }
    void setStallTimeout(int ms) { m_stallMs = ms; }
    // The most body bytes one retrieval may hold; a larger body ends it with TooLarge, so a
    // server that never stops sending cannot exhaust memory. As large as an overlay's text.
    qint64 MaxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    static constexpr qint64 DefaultMaxBytes = qint64(256) << 20;
    // Redirections followed before giving up.
    static constexpr int MaxRedirects = 10;

    bool busy() const;

    // True ends the running action at once (it throws the cancel error) and every exchange with
    // the server after it, until set false; a log off still closes the session.
    bool Cancelled() const;
    void setCancelled(bool on);
    // What the running action has moved, for a progress display.
    TransferProgress Progress() const;

  signals:
    void Connected();
    void StartTransfer();
    // bytes: the body received so far; text: the part that just arrived.
    void Transfer(qint64 bytes, const QByteArray& text);
    void EndTransfer();

  private:
    QString m_userAgent = QStringLiteral("Orvane Vantrel 1.0");
    QString m_httpVersion = QStringLiteral("HTTP/1.0");
    int m_stallMs = 300000;
    qint64 m_maxBytes = DefaultMaxBytes;
    std::unique_ptr<NetWorker> m_worker;
};
