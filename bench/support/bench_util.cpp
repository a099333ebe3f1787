/*
 * Runs and times the programs a benchmark compares, makes their sample documents, reads this
 * process's memory figures and prints the result lines. Children whose peak memory is wanted go
 * through fork and wait4, which reports it; the others go through QProcess. The environment can
 * change the sizes and the number of runs without a rebuild. Peak memory of this process is
 * measured by calling resetPeak first, then doing the work, then reading peakResidentBytes.
 */
#include "bench_util.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace bench {

double scale() {
    // Read once, so all sizes in a process use the same factor. A value that is missing, not a
    // number, zero or negative counts as 1.
    static const double s = [] {
        bool ok = false;
        const double v = qEnvironmentVariable("BENCH_SCALE").toDouble(&ok);
        return ok && v > 0 ? v : 1.0;
    }();
    return s;
}

// Never below 1, so a tiny scale still leaves something to measure: 1000000 at scale 0.5 gives
// 500000, at 0.000000001 it gives 1 instead of 0.
qint64 scaled(qint64 size) { return std::max<qint64>(1, std::llround(double(size) * scale())); }

// BENCH_RUNS replaces the caller's usual count; it does not multiply it.
int runs(int usual) {
    bool ok = false;
    const int v = qEnvironmentVariable("BENCH_RUNS").toInt(&ok);
    return ok && v > 0 ? v : usual;
}

void report(const char* name, const std::vector<double>& ours, const std::vector<double>& anchor) {
    report(name, median(ours), median(anchor));
    auto lo = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    };
    auto hi = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    std::printf("bench %s spread: ours=%.6f..%.6f anchor=%.6f..%.6f runs=%zu\n", name, lo(ours),
                hi(ours), lo(anchor), hi(anchor), ours.size());
    std::fflush(stdout);
}

void reportMemory(const char* name, qint64 peakAbove, qint64 fileSize, const QString& note) {
    const double mb = 1024.0 * 1024.0;
    std::printf("bench %s memory: peak above idle=%.1f MB file=%.1f MB ratio=%.2f%s%s\n", name,
                double(peakAbove) / mb, double(fileSize) / mb,
                fileSize > 0 ? double(peakAbove) / double(fileSize) : 0.0,
                note.isEmpty() ? "" : " ", qPrintable(note));
    std::fflush(stdout);
}

void fail(const char* name, const QString& what) {
    std::fprintf(stderr, "%s: %s\n", name, qPrintable(what));
    std::exit(1);
}

double runProcess(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The time includes creating the process. The -1 lifts QProcess's default limit of 30 seconds.
    return seconds([&] {
        p.start(program, args);
        p.waitForFinished(-1);
    });
}

namespace {
std::vector<QByteArray> argvOf(const QStringList& command) {
    std::vector<QByteArray> out;
    for (const QString& a : command) out.push_back(a.toLocal8Bit());
    return out;
}
// The pointers borrow the arrays' memory, so args must outlive them unchanged. execvp needs the
// closing null.
std::vector<char*> pointers(std::vector<QByteArray>& args) {
    std::vector<char*> p;
    for (QByteArray& a : args) p.push_back(a.data());
    p.push_back(nullptr);
    return p;
}
}  // namespace

