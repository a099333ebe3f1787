#include "revisions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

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
        QString name = chance::now().toString(QStringLiteral("mmss")) +
                       QString::number(chance::below(10000));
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
// Queues one revision whose text comes from body(file) after the header.
void queueRevision(const WorkingDir& dir, const QString& title,
                   std::function<bool(textfiles::ReplacingFile&)> body) {
    // Names and stamps come from the clock here; only the writing moves to the writer.
    const QString path = revisionPath(dir);
    const QString stamp = dateAndTime();
    const QByteArray header = "BACKUP\r\n" + rawtext::encode(title) + "\r\n" + stamp.toLocal8Bit() +
                              "\r\n-------------\r\n";
    const QByteArray entry = rawtext::encode(title + QStringLiteral("  [") + stamp + QStringLiteral("]")) +
                             "\r\n" + path.toLocal8Bit() + "\r\n";
    const QString index = dir.path(QStringLiteral("revision\\revision.zvn"));
    writer().start([path, header, body = std::move(body), entry, index] {
        textfiles::ReplacingFile file(path);
        // A revision the index does not name would never be offered, nor deleted.
        if (file.open() && file.write(header) && body(file) && file.commit() &&
            !textfiles::append(index, entry))
            QFile::remove(file.target());
        QMutexLocker lock(&pendingLock);
        pendingPaths.remove(path);
    });
}
}  // namespace

void WriteRevision(const WorkingDir& dir, const QByteArray& text, const QString& title) {
    queueRevision(dir, title, [text](textfiles::ReplacingFile& file) {
        return file.write(text) && file.write(textfiles::crlf);
    });
}

void WriteRevisionFromFile(const WorkingDir& dir, const QString& savedFile, const QString& title) {
    // Opened now: a later save replaces the path, not what this descriptor reads.
    const int fd = ::open(QFile::encodeName(savedFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    auto shared = std::make_shared<int>(fd);
    queueRevision(dir, title, [shared](textfiles::ReplacingFile& file) {
        const bool ok = file.copyFrom(*shared);
        ::close(*shared);
        *shared = -1;
        return ok;
    });
}

void WaitForRevisions() { writer().waitForDone(); }
