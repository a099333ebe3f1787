/*
 * Keeps remote directory listings in memory and in cache files, so a directory can be shown again
 * without asking the server. A listing is filled line by line from the server's entries, written
 * as plain lines with the path first, and read back only when that path is the one wanted. File
 * names come from a drive's letters and a shortened path that several directories may share, which
 * is why the readers check the first line. Names stay raw bytes throughout, packed into one block
 * per list.
 */
#include "directory_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "listing_parser.h"
#include "raw_text.h"
#include "text_files.h"
#include "working_dir.h"

NameList::NameList(std::initializer_list<QByteArrayView> names) {
    for (QByteArrayView n : names) append(n);
}

QList<QByteArray> NameList::toList() const {
    QList<QByteArray> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out.append(at(i).toByteArray());
    return out;
}

qsizetype NameList::indexOf(QByteArrayView name) const {
    // A linear scan by exact bytes, so case matters.
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) == name) return i;
    return -1;
}

bool NameList::removeIf(const std::function<bool(QByteArrayView)>& drop) {
    // Usually nothing goes: then the names are not copied at all.
    qsizetype first = 0;
    while (first < size() && !drop(at(first))) ++first;
    if (first == size()) return false;
    NameList kept;
    // The names before the first dropped one are taken over as a block, and their ends stay valid
    // because nothing before them moved. Dropping "bc" from "a", "bc", "d" keeps the bytes "a"
    // with end 1, then appends "d" to give "ad" with ends 1 and 2.
    kept.m_bytes = m_bytes.left(first == 0 ? 0 : m_ends.at(first - 1));
    kept.m_ends = m_ends.first(first);
    for (qsizetype i = first + 1; i < size(); ++i)
        if (!drop(at(i))) kept.append(at(i));
    *this = std::move(kept);
    return true;
}

void DirectoryListing::start() {
    dirs.clear();
    files.clear();
    dirs.append("..");
}

void DirectoryListing::add(QByteArrayView line) {
    QByteArrayView name;
    // The classifier points `name` at the entry's name; append copies those bytes, so the line
    // need not outlive the call.
    switch (classifyListingLine(line, &name)) {
        case ListingEntry::Directory:
            dirs.append(name);
            break;
        case ListingEntry::File:
            files.append(name);
            break;
        case ListingEntry::Ignored:
            break;
    }
}

bool isNoDirMarker(QByteArrayView name) {
    return name.compare(QByteArrayView("NODIR.VANTO"), Qt::CaseInsensitive) == 0;
}

bool DirectoryListing::applyNoDirMarker() {
    // Without a marker the directory list is left as it was.
    if (!files.removeIf([](QByteArrayView f) { return isNoDirMarker(f); })) return false;
    dirs = NameList{".."};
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
    // "/pub/" equals "/pub". The root "/" is stripped to the empty text and so equals an empty
    // path.
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

QByteArray cacheContent(const DirectoryListing& listing) {
    const QByteArray path = rawtext::encode(listing.path);
    // The exact size is worked out first because put() copies without a bounds check: 2 is the
    // line end, 5 is "DIR" plus the line end. Path "/pub" with directory ".." and file "a.htm"
    // takes 6 + 7 + 7 = 20 bytes. A change to the format below must change these sums too.
    qsizetype size = path.size() + 2;
    for (qsizetype i = 0; i < listing.dirs.size(); ++i) size += listing.dirs.at(i).size() + 5;
    for (qsizetype i = 0; i < listing.files.size(); ++i) size += listing.files.at(i).size() + 2;
    QByteArray out;
    out.resize(size);
    char* o = out.data();
    const auto put = [&o](QByteArrayView s) {
        std::memcpy(o, s.data(), size_t(s.size()));
        o += s.size();
    };
    put(path);
    put("\r\n");
    for (qsizetype i = 0; i < listing.dirs.size(); ++i) {
        put("DIR");
        put(listing.dirs.at(i));
        put("\r\n");
    }
    for (qsizetype i = 0; i < listing.files.size(); ++i) {
        put(listing.files.at(i));
        put("\r\n");
    }
    return out;
}

bool cacheable(const DirectoryListing& listing) {
    // A line break inside a name would come back as two entries.
    auto oneLine = [](QByteArrayView s) { return !s.contains('\r') && !s.contains('\n'); };
    if (!oneLine(rawtext::encode(listing.path))) return false;
    for (qsizetype i = 0; i < listing.dirs.size(); ++i)
        if (!oneLine(listing.dirs.at(i))) return false;
    for (qsizetype i = 0; i < listing.files.size(); ++i)
        if (!oneLine(listing.files.at(i)) || listing.files.at(i).startsWith("DIR")) return false;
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
    const auto content = textfiles::readWhole(file);
    if (!content) return std::nullopt;
    return parseCacheContent(*content, wanted);
}

std::optional<DirectoryListing> parseCacheContent(QByteArrayView content, const QString& wanted) {
    // Read in place: a cached directory of a million entries makes no byte array per line.
    DirectoryListing l;
    // `first` still true at the end means there was no line at all; `other` means the file belongs
    // to a different directory, and the remaining lines are then skipped.
    bool first = true, other = false;
    textfiles::forEachLine(content, [&](QByteArrayView line) {
        if (other) return;
        if (first) {
            first = false;
            l.path = rawtext::decode(line);
            other = !sameDirectory(l.path, wanted);
        } else if (line.startsWith("DIR")) {
            // The ".." entry was written as "DIR.." and returns this way, so start() is not called
            // here.
            l.dirs.append(line.sliced(3));
        } else {
            l.files.append(line);
        }
    });
    if (first || other) return std::nullopt;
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

void forgetCachedDirectory(const WorkingDir& dir, const QString& path) {
    if (path.isEmpty()) return;
    QDir cache(dir.path(QStringLiteral("cache")));
    // Only names that end in the directory's key can hold it; the first line tells.
    const QString ending = CacheKey(path) + QStringLiteral(".cache");
    for (const QString& name : cache.entryList({QStringLiteral("*.cache")}, QDir::Files)) {
        if (!name.endsWith(ending)) continue;
        QFile f(cache.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray first = f.readLine(1 << 16);
        // Closed before the removal, since Windows does not delete a file that is held open this
        // way.
        f.close();
        while (first.endsWith('\n') || first.endsWith('\r')) first.chop(1);
        if (sameDirectory(rawtext::decode(first), path)) cache.remove(name);
    }
}
