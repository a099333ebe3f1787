#include "directory_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "listing_parser.h"
#include "raw_text.h"
#include "text_files.h"
#include "working_dir.h"

void DirectoryListing::start() {
    dirs.clear();
    files.clear();
    dirs << QByteArray("..");
}

void DirectoryListing::add(QByteArrayView line) {
    QByteArrayView name;
    switch (classifyListingLine(line, &name)) {
        case ListingEntry::Directory:
            dirs.emplaceBack(name.data(), name.size());
            break;
        case ListingEntry::File:
            files.emplaceBack(name.data(), name.size());
            break;
        case ListingEntry::Ignored:
            break;
    }
}

bool isNoDirMarker(QByteArrayView name) {
    return name.compare(QByteArrayView("NODIR.VANTO"), Qt::CaseInsensitive) == 0;
}

bool DirectoryListing::applyNoDirMarker() {
    const auto before = files.size();
    files.removeIf([](const QByteArray& f) { return isNoDirMarker(f); });
    if (files.size() == before) return false;
    dirs = QList<QByteArray>{".."};
    return true;
}

QString CacheKey(const QString& path) {
    QString key;
    key.reserve(path.size());
    for (QChar c : path)
        if (c != QLatin1Char('/') && c != QLatin1Char('.') && c != QLatin1Char('\\')) key += c;
    return key;
}

QString cacheFileName(const QString& letters, const QString& path) {
    return letters + CacheKey(path) + QStringLiteral(".cache");
}

QString cacheFilePath(const WorkingDir& dir, const QString& letters, const QString& path) {
    // The name goes in as one component: a "\" in it must not become a separator.
    return QDir(dir.path(QStringLiteral("cache"))).filePath(cacheFileName(letters, path));
}

namespace {
QString withoutTrailingSlash(QString p) {
    while (p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
}  // namespace

bool sameDirectory(const QString& a, const QString& b) {
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

QByteArray cacheContent(const DirectoryListing& listing) {
    const QByteArray path = rawtext::encode(listing.path);
    qsizetype size = path.size() + 2;
    for (const QByteArray& d : listing.dirs) size += d.size() + 5;
    for (const QByteArray& f : listing.files) size += f.size() + 2;
    QByteArray out;
    out.reserve(size);
    out += path;
    out += "\r\n";
    for (const QByteArray& d : listing.dirs) {
        out += "DIR";
        out += d;
        out += "\r\n";
    }
    for (const QByteArray& f : listing.files) {
        out += f;
        out += "\r\n";
    }
    return out;
}

bool cacheable(const DirectoryListing& listing) {
    auto oneLine = [](QByteArrayView s) { return !s.contains('\r') && !s.contains('\n'); };
    if (!oneLine(rawtext::encode(listing.path))) return false;
    for (const QByteArray& d : listing.dirs)
        if (!oneLine(d)) return false;
    for (const QByteArray& f : listing.files)
        if (!oneLine(f) || f.startsWith("DIR")) return false;
    return true;
}

bool writeCacheFile(const QString& file, const DirectoryListing& listing) {
    if (cacheable(listing)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (textfiles::writeWhole(file, cacheContent(listing), false)) return true;
    }
    QFile::remove(file);
    return false;
}

std::optional<DirectoryListing> readCacheFile(const QString& file, const QString& wanted) {
    auto lines = textfiles::readLines(file);
    if (!lines) return std::nullopt;
    return parseCacheLines(*lines, wanted);
}

std::optional<DirectoryListing> parseCacheLines(const QList<QByteArray>& lines,
                                                const QString& wanted) {
    if (lines.isEmpty()) return std::nullopt;
    DirectoryListing l;
    l.path = rawtext::decode(lines.first());
    if (!sameDirectory(l.path, wanted)) return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.startsWith("DIR"))
            l.dirs << line.mid(3);
        else
            l.files << line;
    }
    return l;
}

void removeDriveCaches(const WorkingDir& dir, const QStringList& letters) {
    QDir cache(dir.path(QStringLiteral("cache")));
    const QStringList names = cache.entryList({QStringLiteral("*.cache")}, QDir::Files);
    for (const QString& name : names)
        for (const QString& l : letters)
            if (!l.isEmpty() && name.startsWith(l)) {
                cache.remove(name);
                break;
            }
}
