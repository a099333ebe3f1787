/*
 * Does a publish's server work over one FTP component: logs on at the first call that needs it,
 * lists folders, moves files, and turns the component's thrown errors into RemoteResult values.
 * Listing lines arrive through a signal, listedFields reads size and UTC time from them, and
 * listRemoteTree repeats this for a whole folder tree. The folder last entered is remembered, so
 * that work in one folder changes there once. A cancel may come from another thread; it is kept
 * under a lock and held back from the component while an upload's finishing steps run.
 */
#include "site_remote.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include "ftp.h"
#include "listing_parser.h"
#include "raw_text.h"
#include "replacing_upload.h"

namespace {

QString text(const QByteArray& bytes) { return rawtext::decode(bytes); }

// Gives 1 to 12, or 0 for no month, which listedFields uses as its test. Case is ignored, so "MAR"
// gives 3, but "March" gives 0 because of its length.
int monthOf(QByteArrayView t) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (t.size() != 3) return 0;
    const QByteArray l = t.toByteArray().toLower();
    for (int i = 0; i < 12; ++i)
        if (l == months[i]) return i + 1;
    return 0;
}

bool allDigits(QByteArrayView t) {
    if (t.isEmpty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// An impossible date such as 31 February gives -1, the mark of an unknown time.
qint64 utcSecs(const QDate& d, int h, int m) {
    if (!d.isValid()) return -1;
    return QDateTime(d, QTime(h, m), Qt::UTC).toSecsSinceEpoch();
}

}  // namespace

ListedFields listedFields(QByteArrayView line, qint64 nowSecs) {
    QList<QByteArrayView> tok;
    for (qsizetype i = 0; i < line.size() && tok.size() < 12;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const qsizetype from = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > from) tok << line.sliced(from, i - from);
    }
    ListedFields f;
    // Unix: ... SIZE MON DD HH:MM|YYYY NAME
    for (qsizetype i = 1; i + 2 < tok.size(); ++i) {
        const int month = monthOf(tok[i]);
        // A month counts only between two numbers. In "-rw-r--r-- 1 web web 5120 Mar 07 14:30
        // a.html" token 5 matches, with 5120 before it and 07 after; an owner called "mar" is
        // passed over when a group's name follows it.
        if (!month || !allDigits(tok[i - 1]) || !allDigits(tok[i + 1])) continue;
        const int day = tok[i + 1].toInt();
        const QByteArrayView when = tok[i + 2];
        f.size = tok[i - 1].toLongLong();
        if (when.size() == 5 && when[2] == ':') {
            // On 10 January 2025, "Dec 28" first becomes 28 December 2025, which is later than 12
            // January, and so turns into 28 December 2024. The two days of slack keep a date
            // slightly ahead, as from a server in another time zone, in this year.
            const QDate today = QDateTime::fromSecsSinceEpoch(nowSecs, Qt::UTC).date();
            QDate d(today.year(), month, day);
            // Without a year the date is within the last half year: a date ahead is last year's.
            if (d.isValid() && d > today.addDays(2)) d = QDate(today.year() - 1, month, day);
            f.time = utcSecs(d, when.first(2).toInt(), when.sliced(3).toInt());
        } else if (allDigits(when) && when.size() == 4) {
            f.time = utcSecs(QDate(when.toInt(), month, day), 0, 0);
        }
        return f;
    }
    // DOS: MM-DD-YY HH:MMAM SIZE|<DIR> NAME
    if (tok.size() >= 4 && tok[0].size() >= 8 && tok[0][2] == '-' && tok[1].size() >= 7 &&
        tok[1][2] == ':') {
        // A two-digit year below 70 falls in 20xx, the others in 19xx: "03-07-24" is 2024,
        // "03-07-98" is 1998. A ten-character date brings its full year.
        int year = tok[0].sliced(6).toInt();
        if (tok[0].size() == 8) year += year < 70 ? 2000 : 1900;
        // The remainder makes 12 o'clock zero before PM adds twelve: 12:15AM gives hour 0, 12:15PM
        // gives 12 and 02:30PM gives 14.
        int hour = tok[1].first(2).toInt() % 12;
        if (tok[1].sliced(5).startsWith("P") || tok[1].sliced(5).startsWith("p")) hour += 12;
        f.time = utcSecs(QDate(year, tok[0].first(2).toInt(), tok[0].sliced(3, 2).toInt()), hour,
                         tok[1].sliced(3, 2).toInt());
        if (allDigits(tok[2])) f.size = tok[2].toLongLong();
    }
    return f;
}

FtpSiteRemote::FtpSiteRemote(const SiteLogon& logon)
    : m_logon(logon), m_ftp(std::make_unique<FTP>()) {}

