// A 200,000-line long listing turned into the directory and file lists and the cache file,
// against awk splitting the same lines into two files by their first character. Both start
// from the listing's bytes and end with their files written.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "working_dir.h"
#include "directory_cache.h"
#include "support/bench_util.h"

#include <cstring>

namespace {

// Builds a listing of repeatable lines, then times two ways of splitting it into directories and
// files: DirectoryListing, fed line by line from memory and saved with writeCacheFile, and awk
// reading the same bytes from a file. The two alternate over seven runs, and the medians are
// reported after a check of the entry counts.
QByteArray sampleListing(int lines) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QByteArray out;
    out.reserve(qsizetype(lines) * 80);
    for (int i = 0; i < lines; ++i) {
        const bool dir = i % 5 == 0;
        QByteArray line = dir ? "drwxr-xr-x   2 owner    group        4096 "
                              : "-rw-r--r--   1 owner    group    ";
        if (!dir) line += QByteArray::number(1000 + i % 90000).rightJustified(8, ' ') + ' ';
        line += months[i % 12];
        // Two lines in three carry a time, the others a year.
        line += i % 3 ? " 12 09:15 " : " 03  2019 ";
        line += dir ? "folder " : "page ";
        line += QByteArray::number(i);
        if (i % 7 == 0) line += " with blanks";
        line += dir ? "" : ".htm";
        out += line + "\r\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lines = 200000;
    const QByteArray listing = sampleListing(lines);
    QTemporaryDir tmp;
    const WorkingDir dir(tmp.path());
    const QString input = tmp.filePath("listing.txt");
    {
        // The enclosing block closes the file, and so flushes it, before awk reads it.
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(listing) != listing.size()) return 1;
    }
    const QString cache = cacheFilePath(dir, "E", "/pub/html");

    std::vector<double> ours, anchor;
    qsizetype dirs = 0, files = 0;
    for (int run = 0; run < 7; ++run) {
        ours.push_back(bench::seconds([&] {
            // Built anew inside the timing, so no run starts with the entries of the last.
            DirectoryListing l;
            l.start();
            const char* p = listing.constData();
            const char* end = p + listing.size();
            while (p < end) {
                const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
                const char* stop = nl ? nl : end;
                l.add(QByteArrayView(p, stop - p));
                // Steps over the line feed; the carriage return stays in the view given to add.
                p = stop + 1;
            }
            l.path = "/pub/html";
            l.applyNoDirMarker();
            writeCacheFile(cache, l);
            dirs = l.dirs.size();
            files = l.files.size();
        }));
        anchor.push_back(bench::runProcess(
            "awk", {"-v", "d=" + tmp.filePath("dirs.txt"), "-v", "f=" + tmp.filePath("files.txt"),
                    "{ if (substr($0, 1, 1) == \"d\") print > d; else print > f }", input}));
    }
    // Every fifth line is a directory, 40,000 of 200,000, and one entry more is expected in dirs;
    // the other 160,000 are files.
    if (dirs != lines / 5 + 1 || files != lines - lines / 5)
        std::fprintf(stderr, "wrong lists: %lld directories, %lld files\n", (long long)dirs,
                     (long long)files);
    bench::report("listing-parse", bench::median(ours), bench::median(anchor));
    return 0;
}
