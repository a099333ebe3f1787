#pragma once

#include <QTextBrowser>
#include <QUrl>

#include "transfer_progress.h"

class QNetworkAccessManager;
class QNetworkReply;

// The web preview of a document window: fetches an address itself and shows the page,
// telling its progress as the status texts of the window.
class WebPreview : public QTextBrowser {
    Q_OBJECT
  public:
    explicit WebPreview(QWidget* parent = nullptr);
    void fetch(const QUrl& url);
    bool busy() const { return m_reply != nullptr; }
    // The page shown, or the one being retrieved.
    QUrl address() const { return m_url; }
    // What the running retrieval has received.
    TransferProgress progress() const { return {m_received, m_total}; }
    // Ends the running retrieval; the preview then shows what it showed before.
    void cancel();
    // No data for this long ends a retrieval with an error.
    void setStallTimeout(int ms) { m_stallMs = ms; }
    // A page larger than this ends the retrieval with an error instead of filling memory.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

  signals:
    void retrievalStarted();
    void progressText(const QString& text);
    void retrievalEnded();
    void failed(const QString& errorText);
    // The user ended the retrieval.
    void cancelled();

  private:
    void finished();
    // Ends the running retrieval without a word; false when none ran.
    bool dropReply();

    QNetworkAccessManager* m_net;
    QNetworkReply* m_reply = nullptr;
    QUrl m_url;  // the page shown, against which its links resolve
    qint64 m_received = 0;
    qint64 m_total = -1;
    int m_stallMs = 300000;
    qint64 m_maxBytes = qint64(256) << 20;
};
