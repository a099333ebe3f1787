// libFuzzer target: listing lines through the parser and the cache format, and the same bytes
// as a sites.zvn with its stored passwords. Aborts when a listing does not come back from its
// cache form as it went in, or a site table does not survive being written and read.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "directory_cache.h"
#include "listing_parser.h"
#include "password_store.h"
#include "remote_drive_table.h"
#include "text_files.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void listing(const QByteArray& bytes) {
    DirectoryListing l;
    l.start();
    qsizetype from = 0;
    while (from <= bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', from);
        if (nl < 0) nl = bytes.size();
        const QByteArrayView line(bytes.constData() + from, nl - from);
        const ListingEntry e = parseListingLine(line);
        if (e.kind != ListingEntry::Ignored) {
            check(!e.name.isEmpty() && e.name != "." && e.name != "..");
            check(!e.name.contains('\r') && !e.name.contains('\n') && !e.name.contains('\0'));
        }
        // The same line read as a machine listing: a name is never one the drive could not
        // send back, and a time is a real one.
        const MachineEntry m = parseMachineListingLine(line);
        if (m.kind != ListingEntry::Ignored) {
            check(!m.name.isEmpty() && m.name != "." && m.name != "..");
            check(!m.name.contains('\r') && !m.name.contains('\n') && !m.name.contains('\0'));
            check(m.size >= -1);
            check(!m.modified.isValid() || m.modified.timeSpec() == Qt::UTC);
        }
        l.add(line);
        from = nl + 1;
    }
    l.path = QStringLiteral("/fuzz");
    l.applyNoDirMarker();
    if (!cacheable(l)) return;
    const auto back = parseCacheContent(cacheContent(l), l.path);
    check(back.has_value());
    check(back->dirs == l.dirs && back->files == l.files);
}

void sites(const QByteArray& bytes) {
    RemoteDriveTable t;
    t.parseLines(textfiles::splitLines(bytes));
    check(t.usernamelist.size() == t.count() && t.descriptionlist.size() == t.count());
    for (const QString& stored : t.passwordlist) {
        const QString plain = RevealPassword(stored);
        if (!passwordstore::looksProtected(stored)) check(plain == stored);
    }
    RemoteDriveTable again;
    again.parseLines(t.lines());
    check(again.count() == t.count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir keyDir;
    static const bool keyed = [] {
        passwordstore::setKeyPath(keyDir.filePath(QStringLiteral("password.key")));
        return !ProtectPassword(QStringLiteral("seed")).isEmpty();
    }();
    check(keyed);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    listing(bytes);
    sites(bytes);
    return 0;
}