FtpSiteRemote::~FtpSiteRemote() {
    // After a cancel the session just closes: a polite log off could wait on a server that
    // no longer answers.
    if (!m_loggedOn || m_cancel) return;
    // A destructor must not throw, so a failed log-off is swallowed; the short stall timeout
    // limits the wait for a silent server.
    try {
        m_ftp->setCancelled(false);
        m_ftp->setStallTimeout(1000);
        m_ftp->logoff();
    } catch (const ComponentError&) {
    }
}

// The component reports failure by throwing, while callers here get a value. Only ComponentError
// is caught; any other exception passes through.
RemoteResult FtpSiteRemote::step(const std::function<void()>& call) {
    try {
        call();
    } catch (const ComponentError& e) {
        return {e};
    }
    return {};
}

// A failed log-on leaves m_loggedOn false, so the next call tries again. The remembered folder is
// dropped because a new session starts in a folder of the server's choosing.
RemoteResult FtpSiteRemote::logOnIfNeeded() {
    if (m_loggedOn) return {};
    m_ftp->setStallTimeout(m_logon.stallMs);
    RemoteResult r =
        step([this] { m_ftp->logon(FtpLogon(m_logon.site, m_logon.user, m_logon.password)); });
    m_loggedOn = r.ok();
    m_cwd.reset();
    return r;
}

QString FtpSiteRemote::password() const {
    const QString typed = m_ftp->typedPassword();
    return typed.isEmpty() ? m_logon.password : typed;
}

QString FtpSiteRemote::startFolder() {
    if (!logOnIfNeeded().ok()) return {};
    return m_ftp->currentDirectory();
}

void FtpSiteRemote::cancel() {
    std::lock_guard<std::mutex> l(m_cancelLock);
    // Only the first cancel starts the clock, so a repeated one does not reset the elapsed time
    // given to the upload's bounded steps.
    if (!m_cancel) m_cancelledAt.start();
    m_cancel = true;
    if (!m_finishing) m_ftp->setCancelled(true);
}

bool FtpSiteRemote::cancelled() {
    std::lock_guard<std::mutex> l(m_cancelLock);
    return m_cancel;
}

qint64 FtpSiteRemote::sinceCancelMs() {
    std::lock_guard<std::mutex> l(m_cancelLock);
    return m_cancel ? m_cancelledAt.elapsed() : -1;
}

// Lifts a cancel already given, so that the clean-up commands can still run, and lowers the stall
// timeout: 30000 becomes 1000, while 500 stays 500.
FtpSiteRemote::Finishing::Finishing(FtpSiteRemote& r) : m_r(r) {
    std::lock_guard<std::mutex> l(m_r.m_cancelLock);
    m_r.m_finishing = true;
    m_r.m_ftp->setCancelled(false);
    m_r.m_ftp->setStallTimeout(std::min(m_r.m_logon.stallMs, FinishingStallMs));
}

FtpSiteRemote::Finishing::~Finishing() {
    std::lock_guard<std::mutex> l(m_r.m_cancelLock);
    m_r.m_finishing = false;
    // A cancel that came during the step reaches the component here, and one lifted by the
    // constructor is put back.
    m_r.m_ftp->setCancelled(m_r.m_cancel);
    m_r.m_ftp->setStallTimeout(m_r.m_logon.stallMs);
}

TransferProgress FtpSiteRemote::progress() const { return m_ftp->Progress(); }

RemoteResult FtpSiteRemote::list(const QByteArray& dir, QList<RemoteEntry>* entries) {
    if (auto r = logOnIfNeeded(); !r.ok()) return r;
    if (auto r = enter(dir); !r.ok()) return r;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    auto c = QObject::connect(m_ftp.get(), &FTP::DirListLines, [&](const QByteArray& lines) {
        FTP::forEachListed(lines, [&](QByteArrayView l) {
            QByteArrayView name;
            const ListingEntry::Kind kind = classifyListingLine(l, &name);
            if (kind == ListingEntry::Ignored) return;
            const ListedFields f = listedFields(l, now);
            entries->append({name.toByteArray(), kind == ListingEntry::Directory, f.size, f.time});
        });
    });
    RemoteResult r = step([this] { m_ftp->list(); });
    // The handler refers to this call's locals, so it must be gone before they are. Since step
    // turns a ComponentError into a result, this line is also reached after a failed listing.
    QObject::disconnect(c);
    return r;
}

// The folder is remembered only once the change succeeded; after a failure it counts as unknown,
// so the next call sends the change again.
RemoteResult FtpSiteRemote::enter(const QByteArray& dir) {
    if (m_cwd == dir) return {};
    try {
        m_ftp->changeDirectory(text(dir));
    } catch (const ComponentError& e) {
        m_cwd.reset();
        return {e};
    }
    m_cwd = dir;
    return {};
}

