/*
 * Places windows in the middle of the primary screen, and holds two small helpers for the busy
 * pointer and for shortcut clashes. Both centring functions take their size from shownSize(),
 * which settles the layout of a hidden window first. keepCentred() adds an event filter, owned by
 * the window, that centres again on later events.
 */
#include "window_util.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {
// The size w will be shown with: before its first show a window still has the toolkit's
// default size, so its layout decides.
QSize shownSize(QWidget* w) {
    if (!w->isVisible()) {
        if (QLayout* l = w->layout()) l->activate();
        // A size set explicitly stays; only a window never resized is fitted to its contents.
        if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    }
    // move() places the frame, so a shown window is centred by its frame.
    return w->frameGeometry().size();
}

class CentreOnShow : public QObject {
  public:
    explicit CentreOnShow(QWidget* w) : QObject(w), m_w(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_w &&
            (e->type() == QEvent::Show || (e->type() == QEvent::Resize && m_w->isVisible())))
            centreOnScreen(m_w);
        return false;
    }

  private:
    QWidget* m_w;
};
}  // namespace

void centreOnScreen(QWidget* w) {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    const QSize size = shownSize(w);
    // With a free area of 1920 x 1040 at (0, 0), a 400 x 300 window goes to (760, 370).
    w->move(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2);
}

void centreMidpointOnScreen(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = shownSize(w);
        // For a width of 1921 and a window of 400 the centres are 960 and 199, giving 761 where
        // centreOnScreen() gives 760.
        w->move(s->availableGeometry().center() - QRect(QPoint(), size).center());
    }
}

void keepCentred(QWidget* w) {
    w->installEventFilter(new CentreOnShow(w));
    centreOnScreen(w);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

void dropSystemMenuKey(QMdiSubWindow* sub, const QKeySequence& key) {
    QMenu* menu = sub->systemMenu();
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        if (keys.removeAll(key) > 0) a->setShortcuts(keys);
    }
}
