/*
 * Keeps a list of running transfers and shows the newest one with its progress and a Cancel
 * button. begin adds an entry and starts m_delay, appear shows the window when that timer fires,
 * and from then on m_update calls refresh, which reads the progress through the entry's callback.
 * end removes an entry by its token; the window then shows the last entry left, or hides when
 * there is none. The two follow overloads tie these calls to the signals of a transfer source.
 */
#include "progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfers.h"
#include "web_preview.h"
#include "window_util.h"

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("progressform"));
    setWindowTitle(tr("Transfer in Progress"));
    // Shown over whatever dialog started the transfer, which must not take input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    what = new QLabel(this);
    what->setObjectName(QStringLiteral("what"));
    what->setMinimumWidth(320);
    what->setTextFormat(Qt::PlainText);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setTextVisible(true);
    bytes = new QLabel(this);
    bytes->setObjectName(QStringLiteral("bytes"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(what);
    layout->addWidget(bar);
    layout->addWidget(bytes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // The window takes its size from the layout, so it grows and shrinks as refresh shows and
    // hides the bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    bar->hide();
    keepCentred(this);

    m_delay.setSingleShot(true);
    m_delay.setInterval(ShowDelay);
    connect(&m_delay, &QTimer::timeout, this, &ProgressWindow::appear);
    m_update.setInterval(UpdateInterval);
    connect(&m_update, &QTimer::timeout, this, &ProgressWindow::refresh);
    connect(cancelButton, &QPushButton::clicked, this, &ProgressWindow::cancelTop);
}

ProgressWindow::~ProgressWindow() = default;

QString ProgressWindow::bytesText(qint64 done, qint64 total) {
    const QLocale locale;
    if (total < 0) return tr("%1 bytes").arg(locale.toString(done));
    return tr("%1 of %2 bytes").arg(locale.toString(done), locale.toString(total));
}

int ProgressWindow::begin(const QString& text, std::function<TransferProgress()> progress,
                          std::function<void()> cancel) {
    const int token = m_nextToken++;
    m_entries.append(Entry{token, text, std::move(progress), std::move(cancel),
                           QApplication::activeModalWidget()});
    // A running delay is not started again, so overlapping transfers cannot keep pushing the
    // window back.
    if (isVisible())
        refresh();
    else if (!m_delay.isActive())
        m_delay.start();
    return token;
}

void ProgressWindow::end(int token) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // The token finds the entry wherever it stands, so transfers need not end in reverse
        // order.
        if (m_entries[i].token != token) continue;
        m_entries.removeAt(i);
        break;
    }
    if (!m_entries.isEmpty()) {
        if (isVisible()) refresh();
        return;
    }
    m_delay.stop();
    m_update.stop();
    hide();
}

void ProgressWindow::appear() {
    if (m_entries.isEmpty()) return;
    // A question the transfer asks meanwhile is answered first: shown over it, this window
    // would take its input.
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window that was already open when the transfer began is no obstacle; one opened
    // since makes this window wait and try again.
    if (modal && modal != this && modal != m_entries.last().modal) {
        m_delay.start(UpdateInterval);
        return;
    }
    refresh();
    show();
    raise();
    m_update.start();
}

void ProgressWindow::refresh() {
    if (m_entries.isEmpty()) return;
    const Entry& top = m_entries.last();
    what->setText(top.what);
    cancelButton->setEnabled(!top.cancelled);
    const TransferProgress p = top.progress ? top.progress() : TransferProgress{};
    if (top.cancelled) {
        bytes->setText(tr("Cancelling..."));
    } else {
        bytes->setText(bytesText(p.done, p.total));
    }
    if (p.total > 0) {
        // The bar counts in KB so that sizes beyond an int still fit.
        const bool large = p.total > (qint64(1) << 30);
        // For 3 GiB, 3221225472 >> 10 gives a maximum of 3145728. The value is shifted the same
        // way, and min keeps it in range if more bytes arrive than were announced.
        const int max = int(large ? p.total >> 10 : p.total);
        const int value = int(std::min(p.done, p.total) >> (large ? 10 : 0));
        bar->setRange(0, max);
        bar->setValue(value);
        bar->show();
    } else {
        bar->hide();
    }
}

void ProgressWindow::cancelTop() {
    if (m_entries.isEmpty()) return;
    Entry& top = m_entries.last();
    // The cancel function runs at most once per entry, however often the button, Esc or a close
    // request leads here.
    if (top.cancelled) return;
    top.cancelled = true;
    refresh();
    // The cancel may end the transfer, and with it this entry, before it returns.
    auto cancel = top.cancel;
    if (cancel) cancel();
}

void ProgressWindow::reject() { cancelTop(); }

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // The window stays until end hides it, because the transfer may need time to stop.
    event->ignore();
    cancelTop();
}

void ProgressWindow::follow(Transfers& transfers) {
    // Both lambdas share this token, so the end signal removes the entry that the start signal
    // added. The entry's callbacks refer to transfers, which therefore has to outlive the entry.
    auto token = std::make_shared<int>(0);
    connect(&transfers, &Transfers::operationStarted, this,
            [this, &transfers, token](const QString& text) {
                *token = begin(
                    text, [&transfers] { return transfers.progress(); },
                    [&transfers] { transfers.cancel(); });
            });
    connect(&transfers, &Transfers::operationEnded, this, [this, token] {
        end(*token);
        *token = 0;
    });
}

void ProgressWindow::follow(WebPreview* preview) {
    auto token = std::make_shared<int>(0);
    auto finish = [this, token] {
        // Tokens count from 1, so 0 means no entry. This lets finish run more than once for one
        // retrieval, for instance on cancelled and then on retrievalEnded.
        if (*token) end(*token);
        *token = 0;
    };
    connect(preview, &WebPreview::retrievalStarted, this, [this, preview, token, finish] {
        finish();
        *token = begin(
            tr("Getting ") + preview->address().toDisplayString(),
            [preview] { return preview->progress(); }, [preview] { preview->cancel(); });
    });
    connect(preview, &WebPreview::retrievalEnded, this, finish);
    connect(preview, &WebPreview::cancelled, this, finish);
    // The entry's callbacks hold the bare preview pointer, so the entry must go when the preview
    // does, or refresh would go on using it.
    connect(preview, &WebPreview::destroyed, this, finish);
}
