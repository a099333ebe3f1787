#pragma once

#include <QHash>
#include <QPair>
#include <memory>

#include "overlay_host.h"

class Documents;
class Transfers;
struct RemoteDriveTable;

// The directives' questions and messages through the prompts seam (the pick list as the
// PickListDialog dialog), with the busy pointer while directives run and the normal one while a
// question waits.
class PromptingOverlayHost : public OverlayHost {
  public:
    void message(const QString& text, const QString& title, Notice notice) override;
    bool askYesNo(const QString& question) override;
    QString ask(const QString& prompt, const QString& title) override;
    int pick(const QString& title, const QStringList& labels) override;
    void busy(bool on) override;
};

// The run's transfer operations as the directives' network. An upload's or a mail's failure
// carries the description (and for a mail the number) the transfers gave.
class TransfersNetwork : public OverlayNetwork {
  public:
    explicit TransfersNetwork(Transfers& transfers) : m_transfers(transfers) {}
    QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override;
    Result<void> storeRemoteText(const QByteArray& user, const QByteArray& password,
                                 const QByteArray& host, const QByteArray& dir,
                                 const QByteArray& file) override;
    QByteArray fetchUrlText(const QByteArray& url) override;
    Result<void> sendMail(const QByteArray& to, const QByteArray& subject,
                          const QByteArray& body) override;

  private:
    Transfers& m_transfers;
};

// Where the name of the directive being processed is shown.
class ProgressView {
  public:
    virtual ~ProgressView() = default;
    virtual void showProgress(const QString& text) = 0;
};

// The program's host of the directives: the prompts, the active document of docs, the network
// (the run's transfers, or the network given), and the mapped drives, whose stored password a
// directive with an empty password group logs on with.
class MainOverlayHost : public PromptingOverlayHost {
  public:
    MainOverlayHost(Documents& docs, const RemoteDriveTable& drives, Transfers& transfers);
    MainOverlayHost(Documents& docs, const RemoteDriveTable& drives, OverlayNetwork& network);
    ~MainOverlayHost() override;

    // While it lives, the directives being processed are named in view (the overlay editor's
    // title); afterwards where they were named before.
    class ShowingProgress {
      public:
        ShowingProgress(MainOverlayHost& host, ProgressView& view);
        ~ShowingProgress();
        ShowingProgress(const ShowingProgress&) = delete;
        ShowingProgress& operator=(const ShowingProgress&) = delete;

      private:
        MainOverlayHost& m_host;
        ProgressView* m_previous;
    };

    QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override;
    Result<void> storeRemoteText(const QByteArray& user, const QByteArray& password,
                                 const QByteArray& host, const QByteArray& dir,
                                 const QByteArray& file) override;
    QByteArray fetchUrlText(const QByteArray& url) override;
    Result<void> sendMail(const QByteArray& to, const QByteArray& subject,
                          const QByteArray& body) override;
    QByteArray activeDocumentText() override;
    void progress(const QString& text) override;

  private:
    // The password a directive logs on with: its own, the stored one, or the one typed for
    // that host and user earlier in this run (asked once; kept in memory only).
    QByteArray passwordFor(const QByteArray& password, const QByteArray& host,
                           const QByteArray& user);

    Documents& m_docs;
    const RemoteDriveTable& m_drives;
    std::unique_ptr<OverlayNetwork> m_transfersNetwork;  // when built over the transfers
    OverlayNetwork& m_network;
    ProgressView* m_progressView = nullptr;
    QHash<QPair<QByteArray, QByteArray>, QByteArray> m_typed;
};
