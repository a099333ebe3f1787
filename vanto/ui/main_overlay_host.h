#pragma once

#include <QHash>
#include <QPair>
#include <functional>

#include "overlay_host.h"

class Documents;
struct RemoteDriveTable;

// The directives' questions and messages through the prompts seam (the pick list as the listform
// dialog), with the busy pointer while directives run and the normal one while a question waits.
class PromptingOverlayHost : public OverlayHost {
  public:
    void message(const QString& text, const QString& title, Notice notice) override;
    bool askYesNo(const QString& question) override;
    QString ask(const QString& prompt, const QString& title) override;
    int pick(const QString& title, const QStringList& labels) override;
    void busy(bool on) override;
};

// What overlays reach through the main window: its network operations, the mail relay and the
// active document. The network pieces are handed in by the window once they exist.
class MainOverlayHost : public PromptingOverlayHost {
  public:
    explicit MainOverlayHost(Documents& docs) : m_docs(docs) {}

    using RemoteOp =
        std::function<QByteArray(const QByteArray&, const QByteArray&, const QByteArray&,
                                 const QByteArray&, const QByteArray&)>;
    RemoteOp fetchRemote;
    RemoteOp storeRemote;
    std::function<QByteArray(const QByteArray&)> fetchUrl;
    std::function<int(const QByteArray&, const QByteArray&, const QByteArray&)> mail;
    // Where the name of the directive being processed is shown (the overlay editor's title).
    std::function<void(const QString&)> showProgress;
    // The mapped drives: a directive with an empty password group logs on with the password
    // stored for its host and user.
    const RemoteDriveTable* drives = nullptr;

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
    // The password a directive logs on with: its own, the stored one, or the one typed for
    // that host and user earlier in this run (asked once; kept in memory only).
    QByteArray passwordFor(const QByteArray& password, const QByteArray& host,
                           const QByteArray& user);

    Documents& m_docs;
    QHash<QPair<QByteArray, QByteArray>, QByteArray> m_typed;
};