ChildRun runChild(const QStringList& command, const QString& stdinFile, const QString& stdoutFile) {
    // The arguments are built before the fork: another thread could hold the allocator's lock at
    // that moment, and the child would then wait for it forever.
    std::vector<QByteArray> args = argvOf(command);
    std::vector<char*> argv = pointers(args);
    const QByteArray in = stdinFile.toLocal8Bit(), out = stdoutFile.toLocal8Bit();
    ChildRun r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!in.isEmpty()) {
            const int fd = open(in.constData(), O_RDONLY);
            // _exit skips the exit handlers and stdio buffers copied from the parent. Status 126
            // means a redirection failed, 127 that the program could not be run.
            if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
        }
        if (!out.isEmpty()) {
            const int fd = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return r;
    int status = 0;
    rusage usage{};
    // Without the retry, a signal arriving here would leave status at zero, which reads as a
    // successful exit.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Linux gives ru_maxrss in kilobytes. A child ended by a signal gets exit code -1.
    r.peakBytes = qint64(usage.ru_maxrss) * 1024;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ChildRun timedVim(const char* name, const QString& file, const QByteArray& marker, int rows,
                  int cols, const QStringList& before) {
    std::vector<QByteArray> args =
        argvOf(QStringList{QStringLiteral("vim"), QStringLiteral("-u"), QStringLiteral("NONE"),
                           QStringLiteral("-i"), QStringLiteral("NONE"), QStringLiteral("-n")} +
               before + QStringList{file});
    std::vector<char*> argv = pointers(args);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    int master = -1;
    ChildRun r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) fail(name, QStringLiteral("no pseudo terminal for vim"));
    // Reads what vim draws; the keys go in once the marker showed, since typed-ahead keys would
    // let vim skip drawing the screen at all.
    QByteArray seen;
    bool shown = false;
    char buf[65536];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        // The minute applies to each wait for output, not to the whole run. After the kill the
        // exit code is -1, so the check at the end fails the benchmark.
        const int ready = poll(&p, 1, 60000);
        if (ready <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;  // EIO: vim is gone
        // Reading goes on after the marker was seen, so vim cannot block on a full terminal buffer
        // while it quits.
        if (!shown) {
            seen.append(buf, n);
            if (seen.contains(marker)) {
                shown = true;
                // Escape leaves any pending mode, and q! drops the changes made by the commands in
                // before.
                const char quit[] = "\x1b:q!\r";
                if (write(master, quit, sizeof quit - 1) < 0) break;
            } else if (seen.size() > marker.size()) {
                // Keeps the tail, since a marker may be split between two reads: for 13 bytes, up
                // to 12 can already be here.
                seen = seen.right(marker.size() + 4096);
            }
        }
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    close(master);
    r.peakBytes = qint64(usage.ru_maxrss) * 1024;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!shown || r.exitCode != 0) fail(name, QStringLiteral("vim did not show the file and quit"));
    return r;
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool sameFiles(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    // Sizes are compared first; then both files are read in step, 1 MB at a time, so neither is
    // held whole in memory.
    if (fa.size() != fb.size()) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}

PythonTiming timedPython(const char* name, const char* script, const QString& file,
                         const QStringList& more) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"), QString::fromLatin1(script), file} + more);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: python failed\n", name);
        std::exit(1);
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    // The script prints its own timing, which leaves out the interpreter's start, and optionally a
    // count: "0.2 500" gives 0.2 seconds and "500".
    return {fields.value(0).toDouble(), fields.size() == 2 ? fields[1] : QByteArray()};
}

static qint64 statusField(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            // "VmRSS:   1234 kB" becomes "1234 kB", then 1234 * 1024 = 1263616 bytes.
            QByteArray v = line.mid(qstrlen(key)).trimmed();
            return v.split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

qint64 residentBytes() { return statusField("VmRSS:"); }
qint64 peakResidentBytes() { return statusField("VmHWM:"); }

void resetPeak() {
    // Writing 5 sets VmHWM back to the current resident size, so an earlier peak cannot hide a
    // later, smaller one.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Adds whole lines until size is reached, then the closing tags, so the result runs slightly over:
// a size of 100 gives 47 + 83 + 16 = 146 bytes.
QByteArray sampleHtml(qint64 size) {
    const QByteArray line =
        "<p class=\"body\">Some <b>bold</b> text and <a href=\"page.htm\">a link</a> here.</p>\r\n";
    QByteArray out;
    out.reserve(size + line.size());
    out += "<HTML><HEAD><TITLE>Large</TITLE></HEAD><BODY>\r\n";
    while (out.size() < size) out += line;
    out += "</BODY></HTML>\r\n";
    return out;
}

QByteArray sampleOneLine(qint64 size) {
    QByteArray out = sampleHtml(size);
    // Dropping the line ends leaves the text a little shorter than sampleHtml made it.
    out.replace("\r\n", "");
    return out;
}

// The count is exact only if find does not occur in the fixed words of either line; "dog" would
// match in both.
QByteArray sampleWithMatches(qint64 size, qint64 count, const QByteArray& find) {
    const QByteArray hit = "<p>A quick brown " + find + " jumps over the lazy dog.</p>\r\n";
    const QByteArray miss = "<p>The lazy dog sleeps on, and on.</p>\r\n";
    QByteArray text;
    text.reserve(size + hit.size());
    // The matches spread over the whole text, as in a real page.
    const qint64 lines = std::max<qint64>(count, size / miss.size());
    for (qint64 i = 0, placed = 0; text.size() < size || placed < count; ++i) {
        if (placed < count && placed * lines <= i * count) {
            text += hit;
            ++placed;
        } else {
            text += miss;
        }
    }
    return text;
}

void settle() {
    // Handling an event can post further ones, hence several passes. None of them waits, so a
    // timer that is not yet due is not waited for.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace bench
