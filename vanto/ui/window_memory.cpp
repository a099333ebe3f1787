#include "window_memory.h"

#include "text_files.h"

namespace windowmemory {
namespace {
const QString kPlace = QStringLiteral("Main Window");
const QString kMaximised = QStringLiteral("Main Window Maximised");

bool isKey(const QByteArray& line, const QByteArray& key) {
    return line.size() > key.size() && line.startsWith(key) && line[key.size()] == '=';
}
}  // namespace

std::optional<QString> readOption(const QString& path, const QString& key) {
    const auto lines = textfiles::readLines(path);
    if (!lines) return std::nullopt;
    const QByteArray k = key.toUtf8();
    for (const QByteArray& line : *lines)
        if (isKey(line, k)) return QString::fromUtf8(line.mid(k.size() + 1));
    return std::nullopt;
}

bool writeOption(const QString& path, const QString& key, const QString& value) {
    QList<QByteArray> lines = textfiles::readLines(path).value_or(QList<QByteArray>{});
    const QByteArray k = key.toUtf8();
    lines.removeIf([&](const QByteArray& l) { return isKey(l, k); });
    lines.append(k + '=' + value.toUtf8());
    return textfiles::writeLines(path, lines).ok();
}

std::optional<Place> readPlace(const QString& optionsPath) {
    const auto text = readOption(optionsPath, kPlace);
    if (!text) return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    Place p;
    p.normal = QRect(v[0], v[1], v[2], v[3]);
    p.maximised = readOption(optionsPath, kMaximised).value_or(QString()) == QLatin1String("True");
    return p;
}

bool writePlace(const QString& optionsPath, const Place& place) {
    const QRect& r = place.normal;
    return writeOption(optionsPath, kPlace,
                       QStringLiteral("%1,%2,%3,%4")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())) &&
           writeOption(optionsPath, kMaximised,
                       place.maximised ? QStringLiteral("True") : QStringLiteral("False"));
}

QRect startGeometry(const std::optional<Place>& kept, const QRect& screen) {
    // A place on a screen that is gone (or a much smaller one) would open out of sight.
    if (kept && screen.intersects(kept->normal) &&
        screen.intersected(kept->normal).width() >= std::min(100, kept->normal.width()) &&
        screen.intersected(kept->normal).height() >= std::min(50, kept->normal.height()))
        return kept->normal;
    const QSize size(screen.width() * 4 / 5, screen.height() * 4 / 5);
    return QRect(screen.x() + (screen.width() - size.width()) / 2,
                 screen.y() + (screen.height() - size.height()) / 2, size.width(), size.height());
}

QString DocumentPlace::shown() const {
    if (!remote()) return file;
    QString dir = directory;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return (user.isEmpty() ? QString() : user + QLatin1Char('@')) + host + QLatin1Char(':') + dir +
           file;
}

QList<DocumentPlace> readPlaces(const QString& path) {
    QList<DocumentPlace> places;
    const auto lines = textfiles::readLines(path);
    if (!lines) return places;
    for (qsizetype i = 0; i + 3 < lines->size(); i += 4) {
        DocumentPlace p{
            QString::fromLocal8Bit((*lines)[i]), QString::fromLocal8Bit((*lines)[i + 1]),
            QString::fromLocal8Bit((*lines)[i + 2]), QString::fromLocal8Bit((*lines)[i + 3])};
        if (!p.file.isEmpty()) places.append(p);
    }
    return places;
}

bool writePlaces(const QString& path, const QList<DocumentPlace>& places) {
    QList<QByteArray> lines;
    for (const DocumentPlace& p : places) {
        // A line break inside a name would split the record.
        const QString all = p.host + p.user + p.directory + p.file;
        if (all.contains(QLatin1Char('\r')) || all.contains(QLatin1Char('\n'))) continue;
        lines << p.host.toLocal8Bit() << p.user.toLocal8Bit() << p.directory.toLocal8Bit()
              << p.file.toLocal8Bit();
    }
    return textfiles::writeLines(path, lines).ok();
}

QList<DocumentPlace> withFirst(QList<DocumentPlace> places, const DocumentPlace& p, int limit) {
    places.removeAll(p);
    places.prepend(p);
    while (places.size() > limit) places.removeLast();
    return places;
}

}  // namespace windowmemory
