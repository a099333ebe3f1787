/*
 * Paints the program's pictures in code instead of loading image files, using a fixed palette of
 * sixteen colours. LoadBitmap takes a picture name, asks its cache, and on a miss has draw() pick
 * the painter; page pictures share pagePicture, which builds the frame and calls a motif function
 * for the middle. The result is then reduced to an indexed image by sixteenColours. LoadIcon uses
 * the same painting helpers and reduction, but keeps nothing between calls.
 */
#include "artwork.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>

#include "resource.h"

namespace {

// The sixteen colours every picture is made of.
enum Vga {
    // The values 0 to 15 index the table in vga(), so both lists must keep the same order: Red is
    // 9 and picks 0xffff0000.
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};

QColor vga(Vga c) {
    static const QRgb table[16] = {0xff000000, 0xff800000, 0xff008000, 0xff808000,
                                   0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
                                   0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                   0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    return QColor::fromRgb(table[c]);
}

// An entry's position here becomes the pixel index in the converted images, so Maroon is stored as
// 1.
QList<QRgb> vgaTable() {
    QList<QRgb> t;
    for (int i = 0; i < 16; ++i) t << vga(Vga(i)).rgb();
    return t;
}

// Sizes are in pixels, not points, so text fits the fixed pixel layouts whatever the screen
// resolution. Antialiasing is off because blended glyph edges would produce shades outside the
// sixteen colours.
QFont pixelFont(int pixels, bool bold = true) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Light falls from the top left: a raised edge is white there and black at the bottom right, and a
// sunken one swaps the shading. The second shadow line lies one pixel further in, on the bottom
// and right sides only, so content needs a margin of two pixels there.
void bevel(QPainter& p, const QRect& r, bool raised) {
    p.setPen(vga(raised ? White : Grey));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(vga(raised ? Black : White));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(vga(raised ? Grey : Black));
    p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
    p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
}

// A sheet of paper with a folded corner.
void sheet(QPainter& p, const QRect& r) {
    const int fold = 14;
    QPolygon outline;
    // Five points, because the top right corner is cut off; the silver triangle below fills part
    // of that cut as the turned-down flap and must use the same fold size.
    outline << r.topLeft() << QPoint(r.right() - fold, r.top()) << QPoint(r.right(), r.top() + fold)
            << r.bottomRight() << r.bottomLeft();
    p.setPen(vga(Black));
    p.setBrush(vga(White));
    p.drawPolygon(outline);
    QPolygon corner;
    corner << QPoint(r.right() - fold, r.top()) << QPoint(r.right() - fold, r.top() + fold)
           << QPoint(r.right(), r.top() + fold);
    p.setBrush(vga(Silver));
    p.drawPolygon(corner);
}

void textLines(QPainter& p, int left, int right, int top, int count, int step, Vga colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(vga(colour));
    for (int i = 0; i < count; ++i) {
        int r = right - ((i * 7) % 3 == 2 ? 18 : 0);
        p.drawRect(left, top + i * step, r - left, 2);
    }
}

void globe(QPainter& p, const QPoint& c, int radius) {
    p.setPen(vga(Navy));
    p.setBrush(vga(Blue));
    p.drawEllipse(c, radius, radius);
    p.setBrush(vga(Green));
    p.setPen(Qt::NoPen);
    QPolygon land1, land2;
    // The land outlines are fractions of the radius, so they scale with the globe. Multiplying
    // before dividing keeps integer precision: for radius 52, 52 * 2 / 3 gives 34, while 52 / 3 *
    // 2 would give 34 only by luck and differ at other sizes.
    land1 << c + QPoint(-radius / 2, -radius / 2) << c + QPoint(-radius / 8, -radius * 2 / 3)
          << c + QPoint(radius / 6, -radius / 4) << c + QPoint(-radius / 6, radius / 3)
          << c + QPoint(-radius * 2 / 3, radius / 8);
    land2 << c + QPoint(radius / 3, radius / 6) << c + QPoint(radius * 3 / 4, 0)
          << c + QPoint(radius * 2 / 3, radius / 2) << c + QPoint(radius / 4, radius * 2 / 3);
    p.drawPolygon(land1);
    p.drawPolygon(land2);
    p.setPen(vga(Aqua));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius / 2, radius);
    p.drawLine(c.x(), c.y() - radius, c.x(), c.y() + radius);
    p.drawLine(c.x() - radius, c.y(), c.x() + radius, c.y());
    int off = radius / 2;
    // Half the length of a chord drawn half a radius from the centre is radius times the square
    // root of 3/4, about 0.866. For radius 52 the parallels lie 26 pixels above and below the
    // centre and reach 45 pixels to each side.
    int half = int(radius * 0.866);
    p.drawLine(c.x() - half, c.y() - off, c.x() + half, c.y() - off);
    p.drawLine(c.x() - half, c.y() + off, c.x() + half, c.y() + off);
    // The rim is drawn again because the aqua grid touches it. The brush is still empty at this
    // point, so the land stays visible.
    p.setPen(vga(Navy));
    p.drawEllipse(c, radius, radius);
}

void motifIntro(QPainter& p, const QRect& r) {
    globe(p, r.center() + QPoint(0, -20), 52);
    // A small house: the home in homepage.
    QPoint base = r.center() + QPoint(-22, 50);
    p.setPen(vga(Black));
    p.setBrush(vga(Yellow));
    p.drawRect(base.x(), base.y(), 44, 32);
    QPolygon roof;
    // Measured from the top left of the 44 pixel wide wall, the eaves overhang by 6 pixels on each
    // side and the ridge stands over the middle, at 22.
    roof << base + QPoint(-6, 0) << base + QPoint(22, -22) << base + QPoint(50, 0);
    p.setBrush(vga(Red));
    p.drawPolygon(roof);
    p.setBrush(vga(Maroon));
    p.drawRect(base.x() + 17, base.y() + 14, 10, 18);
    p.setBrush(vga(Aqua));
    p.drawRect(base.x() + 4, base.y() + 6, 9, 8);
    p.drawRect(base.x() + 31, base.y() + 6, 9, 8);
}

void motifTitle(QPainter& p, const QRect& r) {
    // pagePicture passes an area of 145 by 222, which leaves a sheet of 117 by 194. The vertical
    // offsets below are fixed pixels from the sheet's top, so a smaller panel would push the lower
    // lines off the paper.
    QRect s = r.adjusted(14, 14, -14, -14);
    sheet(p, s);
    p.setFont(pixelFont(40));
    p.setPen(vga(Navy));
    p.drawText(QRect(s.left(), s.top() + 12, s.width(), 48), Qt::AlignHCenter,
               QStringLiteral("Aa"));
    p.setPen(Qt::NoPen);
    p.setBrush(vga(Red));
    p.drawRect(s.left() + 12, s.top() + 66, s.width() - 24, 4);
    p.setFont(pixelFont(16));
    p.setPen(vga(Teal));
    p.drawText(QRect(s.left(), s.top() + 76, s.width(), 20), Qt::AlignHCenter,
               QStringLiteral("Bb"));
    textLines(p, s.left() + 12, s.right() - 12, s.top() + 108, 9, 9, Grey);
}

// The scene is painted from back to front: sky, sun, far hills, snow, near hill. Each step may
// cover part of the earlier ones, so the order matters.
void motifPicture(QPainter& p, const QRect& r) {
    QRect frame = r.adjusted(12, 30, -12, -40);
    p.setPen(vga(Black));
    p.setBrush(vga(Olive));
    p.drawRect(frame);
    p.setBrush(vga(Maroon));
    p.drawRect(frame.adjusted(4, 4, -4, -4));
    QRect view = frame.adjusted(10, 10, -10, -10);
    p.setBrush(vga(Aqua));
    p.drawRect(view);
    p.setPen(Qt::NoPen);
    p.setBrush(vga(Yellow));
    p.drawEllipse(QPoint(view.right() - 22, view.top() + 22), 12, 12);
    QPolygon far, nearHill;
    // Starts at left() + 1 to stay clear of the black border line drawn at left().
    far << QPoint(view.left() + 1, view.bottom()) << QPoint(view.left() + 38, view.top() + 40)
        << QPoint(view.left() + 62, view.top() + 70) << QPoint(view.left() + 84, view.top() + 30)
        << QPoint(view.right(), view.top() + 90) << QPoint(view.right(), view.bottom());
    p.setBrush(vga(Green));
    p.drawPolygon(far);
    QPolygon snow;
    // The first point repeats the higher peak of the far hills, at 84, 30 from the view's corner,
    // and must move with it.
    snow << QPoint(view.left() + 84, view.top() + 30) << QPoint(view.left() + 74, view.top() + 45)
         << QPoint(view.left() + 94, view.top() + 45);
    p.setBrush(vga(White));
    p.drawPolygon(snow);
    nearHill << QPoint(view.left() + 1, view.bottom())
             << QPoint(view.left() + 1, view.bottom() - 30)
             << QPoint(view.center().x(), view.bottom() - 14)
             << QPoint(view.right(), view.bottom() - 36) << QPoint(view.right(), view.bottom());
    p.setBrush(vga(Lime));
    p.drawPolygon(nearHill);
}

void motifParagraph(QPainter& p, const QRect& r) {
    QRect s = r.adjusted(14, 14, -14, -14);
    sheet(p, s);
    p.setFont(pixelFont(44));
    p.setPen(vga(Navy));
    p.drawText(QRect(s.left() + 8, s.top() + 6, 50, 54), Qt::AlignLeft, QString(QChar(0x00B6)));
    // Four short lines stand beside the paragraph mark; the full-width block starts at 64, just
    // below the mark's box, which ends at 60.
    textLines(p, s.left() + 56, s.right() - 16, s.top() + 22, 4, 10, Black);
    textLines(p, s.left() + 12, s.right() - 12, s.top() + 64, 13, 10, Black);
}

void motifBullets(QPainter& p, const QRect& r) {
    QRect s = r.adjusted(14, 14, -14, -14);
    sheet(p, s);
    for (int i = 0; i < 6; ++i) {
        int y = s.top() + 26 + i * 28;
        p.setPen(vga(Maroon));
        p.setBrush(vga(Red));
        p.drawEllipse(QPoint(s.left() + 20, y), 5, 5);
        // With a count of 1 the step has no effect and textLines never shortens the line, so the i
        // % 2 term supplies the uneven lengths. Starting at y - 1 centres the two pixel bar on the
        // bullet.
        textLines(p, s.left() + 34, s.right() - 12 - (i % 2) * 20, y - 1, 1, 0, Black);
    }
}

// Strokes the same outline twice: 4 pixels of silver over 8 of black leave a black edge 2 pixels
// wide on both sides of the metal. A corner radius of half the height makes the ends round.
void chainLink(QPainter& p, const QRect& r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(vga(Black), 8));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(QPen(vga(Silver), 4));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

void motifLinks(QPainter& p, const QRect& r) {
    QRect s = r.adjusted(14, 14, -14, -14);
    sheet(p, s);
    for (int i = 0; i < 4; ++i) {
        int y = s.top() + 24 + i * 16;
        // Two bars 4 pixels apart stand for one link, the words and the underline, so both calls
        // need the same left and right ends.
        textLines(p, s.left() + 12, s.right() - 20 - (i % 2) * 22, y, 1, 0, Blue);
        textLines(p, s.left() + 12, s.right() - 20 - (i % 2) * 22, y + 4, 1, 0, Blue);
    }
    chainLink(p, QRect(s.left() + 10, s.top() + 104, 58, 28));
    // Overlaps the first link by 20 pixels across and 10 down, and is painted over it.
    chainLink(p, QRect(s.left() + 48, s.top() + 122, 58, 28));
    textLines(p, s.left() + 12, s.right() - 12, s.top() + 168, 3, 10, Grey);
}

void motifEmail(QPainter& p, const QRect& r) {
    p.setFont(pixelFont(64));
    p.setPen(vga(Blue));
    p.drawText(QRect(r.left(), r.top() + 16, r.width(), 80), Qt::AlignHCenter, QStringLiteral("@"));
    QRect env(r.left() + 14, r.top() + 110, r.width() - 28, 80);
    p.setPen(vga(Black));
    p.setBrush(vga(White));
    p.drawRect(env);
    p.drawLine(env.topLeft(), env.center() + QPoint(0, 6));
    p.drawLine(env.topRight(), env.center() + QPoint(0, 6));
    // The lower seams stop 10 pixels to either side of the centre, close to where the flap's edges
    // pass, so they seem to run underneath the flap.
    p.drawLine(env.bottomLeft(), env.center() + QPoint(-10, 0));
    p.drawLine(env.bottomRight(), env.center() + QPoint(10, 0));
    p.setBrush(vga(Red));
    p.drawRect(env.right() - 22, env.top() + 6, 14, 16);
}

void motifComplete(QPainter& p, const QRect& r) {
    QRect s = r.adjusted(14, 14, -14, -14);
    sheet(p, s);
    textLines(p, s.left() + 12, s.right() - 12, s.top() + 24, 16, 10, Grey);
    QPolygon tick;
    QPoint o = s.center();
    // The outline runs from the left tip along the upper edge, through the inner elbow at -12, 6,
    // to the end of the long arm, then back by the outer elbow at -12, 34. It is filled after the
    // grey lines and hides those beneath it.
    tick << o + QPoint(-44, 0) << o + QPoint(-30, -14) << o + QPoint(-12, 6) << o + QPoint(36, -52)
         << o + QPoint(50, -38) << o + QPoint(-12, 34);
    p.setPen(vga(Black));
    p.setBrush(vga(Green));
    p.drawPolygon(tick);
    p.setFont(pixelFont(18));
    p.setPen(vga(Navy));
    p.drawText(QRect(s.left(), s.bottom() - 40, s.width(), 24), Qt::AlignHCenter,
               QStringLiteral(".HTM"));
}

// A tall page picture: the motif on a raised panel, the page's word under it.
QImage pagePicture(const std::function<void(QPainter&, const QRect&)>& motif, const QString& word) {
    QImage img(165, 317, QImage::Format_RGB32);
    img.fill(vga(Navy));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A few stars on the night sky behind the panel.
    p.setPen(vga(Silver));
    // Multiplying and wrapping scatters the points without a random generator, so the picture is
    // the same on every run: i = 5 gives 20, 265. Points that fall under the panel are painted
    // over next.
    for (int i = 0; i < 40; ++i) p.drawPoint((i * 37) % 165, (i * 53) % 317);
    QRect panel(8, 8, 149, 226);
    p.setPen(Qt::NoPen);
    p.setBrush(vga(Teal));
    p.drawRect(panel);
    bevel(p, panel, true);
    // The motif gets the area inside the two pixel bevel, so it cannot start on top of the edge
    // lines.
    motif(p, panel.adjusted(2, 2, -2, -2));
    p.setFont(pixelFont(20));
    p.setPen(vga(White));
    p.drawText(QRect(0, 244, 165, 32), Qt::AlignHCenter | Qt::AlignVCenter, word);
    const Vga marks[4] = {Red, Lime, Blue, Yellow};
    for (int i = 0; i < 4; ++i) {
        p.setPen(vga(Black));
        p.setBrush(vga(marks[i]));
        // With the pen's outline a square covers 15 pixels, so the row runs from 39 to 125 and
        // leaves 39 pixels free on either side of the 165.
        p.drawRect(39 + i * 24, 288, 14, 14);
    }
    return img;
}

QImage welcomePicture() {
    QImage img(360, 300, QImage::Format_RGB32);
    img.fill(vga(Navy));
    QPainter p(&img);
    p.setPen(vga(Silver));
    for (int i = 0; i < 90; ++i) p.drawPoint((i * 71) % 360, (i * 43) % 300);
    globe(p, QPoint(90, 150), 64);
    QRect s(210, 78, 110, 140);
    sheet(p, s);
    p.setFont(pixelFont(14));
    p.setPen(vga(Navy));
    p.drawText(QRect(s.left(), s.top() + 8, s.width(), 18), Qt::AlignHCenter,
               QStringLiteral("<HTML>"));
    textLines(p, s.left() + 10, s.right() - 10, s.top() + 34, 9, 10, Grey);
    p.setFont(pixelFont(40));
    p.setPen(vga(Yellow));
    p.drawText(QRect(0, 6, 360, 60), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Tolmund"));
    p.setFont(pixelFont(16));
    p.setPen(vga(White));
    p.drawText(QRect(0, 236, 360, 24), Qt::AlignHCenter,
               QCoreApplication::translate("Artwork", "Your own homepage in a few questions"));
    const Vga marks[4] = {Red, Lime, Blue, Yellow};
    for (int i = 0; i < 4; ++i) {
        p.setPen(vga(Black));
        p.setBrush(vga(marks[i]));
        p.drawRect(136 + i * 24, 272, 14, 14);
    }
    return img;
}

QImage arrowButton(bool up, bool pressed) {
    QImage img(26, 23, QImage::Format_RGB32);
    img.fill(vga(Silver));
    QPainter p(&img);
    bevel(p, img.rect(), !pressed);
    // A pressed button has a sunken bevel and its arrow moves one pixel right and down: the upward
    // tip goes from 13, 6 to 14, 7.
    int shift = pressed ? 1 : 0;
    QPolygon tri;
    if (up)
        tri << QPoint(13 + shift, 6 + shift) << QPoint(19 + shift, 14 + shift)
            << QPoint(7 + shift, 14 + shift);
    else
        tri << QPoint(7 + shift, 8 + shift) << QPoint(19 + shift, 8 + shift)
            << QPoint(13 + shift, 16 + shift);
    p.setPen(vga(Black));
    p.setBrush(vga(Black));
    p.drawPolygon(tri);
    return img;
}

QImage serviceIcon(Vga band, const QString& letter) {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(vga(Silver));
    QPainter p(&img);
    p.setPen(vga(Black));
    p.setBrush(vga(White));
    p.drawRect(2, 7, 27, 19);
    p.drawLine(2, 7, 15, 17);
    p.drawLine(29, 7, 16, 17);
    p.setBrush(vga(band));
    p.drawEllipse(QPoint(23, 22), 8, 8);
    p.setFont(pixelFont(11));
    p.setPen(vga(White));
    // This box matches the disc's bounds, 8 pixels around 23, 22, which centres the letter on it.
    p.drawText(QRect(15, 14, 17, 17), Qt::AlignCenter, letter);
    return img;
}

// Maps pixels to the nearest palette entry, so one already painted in a palette colour keeps it
// exactly.
QImage sixteenColours(const QImage& img) {
    return img.convertToFormat(QImage::Format_Indexed8, vgaTable(),
                               Qt::ThresholdDither | Qt::AvoidDither);
}

// Names are compared exactly, including case, and an unknown one gives a null image. Captions are
// translated at the moment of drawing.
QImage draw(const QString& name) {
    if (name == QLatin1String("WELCOMEU")) return welcomePicture();
    if (name == QLatin1String("INTROU"))
        return pagePicture(motifIntro, QCoreApplication::translate("Artwork", "Welcome"));
    if (name == QLatin1String("TITLEU"))
        return pagePicture(motifTitle, QCoreApplication::translate("Artwork", "Title"));
    if (name == QLatin1String("PICTUREU"))
        return pagePicture(motifPicture, QCoreApplication::translate("Artwork", "Picture"));
    if (name == QLatin1String("PARAGRAPHU"))
        return pagePicture(motifParagraph, QCoreApplication::translate("Artwork", "Paragraph"));
    if (name == QLatin1String("BULLETSU"))
        return pagePicture(motifBullets, QCoreApplication::translate("Artwork", "Bullets"));
    if (name == QLatin1String("LINKSU"))
        return pagePicture(motifLinks, QCoreApplication::translate("Artwork", "Links"));
    if (name == QLatin1String("EMAILU"))
        return pagePicture(motifEmail, QCoreApplication::translate("Artwork", "E-mail"));
    if (name == QLatin1String("COMPLETEU"))
        return pagePicture(motifComplete, QCoreApplication::translate("Artwork", "Done"));
    // For the arrows the last letter selects the state: U is raised, D is pressed.
    if (name == QLatin1String("UPU")) return arrowButton(true, false);
    if (name == QLatin1String("UPD")) return arrowButton(true, true);
    if (name == QLatin1String("DOWNU")) return arrowButton(false, false);
    if (name == QLatin1String("DOWND")) return arrowButton(false, true);
    return {};
}

}  // namespace

// The key is the name alone, so a caption keeps the language in force when its picture was first
// drawn; translations must be installed before the first call.
QImage LoadBitmap(const QString& name) {
    // Drawn once per run; the pages are rebuilt on every showing.
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return *it;
    QImage img = draw(name);
    if (!img.isNull()) img = sixteenColours(img);
    // Null results are stored too, so an unknown name goes through draw() just once.
    cache.insert(name, img);
    return img;
}

// Paints the icon afresh on each call and returns a null image for an id it does not know.
QImage LoadIcon(int id) {
    switch (id) {
        case IDI_COMPUSERVE:
            return sixteenColours(serviceIcon(Blue, QStringLiteral("C")));
        case IDI_MCIMAIL:
            return sixteenColours(serviceIcon(Red, QStringLiteral("M")));
        case IDI_PRODIGY:
            return sixteenColours(serviceIcon(Green, QStringLiteral("P")));
        default:
            return {};
    }
}
