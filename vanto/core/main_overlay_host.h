#pragma once

#include <functional>

#include "overlays/overlay_host.h"

class Documents;

// What overlays reach through the main window: its network operations, the mail relay and the
// active document. The network pieces are handed in by the window once they exist.
class MainOverlayHost : public OverlayHost {
public:
    explicit MainOverlayHost(Documents& docs) : m_docs(docs) {}

    using RemoteOp = std::function<QByteArray(const QByteArray&, const QByteArray&,
                                              const QByteArray&, const QByteArray&,
                                              const QByteArray&)>;
    RemoteOp fetchRemote;
    RemoteOp storeRemote;
    std::function<QByteArray(const QByteArray&)> fetchUrl;
    std::function<int(const QByteArray&, const QByteArray&, const QByteArray&)> mail;
    // Where the name of the directive being processed is shown (the overlay editor's title).
    std::function<void(const QString&)> showProgress;

    QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override;
    QByteArray storeRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override;
    QByteArray fetchUrlText(const QByteArray& url) override;
    int sendMail(const QByteArray& to, const QByteArray& subject, const QByteArray& body) override;
    QByteArray activeDocumentText() override;
    void progress(const QString& text) override;

private:
    Documents& m_docs;
};
