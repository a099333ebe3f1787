/*
 * Fetches a page over the network and shows it as rich text. fetch drops a running request, starts
 * the new one and announces it; the request then ends in finished, in cancel or at the size limit,
 * and each of these emits retrievalEnded or cancelled. m_reply is the one live request and is null
 * when none runs.
 */
#include "web_preview.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

WebPreview::WebPreview(QWidget* parent)
    : QTextBrowser(parent), m_net(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("preview"));
    setOpenLinks(false);
    // Links inside the preview are fetched like the page itself.
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { fetch(m_url.resolved(link)); });
}

bool WebPreview::dropReply() {
    if (!m_reply) return false;
    // The member is cleared and the signals are cut before abort, because abort emits finished at
    // once and would lead into the handler with no reply. deleteLater is needed since this can run
    // inside one of the reply's own signals.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    return true;
}

void WebPreview::fetch(const QUrl& url) {
    dropReply();
    m_url = url;
    m_received = 0;
    // -1 stands for an unknown size; downloadProgress below maps totals of zero or less to it.
    m_total = -1;
    emit retrievalStarted();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvane Vantrel 1.0"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // A server that stops sending must not leave the preview waiting for ever.
    request.setTransferTimeout(m_stallMs);
    m_reply = m_net->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        m_received = received;
        m_total = total > 0 ? total : -1;
        if (!m_reply || received <= m_maxBytes) return;
        dropReply();
        emit retrievalEnded();
        emit failed(
            tr("The page is larger than %1 MB, the most one retrieval may hold; the retrieval "
               "was stopped.")
                .arg(m_maxBytes / (1 << 20)));
    });
    connect(m_reply, &QNetworkReply::finished, this, &WebPreview::finished);
}

void WebPreview::cancel() {
    if (dropReply()) emit cancelled();
}

void WebPreview::finished() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit retrievalEnded();
        emit failed(reply->errorString());
        return;
    }
    const QByteArray body = reply->readAll();
    emit progressText(QStringLiteral("Parsing..."));
    QApplication::processEvents();
    // Pages are 8-bit text; UTF-8 when valid, otherwise Latin-1.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString html = utf8(body);
    if (utf8.hasError()) html = QString::fromLatin1(body);
    emit progressText(QStringLiteral("Creating Layout..."));
    QApplication::processEvents();
    // After a redirect this is the address that answered, so relative links and images resolve
    // against it and not against the one asked for.
    m_url = reply->url();
    document()->setBaseUrl(m_url);
    setHtml(html);
    emit retrievalEnded();
}
