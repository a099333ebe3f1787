/*
 * Uses the button's text as the base name of two bitmaps and lets painting choose between them by
 * the pressed state; both pixmaps stay null until LoadBitmaps has run.
 */
#include "bitmap_button.h"

#include <QPainter>

#include "artwork.h"

CBitmapButton::CBitmapButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setAccessibleName(caption);
}

bool CBitmapButton::LoadBitmaps() {
    m_up = QPixmap::fromImage(LoadBitmap(text() + QLatin1Char('U')));
    m_down = QPixmap::fromImage(LoadBitmap(text() + QLatin1Char('D')));
    if (!m_up.isNull()) setFixedSize(m_up.size());
    updateGeometry();
    update();
    return !m_up.isNull();
}

QSize CBitmapButton::sizeHint() const { return m_up.isNull() ? QSize(16, 16) : m_up.size(); }

void CBitmapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& shown = isDown() && !m_down.isNull() ? m_down : m_up;
    if (!shown.isNull()) p.drawPixmap(0, 0, shown);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // drawRect's outline ends one pixel beyond the rectangle's width, hence -3: on a 26 by 23
        // button two pixels stay free on each side.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
