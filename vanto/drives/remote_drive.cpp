/*
 * Carries out the calls of one mapped FTP drive and keeps its log-on and directory listings
 * between them. Most calls go through simple(): a Call object marks the drive busy, enter() logs
 * on and changes directory, the action runs, and a ComponentError thrown on the way becomes the
 * result's error. upload() takes these steps itself, as it also has to tell what became of the
 * server's file. After a successful change other than an upload, the kept listing is adjusted
 * instead of being read again. cancel() marks both the drive and the component, and an error of
 * the running call is then reported as cancelled.
 */
#include "remote_drive.h"

#include <QFileInfo>

#include "listing_parser.h"
#include "net_common.h"
#include "raw_text.h"
#include "text_files.h"

// One call as the user sees it: from its log-on to the log-off that keeps the connection.
class RemoteDrive::Call {
  public:
    // Calls may nest, as events run during a call. Only the outermost one clears the cancel marks
    // and emits the signals; a nested one must not, or it would undo a cancel meant for the outer
    // call.
    Call(RemoteDrive& d, const QString& what) : m_d(d) {
        if (m_d.m_running++ > 0) return;
        m_d.m_cancelled = false;
        m_d.m_ftp.setCancelled(false);
        emit m_d.callStarted(what);
    }
    // m_running falls to 0 before the log-off, so cancel() has no effect from here on.
    ~Call() {
        if (--m_d.m_running > 0) return;
        // The component keeps the connection for its quiet time; a cancelled one it closes.
        m_d.m_ftp.setCancelled(false);
        // The call has given its result; a log-off that fails leaves nothing to undo.
        netcommon::quietly([&] { m_d.m_ftp.logoff(); });
        emit m_d.callEnded();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

  private:
    RemoteDrive& m_d;
};

namespace {

const ComponentError& cancelError() {
    static const ComponentError e{componenterror::Cancelled,
                                  QStringLiteral("The transfer was cancelled.")};
    return e;
}

bool isDigits(QByteArrayView t) {
    if (t.isEmpty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

int monthOf(QByteArrayView t) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (t.size() != 3) return 0;
    const QByteArray low = t.toByteArray().toLower();
    for (int i = 0; i < 12; ++i)
        if (low == months[i]) return i + 1;
    return 0;
}

}  // namespace

// Leaves entry as it is when no date is found: in a new entry the size stays -1 and the time
// invalid.
void readListingFields(QByteArrayView line, DriveEntry* entry, const QDate& today) {
    QList<QByteArrayView> t;
    for (qsizetype at = 0; at < line.size() && t.size() < 9;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        qsizetype end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) t.append(line.sliced(at, end - at));
        at = end;
    }
    // The size stands just before the month: owner and group may be missing or run together.
    for (qsizetype m = 2; m + 2 < t.size(); ++m) {
        const int month = monthOf(t[m]);
        // A user or group called "mar" is passed over unless digits stand on both sides. In
        // "-rw-r--r-- 1 u g 1234 Mar 5 12:34 x" m is 5, the size t[4] and the day t[6].
        if (!month || !isDigits(t[m - 1]) || !isDigits(t[m + 1])) continue;
        entry->size = t[m - 1].toLongLong();
        const int day = t[m + 1].toInt();
        const QByteArrayView when = t[m + 2];
        if (when.size() == 4 && isDigits(when)) {
            // Only the day is known, so midnight stands in. Both this and the clock form give
            // local time, while machine listings give UTC.
            entry->modified = QDateTime(QDate(when.toInt(), month, day), QTime(0, 0));
        } else if (const qsizetype colon = when.indexOf(':'); colon > 0) {
            // Without a year the listing means the last six months.
            QDate date(today.year(), month, day);
            // On 2024-01-10 "Dec 20" first becomes 2024-12-20, lies ahead and moves to 2023-12-20.
            // The extra day leaves room for a server whose date is already tomorrow's.
            if (date > today.addDays(1)) date = date.addYears(-1);
            entry->modified = QDateTime(
                date, QTime(when.first(colon).toInt(), when.sliced(colon + 1).first(2).toInt()));
        }
        return;
    }
}

namespace {

void addLongLine(QByteArrayView line, const QDate& today, QList<DriveEntry>* entries) {
    QByteArrayView name;
    const ListingEntry::Kind kind = classifyListingLine(line, &name);
    if (kind == ListingEntry::Ignored) return;
    DriveEntry e;
    e.name = name.toByteArray();
    e.kind = kind == ListingEntry::Directory ? DriveEntry::Directory : DriveEntry::File;
    readListingFields(line, &e, today);
    entries->append(std::move(e));
}

void addMachineLine(QByteArrayView line, QList<DriveEntry>* entries) {
    const MachineEntry m = parseMachineListingLine(line);
    if (m.kind == ListingEntry::Ignored) return;
    entries->append({m.name.toByteArray(),
                     m.kind == ListingEntry::Directory ? DriveEntry::Directory : DriveEntry::File,
                     m.size, m.modified});
}

}  // namespace

RemoteDrive::RemoteDrive(const Site& site, QObject* parent) : QObject(parent) {
    adopt(site);
    connect(&m_ftp, &FTP::Error, this, &RemoteDrive::transferFailed);
    connect(&m_ftp, &FTP::StartTransfer, this,
            [this] { emit transferStarted(m_ftp.transferFile()); });
    connect(&m_ftp, &FTP::EndTransfer, this, &RemoteDrive::transferEnded);
}

RemoteDrive::~RemoteDrive() { close(); }

void RemoteDrive::setSite(const Site& site) {
    Site next = site;
    // No password means "ask when the server wants one": one asked for this run still serves.
    const bool same = next.host == m_site.host && next.user == m_site.user;
    // Has to come before the comparison below, or an empty password would count as changed and end
    // the connection.
    if (same && next.password.isEmpty()) next.password = m_site.password;
    if (same && next.password == m_site.password) {
        // exactText only picks the transfer mode, so the log-on and the listings can stay.
        m_site.exactText = next.exactText;
        return;
    }
    close();
    adopt(next);
    // Listings are kept by directory alone, so those of the old host would answer for the new one.
    m_listings.clear();
}

void RemoteDrive::adopt(const Site& site) {
    m_site = site;
    // An empty m_logon marks the site as unusable; enter() then throws m_siteError before touching
    // the connection.
    m_logon.reset();
    try {
        m_logon = FtpLogon(site.host, site.user, site.password);
    } catch (const ComponentError& e) {
        m_siteError = e;  // each call reports it
    }
}

void RemoteDrive::close() {
    // A quiet time of 0 makes the log-off close the connection at once instead of keeping it; the
    // value set before is put back after.
    const int quiet = m_ftp.QuietCloseTime();
    m_ftp.setQuietCloseTime(0);
    // Closing for good: a connection that will not close cleanly is dropped all the same.
    netcommon::quietly([&] { m_ftp.logoff(); });
    m_ftp.setQuietCloseTime(quiet);
}

void RemoteDrive::cancel() {
    if (m_running == 0) return;
    // The clock starts at the first cancel only, so cancelling again does not lengthen the time
    // steps() leaves for clean-up.
    if (!m_cancelled) m_cancelledAt.start();
    m_cancelled = true;
    m_ftp.setCancelled(true);
}

// "/pub/" and "/pub" share one listing; "/" keeps its only slash.
QString RemoteDrive::key(const QString& dir) {
    QString k = dir;
    while (k.size() > 1 && k.endsWith(QLatin1Char('/'))) k.chop(1);
    return k;
}

std::optional<QList<DriveEntry>> RemoteDrive::cachedListing(const QString& dir) const {
    const auto it = m_listings.constFind(key(dir));
    if (it == m_listings.constEnd()) return std::nullopt;
    return *it;
}

void RemoteDrive::enter(const QString& dir) {
    if (!m_logon) throw m_siteError;
    // The password the component asked for serves the drive's later calls too.
    auto keepAsked = [this] {
        if (!m_site.password.isEmpty() || m_ftp.typedPassword().isEmpty()) return;
        m_site.password = m_ftp.typedPassword();
        m_logon->password = rawtext::encode(m_site.password);
    };
    // A log-on that throws skips the second keepAsked(), so a password typed then can still be
    // picked up here by the next call.
    keepAsked();
    m_ftp.logon(*m_logon);
    keepAsked();
    if (!dir.isEmpty()) m_ftp.changeDirectory(dir);
}

replacing::Steps RemoteDrive::steps() {
    // The first function runs one step with the cancel lifted and hands back its failure; the
    // second tells whether a cancel is pending. -1 stands for no cancel, so there is no elapsed
    // time to count.
    return {[this](const std::function<void()>& action) {
                // Clean-up runs through a cancel, within what is left of the cancel's bound.
                m_ftp.setCancelled(false);
                auto failure = replacing::boundedStep(
                    m_ftp, m_cancelled ? m_cancelledAt.elapsed() : -1, action);
                // Set again, so that the cancel still holds for whatever follows the step.
                if (m_cancelled) m_ftp.setCancelled(true);
                return failure;
            },
            [this] { return m_cancelled; }};
}

QByteArray RemoteDrive::rawName(const QString& name) { return rawtext::encode(name); }

void RemoteDrive::noteGone(const QString& dir, const QString& name) {
    const auto it = m_listings.find(key(dir));
    if (it == m_listings.end()) return;
    const QByteArray raw = rawName(name);
    it->removeIf([&](const DriveEntry& e) { return e.name == raw; });
}

DriveResult RemoteDrive::simple(const QString& what, const QString& dir,
                                const std::function<void()>& action) {
    // Declared first, so it is destroyed last: the log-off and callEnded come after the result is
    // filled.
    Call call(*this, what);
    DriveResult r;
    try {
        enter(dir);
        action();
    } catch (const ComponentError& e) {
        r.error = m_cancelled ? cancelError() : e;
    }
    return r;
}

DriveResult RemoteDrive::logOn() {
    return simple(QStringLiteral("Logging on to ") + m_site.host, QString(), [] {});
}

DriveResult RemoteDrive::listLines(const QString& dir,
                                   const std::function<void(QByteArrayView)>& line) {
    // The slot holds references to this call's arguments, so it must be disconnected before
    // returning. simple() turns a ComponentError into a result, so such a failure does not skip
    // the disconnect.
    const QMetaObject::Connection c =
        connect(&m_ftp, &FTP::DirListLines, this,
                [&](const QByteArray& lines) { FTP::forEachListed(lines, line); });
    DriveResult r = simple(QStringLiteral("Reading ") + dir, dir, [&] { m_ftp.list(false); });
    disconnect(c);
    return r;
}

DriveValue<QList<DriveEntry>> RemoteDrive::list(const QString& dir, bool fresh) {
    DriveValue<QList<DriveEntry>> r;
    if (!fresh) {
        // A kept listing is answered without a Call: no signals and no contact with the server.
        if (auto kept = cachedListing(dir)) {
            r.value = *kept;
            return r;
        }
    }
    // Read as they arrive, while the rest of the listing is still on its way.
    QList<DriveEntry> entries;
    bool machine = false;
    const QDate today = QDate::currentDate();
    const QMetaObject::Connection c =
        connect(&m_ftp, &FTP::DirListLines, this, [&](const QByteArray& lines) {
            FTP::forEachListed(lines, [&](QByteArrayView line) {
                if (machine)
                    addMachineLine(line, &entries);
                else
                    addLongLine(line, today, &entries);
            });
        });
    static_cast<DriveResult&>(r) = simple(QStringLiteral("Reading ") + dir, dir, [&] {
        // Asked after enter() has logged on and before lines arrive, as the slot chooses its
        // parser by this flag.
        machine = m_ftp.offersMachineListing();
        try {
            // A refusal is recognised by the offer being gone afterwards; any other
            // ComponentError, or a cancel, is thrown on.
            m_ftp.list(machine);
        } catch (const ComponentError&) {
            // The machine form refused although offered: the long form, once.
            if (!machine || m_cancelled || m_ftp.offersMachineListing()) throw;
            // Both resets must precede the second list(), or long lines would go to the machine
            // parser or join entries of the first try.
            machine = false;
            entries.clear();
            m_ftp.list(false);
        }
    });
    disconnect(c);
    // A failed read keeps the older listing and hands out none of the partial entries.
    if (r.ok()) {
        m_listings.insert(key(dir), entries);
        r.value = std::move(entries);
    }
    return r;
}

DriveValue<RemoteFileStatus> RemoteDrive::stat(const QString& dir, const QString& name) {
    DriveValue<RemoteFileStatus> r;
    static_cast<DriveResult&>(r) = simple(QStringLiteral("Asking for ") + name, dir,
                                          [&] { r.value = m_ftp.fileStatus(name); });
    return r;
}

DriveValue<bool> RemoteDrive::download(const QString& dir, const QString& name,
                                       const QString& localFile, bool text) {
    DriveValue<bool> r;
    const bool ascii = text && !m_site.exactText;
    static_cast<DriveResult&>(r) = simple(QStringLiteral("Opening ") + name, dir, [&] {
        m_ftp.download(name, localFile, ascii ? FTP::Text : FTP::Binary);
    });
    if (r.ok() && ascii) r.value = repairDoubledLineEnds(localFile);
    return r;
}

DriveResult RemoteDrive::upload(const QString& dir, const QString& name, const QString& localFile,
                                bool text) {
    Call call(*this, QStringLiteral("Saving ") + name);
    DriveResult r;
    try {
        enter(dir);
    } catch (const ComponentError& e) {
        r.error = m_cancelled ? cancelError() : e;
        r.serverCopy = QStringLiteral("the server's copy is unchanged");
        return r;
    }
    replacing::Outcome placed = replacing::uploadReplacing(
        m_ftp, localFile, name, text && !m_site.exactText ? FTP::Text : FTP::Binary, steps());
    // Whatever it did, the listing no longer tells the directory as it is.
    m_listings.remove(key(dir));
    r.error = placed.error;
    // Only the number changes: the words from the upload still say how it ended, and cancelled()
    // becomes true.
    if (r.error && m_cancelled) r.error->number = componenterror::Cancelled;
    r.serverCopy = placed.serverCopy;
    r.leftBehind = placed.leftBehind;
    return r;
}

DriveResult RemoteDrive::rename(const QString& dir, const QString& from, const QString& to) {
    DriveResult r =
        simple(QStringLiteral("Renaming ") + from, dir, [&] { m_ftp.rename(from, to); });
    if (r.ok()) {
        const auto it = m_listings.find(key(dir));
        if (it != m_listings.end()) {
            const QByteArray old = rawName(from), now = rawName(to);
            // An entry that already had the new name goes first, or the listing would show that
            // name twice.
            it->removeIf([&](const DriveEntry& e) { return e.name == now; });
            for (DriveEntry& e : *it)
                if (e.name == old) e.name = now;
        }
    }
    return r;
}

DriveResult RemoteDrive::remove(const QString& dir, const QString& name) {
    DriveResult r =
        simple(QStringLiteral("Deleting ") + name, dir, [&] { m_ftp.deleteFile(name); });
    if (r.ok()) noteGone(dir, name);
    return r;
}

DriveResult RemoteDrive::makeDirectory(const QString& dir, const QString& name) {
    DriveResult r =
        simple(QStringLiteral("Making ") + name, dir, [&] { m_ftp.makeDirectory(name); });
    if (r.ok()) {
        const auto it = m_listings.find(key(dir));
        // Size and time stay unknown until the directory is listed fresh.
        if (it != m_listings.end()) it->append({rawName(name), DriveEntry::Directory, -1, {}});
    }
    return r;
}

DriveResult RemoteDrive::removeDirectory(const QString& dir, const QString& name) {
    DriveResult r =
        simple(QStringLiteral("Removing ") + name, dir, [&] { m_ftp.removeDirectory(name); });
    if (r.ok()) noteGone(dir, name);
    return r;
}

bool RemoteDrive::repairDoubledLineEnds(const QString& file) {
    Result<QByteArray> text = textfiles::readWhole(file);
    if (!text || !text->contains('\n')) return false;
    // Only where every line end is doubled: a lone CR before CR LF may be the page's own.
    qsizetype ends = 0;
    // One line end without two CRs before it ends the attempt: "a\r\r\nb\r\n" is left as it is,
    // while "a\r\r\nb\r\r\n" becomes "a\r\nb\r\n".
    for (qsizetype at = 0; (at = text->indexOf('\n', at)) >= 0; ++at, ++ends)
        if (at < 2 || text->at(at - 1) != '\r' || text->at(at - 2) != '\r') return false;
    text->replace("\r\r\n", "\r\n");
    return ends > 0 && textfiles::writeWhole(file, *text, false).ok();
}
