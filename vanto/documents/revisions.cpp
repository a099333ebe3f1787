#include "revisions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <thread>

#include "clock.h"
#include "raw_text.h"
#include "text_files.h"

namespace {

// Revisions are written one after the other off the user-interface thread: a save returns
// once the document is on disk, and the index keeps the order of the saves.
QThreadPool& writer() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}
QMutex pendingLock;
QSet<QString> pendingPaths;  // revision files queued but not yet written

QString revisionPath(const WorkingDir& dir) {
    // Minutes, seconds and chance alone may repeat; draw again rather than overwrite.
    for (int attempt = 0;; ++attempt) {
        QString name =
            chance::now().toString(QStringLiteral("mmss")) + QString::number(chance::below(10000));
        if (attempt >= 1000) name += QLatin1Char('_') + QString::number(attempt);
        const QString path = dir.path(QStringLiteral("revision\\") + name);
        QMutexLocker lock(&pendingLock);
        if (!QFile::exists(path) && !pendingPaths.contains(path)) {
            pendingPaths.insert(path);
            return path;
        }
    }
}

// The system's own date and time forms (the time with seconds, without a time zone).
QString dateAndTime() {
    const QDateTime now = chance::now();
    const QLocale l = QLocale::system();
    QString timeFormat = l.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    return l.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           l.toString(now.time(), timeFormat.trimmed());
}

}  // namespace

namespace {
// Where a revision goes and what it and its index entry say; names and stamps come from the
// clock when it is asked for.
struct RevisionPlace {
    QString path, index;
    QByteArray header, entry;
};
RevisionPlace placeRevision(const WorkingDir& dir, const QString& title) {
    RevisionPlace r;
    r.path = revisionPath(dir);
    const QString stamp = dateAndTime();
    r.header = "BACKUP\r\n" + rawtext::encode(title) + "\r\n" + stamp.toLocal8Bit() +
               "\r\n-------------\r\n";
    r.entry = rawtext::encode(title + QStringLiteral("  [") + stamp + QStringLiteral("]")) +
              "\r\n" + r.path.toLocal8Bit() + "\r\n";
    r.index = dir.path(QStringLiteral("revision\\revision.zvn"));
    return r;
}
// A revision the index does not name would never be offered, nor deleted.
void commitRevision(textfiles::ReplacingFile& file, const RevisionPlace& r) {
    if (file.commit() && !textfiles::append(r.index, r.entry)) QFile::remove(file.target());
}
void unpend(const QString& path) {
    QMutexLocker lock(&pendingLock);
    pendingPaths.remove(path);
}

// Queues one revision whose text comes from body(file) after the header.
void queueRevision(const WorkingDir& dir, const QString& title,
                   std::function<bool(textfiles::ReplacingFile&)> body) {
    // Only the writing moves to the writer.
    writer().start([r = placeRevision(dir, title), body = std::move(body)] {
        textfiles::ReplacingFile file(r.path);
        if (file.open() && file.write(r.header) && body(file)) commitRevision(file, r);
        unpend(r.path);
    });
}
}  // namespace

struct RevisionDraft::State {
    RevisionPlace place;
    textfiles::ReplacingFile file;
    bool written = false;
    std::thread writing;
    explicit State(RevisionPlace p) : place(std::move(p)), file(place.path) {}
};

RevisionDraft::RevisionDraft(const WorkingDir& dir, QByteArrayView text, const QString& title)
    : m(std::make_unique<State>(placeRevision(dir, title))) {
    State* s = m.get();
    s->writing = std::thread([s, text] {
        s->written = s->file.open() && s->file.write(s->place.header) && s->file.write(text) &&
                     s->file.write(textfiles::crlf);
    });
}

RevisionDraft::~RevisionDraft() {
    if (!m) return;
    if (m->writing.joinable()) m->writing.join();
    m->file.cancel();
    unpend(m->place.path);
}

void RevisionDraft::keep() {
    if (!m) return;
    m->writing.join();
    WaitForRevisions();  // the index keeps the order of the saves
    if (m->written) commitRevision(m->file, m->place);
    m->file.cancel();
    unpend(m->place.path);
    m.reset();
}

void WriteRevision(const WorkingDir& dir, const QByteArray& text, const QString& title) {
    queueRevision(dir, title, [text](textfiles::ReplacingFile& file) {
        return file.write(text) && file.write(textfiles::crlf);
    });
}

void WaitForRevisions() { writer().waitForDone(); }
