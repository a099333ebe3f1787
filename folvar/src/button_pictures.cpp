/*
 * Paints the button pictures in code instead of loading images. The background and frame for the
 * up or pressed state come first, then the drawing chosen by name, with two helpers shared by the
 * pictures that show sheets of paper. The helpers draw with the painter's current pen.
 */
#include "button_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSize = 24;

// A sheet with its top right corner folded over 5 units, so r must be larger than that both ways.
// The brush is left white for whatever is drawn next.
void page(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
    p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

// Draws at most n lines, 3 apart, stopping 2 short of the bottom. For the sheet in Paste (top 9,
// bottom 21) they fall at 13, 16 and 19, the last just on the limit.
void lines(QPainter& p, QRectF r, int n) {
    for (int i = 0; i < n; ++i) {
        const double y = r.top() + 4 + i * 3;
        if (y > r.bottom() - 2) break;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}
}  // namespace

// The name is matched with its case; an unknown one gives an empty button with just its frame.
QPixmap drawButtonPicture(const QString& kind, bool down) {
    QPixmap pm(kSize, kSize);
    pm.fill(down ? QColor(0xa0, 0xa0, 0xa0) : QColor(0xd4, 0xd0, 0xc8));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A raised frame when up, a sunken one and a shifted picture when pressed.
    p.setPen(down ? Qt::darkGray : Qt::white);
    p.drawLine(0, 0, kSize - 1, 0);
    p.drawLine(0, 0, 0, kSize - 1);
    p.setPen(down ? Qt::white : Qt::darkGray);
    p.drawLine(kSize - 1, 0, kSize - 1, kSize - 1);
    p.drawLine(0, kSize - 1, kSize - 1, kSize - 1);
    // Shifting only after the frame is drawn keeps the frame on the edge of the pixmap.
    if (down) p.translate(1, 1);
    p.setPen(QPen(Qt::black, 1));

    if (kind == QLatin1String("New")) {
        page(p, QRectF(6, 3, 12, 17));
    } else if (kind == QLatin1String("Open")) {
        p.setBrush(QColor(0xe8, 0xc8, 0x40));
        p.drawRect(QRectF(3, 8, 15, 11));
        p.drawRect(QRectF(3, 6, 6, 2));
        p.setBrush(QColor(0xf8, 0xe0, 0x70));
        // Drawn last, so the lighter flap covers part of the folder behind it.
        QPolygonF lid;
        lid << QPointF(6, 11) << QPointF(21, 11) << QPointF(18, 19) << QPointF(3, 19);
        p.drawPolygon(lid);
    } else if (kind == QLatin1String("Save")) {
        p.setBrush(QColor(0x30, 0x30, 0x90));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 4, 10, 6));
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(QRectF(7, 13, 10, 7));
    } else if (kind == QLatin1String("Print")) {
        page(p, QRectF(7, 2, 10, 9));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(3, 10, 18, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 16, 10, 5));
    } else if (kind == QLatin1String("Cut")) {
        // Without a brush the two rings stay hollow.
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(8, 3), QPointF(14, 14));
        p.drawLine(QPointF(16, 3), QPointF(10, 14));
        p.drawEllipse(QPointF(8, 17), 3, 3);
        p.drawEllipse(QPointF(16, 17), 3, 3);
    } else if (kind == QLatin1String("Copy")) {
        page(p, QRectF(3, 3, 11, 13));
        lines(p, QRectF(3, 3, 11, 13), 3);
        // The second sheet must follow the first one's lines, so that its white fill hides them
        // where the two overlap.
        page(p, QRectF(10, 8, 11, 13));
        lines(p, QRectF(10, 8, 11, 13), 3);
    } else if (kind == QLatin1String("Paste")) {
        p.setBrush(QColor(0xa0, 0x70, 0x30));
        p.drawRect(QRectF(4, 4, 13, 16));
        p.setBrush(QColor(0xc0, 0xc0, 0xc0));
        p.drawRect(QRectF(7, 2, 7, 4));
        page(p, QRectF(11, 9, 10, 12));
        lines(p, QRectF(11, 9, 10, 12), 3);
    }
    // The painter has to let go of the pixmap before it is returned.
    p.end();
    return pm;
}