std::optional<QString> FtpSiteRemote::nameFor(const QByteArray& path, RemoteResult* error) {
    // Over FTP the commands run in the file's own folder: a full path would have the server
    // change folders there and back for every file. SFTP names every path in full anyway.
    if (m_logon.site.trimmed().startsWith(QLatin1String("sftp://"), Qt::CaseInsensitive))
        return text(path);
    // "/site/a/b.html" enters "/site/a" and gives "b.html". For "/b.html" the part before the
    // slash is empty, so "/" is entered by name.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return text(path);
    *error = enter(slash == 0 ? QByteArray("/") : path.left(slash));
    if (!error->ok()) return std::nullopt;
    return text(path.mid(slash + 1));
}

RemoteResult FtpSiteRemote::upload(const QString& localFile, const QByteArray& path) {
    if (auto r = logOnIfNeeded(); !r.ok()) return r;
    RemoteResult entered;
    const auto name = nameFor(path, &entered);
    if (!name) return entered;
    // The drives' own rule: a scratch name renamed over the file, the old one stepping aside
    // where the server refuses that. Its clean-up steps run through a cancel, briefly.
    const replacing::Steps steps{[this](const std::function<void()>& action) {
                                     Finishing finishing(*this);
                                     return replacing::boundedStep(*m_ftp, sinceCancelMs(), action);
                                 },
                                 [this] { return cancelled(); }};
    const replacing::Outcome placed =
        replacing::uploadReplacing(*m_ftp, localFile, *name, FTP::Binary, steps);
    if (placed.ok()) return {std::nullopt, placed.serverCopy};
    ComponentError e = *placed.error;
    // Whatever error the broken-off transfer gave, after a cancel it is reported as Cancelled, so
    // that SiteSync counts the file as skipped and not as failed.
    if (cancelled()) e.number = componenterror::Cancelled;
    if (!placed.serverCopy.isEmpty()) {
        e.description = e.description.trimmed();
        if (e.description.endsWith(QLatin1Char('.'))) e.description.chop(1);
        e.description += QStringLiteral("; ") + placed.serverCopy;
    }
    return {e, placed.leftBehind.isEmpty() ? QString() : placed.serverCopy};
}

RemoteResult FtpSiteRemote::download(const QByteArray& path, const QString& localFile) {
    if (auto r = logOnIfNeeded(); !r.ok()) return r;
    RemoteResult r;
    const auto name = nameFor(path, &r);
    if (!name) return r;
    return step([&] { m_ftp->download(*name, localFile, FTP::Binary); });
}

RemoteResult FtpSiteRemote::remove(const QByteArray& path) {
    if (auto r = logOnIfNeeded(); !r.ok()) return r;
    RemoteResult r;
    const auto name = nameFor(path, &r);
    if (!name) return r;
    return step([&] { m_ftp->deleteFile(*name); });
}

RemoteResult FtpSiteRemote::makeDirectory(const QByteArray& path) {
    if (auto r = logOnIfNeeded(); !r.ok()) return r;
    return step([&] { m_ftp->makeDirectory(text(path)); });
}

QByteArray remoteJoin(const QByteArray& dir, const QByteArray& rel) {
    // "/site/" and "a/b.html" give "/site/a/b.html", and "/" with "a" gives "/a". An empty rel
    // gives the folder itself without trailing slashes.
    QByteArray root = dir;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    if (rel.isEmpty()) return root;
    return root.endsWith('/') ? root + rel : root + '/' + rel;
}

RemoteResult listRemoteTree(SiteRemote& remote, const QByteArray& dir,
                            const std::function<bool(QByteArrayView)>& leaveOut,
                            QList<std::pair<QByteArray, RemoteEntry>>* files,
                            QList<QByteArray>* folders) {
    // The walk is a queue, not a recursion; the empty path stands for dir itself, and each folder
    // found is listed after those already waiting.
    QList<QByteArray> pending{QByteArray()};
    while (!pending.isEmpty()) {
        const QByteArray rel = pending.takeFirst();
        QList<RemoteEntry> entries;
        if (auto r = remote.list(remoteJoin(dir, rel), &entries); !r.ok()) return r;
        for (const RemoteEntry& e : entries) {
            if (leaveOut && leaveOut(e.name)) continue;
            const QByteArray path = rel.isEmpty() ? e.name : rel + '/' + e.name;
            if (e.directory) {
                pending << path;
                if (folders) *folders << path;
            } else {
                files->append({path, e});
            }
        }
    }
    return {};
}
