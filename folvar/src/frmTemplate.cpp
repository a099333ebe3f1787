#include "frmTemplate.h"

#include <edit_box.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>

#include "display_formats.h"
#include "window_util.h"

frmTemplate::frmTemplate(QMenu* popupMenu, ClosingCheck closing)
    : m_popupMenu(popupMenu), m_closing(std::move(closing)) {
    setObjectName(QStringLiteral("frmTemplate"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtInput = new EditBox(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setAccessibleName(tr("Document text"));
    txtInput->setStyleMemoryLimit(kFormatsStyleLimit);
    // Long lines wrap at the right margin, as in the rich text box the documents were written in.
    txtInput->setWrapMode(QsciScintilla::WrapWord);
    // The right button is the popup Edit menu's, shown on a drag (below).
    txtInput->setContextMenuPolicy(Qt::NoContextMenu);
    m_formats = new DisplayFormats(txtInput);
    setWidget(txtInput);
    txtInput->viewport()->installEventFilter(this);
    connect(txtInput, &EditBox::userChanged, this, [this] { Tag = QStringLiteral("True"); });
    updateRightMargin();
    // The window menu's Close key Ctrl+W would clash with File > Close, and a clash makes the
    // key do nothing; File > Close closes this window anyway. Ctrl+F4 stays.
    dropSystemMenuKey(this, QKeySequence(Qt::CTRL | Qt::Key_W));
}

void frmTemplate::setCaption(const QString& path) {
    m_caption = path;
    setWindowTitle(path);
    // Which document the text is, as the caption says.
    txtInput->setAccessibleDescription(path);
}

void frmTemplate::setDocumentBytes(const QByteArray& text) {
    replaceText(text.size(), [&] { txtInput->setBytes(text); });
}

void frmTemplate::setLoadedDocument(EditBox::LoadedText&& text) {
    replaceText(text.size(), [&] { txtInput->setLoaded(std::move(text)); });
}

void frmTemplate::setWordWrap(bool on) {
    m_wordWrap = on;
    txtInput->setWrapMode(shownWrap());
}

QsciScintilla::WrapMode frmTemplate::shownWrap() const {
    return m_wordWrap && m_textSize <= kWrapLimit ? QsciScintilla::WrapWord
                                                  : QsciScintilla::WrapNone;
}

void frmTemplate::replaceText(qint64 size, const std::function<void()>& set) {
    // The wrapping is set before the new text comes: switched on afterwards, it would have a
    // long line laid out a second time. A large text on its way out is not wrapped first.
    const bool shownMayWrap = m_textSize <= kWrapLimit;
    m_textSize = size;
    if (shownMayWrap || shownWrap() == QsciScintilla::WrapNone) txtInput->setWrapMode(shownWrap());
    m_formats->setLoading(true);
    set();
    m_formats->setLoading(false);
    if (txtInput->wrapMode() != shownWrap()) txtInput->setWrapMode(shownWrap());
}

int frmTemplate::stateCode() const {
    if (isMinimized()) return 1;
    if (isMaximized()) return 2;
    return 0;
}

void frmTemplate::closeEvent(QCloseEvent* event) {
    if (!m_closed && m_closing && !m_closing(this)) {
        event->ignore();
        return;
    }
    m_closed = true;  // counted out once, whatever else closes it later
    QMdiSubWindow::closeEvent(event);
}

void frmTemplate::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    updateRightMargin();
}

void frmTemplate::updateRightMargin() {
    // Lines wrap 400 twips short of the box's width.
    const int px = (400 * txtInput->logicalDpiX() + 720) / 1440;
    txtInput->SendScintilla(QsciScintillaBase::SCI_SETMARGINRIGHT, 0UL, static_cast<long>(px));
}

bool frmTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtInput->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                m_rightDragShown = false;
                break;
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(event);
                if ((me->buttons() & Qt::RightButton) && !m_rightDragShown && !m_closed &&
                    m_popupMenu) {
                    m_rightDragShown = true;
                    m_popupMenu->popup(me->globalPosition().toPoint());
                }
                break;
            }
            case QEvent::MouseButtonRelease:
                // The changed flag of old: any click in the text counts as a change.
                Tag = QStringLiteral("True");
                break;
            default:
                break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
