/*
 * Turns listing lines into directory and file names and keeps a listing in a cache file of plain
 * lines. start() clears the names, so it comes before add(), and applyNoDirMarker() works on the
 * files gathered so far. Different paths can share a cache file name, so readCacheFile() compares
 * the path stored in the first line with the wanted one. A listing this format cannot give back is
 * not written.
 */
#include "directory_cache.h"

#include "core/working_dir.h"
#include "listing_parser.h"
#include "text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void DirectoryListing::start() {
    dirs.clear();
    files.clear();
    dirs << QStringLiteral("..");
}

void DirectoryListing::add(QByteArrayView line) {
    const ListingEntry e = parseListingLine(line);
    if (e.kind == ListingEntry::Directory)
        dirs << QString::fromUtf8(e.name);
    else if (e.kind == ListingEntry::File)
        files << QString::fromUtf8(e.name);
}

bool isNoDirMarker(const QString& name) {
    return name.compare(QLatin1String("NODIR.VANTO"), Qt::CaseInsensitive) == 0;
}

// Returns whether the marker was among the files; if so it is removed and the directories shrink
// to "..", even if add() had found others.
bool DirectoryListing::applyNoDirMarker() {
    const auto before = files.size();
    files.removeIf(isNoDirMarker);
    if (files.size() == before) return false;
    dirs = QStringList{QStringLiteral("..")};
    return true;
}

// Not reversible: "/a/b" and "/ab" both give "ab".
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
// "/" becomes empty, so the root and the empty path count as the same directory.
QString withoutTrailingSlash(QString p) {
    while (p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
}  // namespace

bool sameDirectory(const QString& a, const QString& b) {
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

QList<QByteArray> cacheLines(const DirectoryListing& listing) {
    QList<QByteArray> lines;
    lines.reserve(1 + listing.dirs.size() + listing.files.size());
    lines << listing.path.toUtf8();
    for (const QString& d : listing.dirs) lines << "DIR" + d.toUtf8();
    for (const QString& f : listing.files) lines << f.toUtf8();
    return lines;
}

bool cacheable(const DirectoryListing& listing) {
    auto oneLine = [](const QString& s) {
        return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
    };
    if (!oneLine(listing.path)) return false;
    for (const QString& d : listing.dirs)
        if (!oneLine(d)) return false;
    // A file "DIRECT" would be read back as the directory "ECT".
    for (const QString& f : listing.files)
        if (!oneLine(f) || f.startsWith(QLatin1String("DIR"))) return false;
    return true;
}

bool writeCacheFile(const QString& file, const DirectoryListing& listing) {
    if (cacheable(listing)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (textfiles::writeLines(file, cacheLines(listing))) return true;
    }
    // An old file would otherwise go on serving an outdated listing.
    QFile::remove(file);
    return false;
}

std::optional<DirectoryListing> readCacheFile(const QString& file, const QString& wanted) {
    auto lines = textfiles::readLines(file);
    if (!lines || lines->isEmpty()) return std::nullopt;
    DirectoryListing l;
    l.path = QString::fromUtf8(lines->first());
    if (!sameDirectory(l.path, wanted)) return std::nullopt;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QByteArray& line = lines->at(i);
        if (line.startsWith("DIR"))
            l.dirs << QString::fromUtf8(line.mid(3));
        else
            l.files << QString::fromUtf8(line);
    }
    return l;
}

void removeDriveCaches(const WorkingDir& dir, const QStringList& letters) {
    QDir cache(dir.path(QStringLiteral("cache")));
    const QStringList names = cache.entryList({QStringLiteral("*.cache")}, QDir::Files);
    // Empty letters are skipped, since every name starts with the empty text and all cache files
    // would go. The break keeps a name from being removed twice when two of the letters fit.
    for (const QString& name : names)
        for (const QString& l : letters)
            if (!l.isEmpty() && name.startsWith(l)) {
                cache.remove(name);
                break;
            }
}
