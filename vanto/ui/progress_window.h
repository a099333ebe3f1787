#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "transfer_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class Transfers;
class WebPreview;

// The window a transfer shows once it has run for a while: what runs, the bytes moved, a bar
// when the size is known, and Cancel. One window serves every transfer; a transfer that begins
// while another is shown takes the window until it ends.
class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    // How long a transfer runs before the window shows, and how often it reads the progress.
    static constexpr int ShowDelay = 500;
    static constexpr int UpdateInterval = 250;

    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // A transfer began. progress is read while the window shows; cancel runs on Cancel. The
    // result names the transfer for end().
    int begin(const QString& what, std::function<TransferProgress()> progress,
              std::function<void()> cancel);
    void end(int token);

    // Shows every operation of transfers, and every retrieval of preview.
    void follow(Transfers& transfers);
    void follow(WebPreview* preview);

    // "12,345 bytes" or "12,345 of 98,765 bytes".
    static QString bytesText(qint64 done, qint64 total);

    QLabel* what;
    QLabel* bytes;
    QProgressBar* bar;
    QPushButton* cancelButton;

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Entry {
        int token;
        QString what;
        std::function<TransferProgress()> progress;
        std::function<void()> cancel;
        QPointer<QWidget> modal;  // the modal window when it began
        bool cancelled = false;
    };
    void appear();
    void refresh();
    void cancelTop();

    QList<Entry> m_entries;
    int m_nextToken = 1;
    QTimer m_delay;
    QTimer m_update;
};
