#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline double seconds(const std::function<void()>& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The size of the job: BENCH_SCALE times the bench's own size (bench/run --growth sets it).
double scale();
qint64 scaled(qint64 size);
// How often to repeat: BENCH_RUNS when set, else the bench's own count.
int runs(int usual);

inline void report(const char* name, double ours, double anchor) {
    std::printf("bench %s: ours=%.6f anchor=%.6f ratio=%.3f\n", name, ours, anchor,
                anchor > 0 ? ours / anchor : 0.0);
    std::fflush(stdout);
}
// The bench line from the medians, and a second line with the spread of both sides.
void report(const char* name, const std::vector<double>& ours, const std::vector<double>& anchor);
// "bench NAME memory: peak above idle=… MB file=… MB ratio=…", then note.
void reportMemory(const char* name, qint64 peakAbove, qint64 fileSize, const QString& note = {});

// "bench NAME doubling: ..." for a run that must grow about linearly from smallCount to largeCount.
inline void reportDoubling(const char* name, const char* unit, int smallCount, double small,
                           int largeCount, double large) {
    std::printf("bench %s doubling: %d %s=%.6f %d %s=%.6f ratio=%.3f (limit 2.3)\n", name,
                smallCount, unit, small, largeCount, unit, large, small > 0 ? large / small : 0.0);
    std::fflush(stdout);
}

// Ends the run with "NAME: what" on stderr.
[[noreturn]] void fail(const char* name, const QString& what);

// Wall time of running a program to its end.
double runProcess(const QString& program, const QStringList& args);

// A program run to its end with its standard input and output on files (empty: inherited),
// with its wall time and peak resident size.
struct ChildRun {
    double seconds = 0;
    qint64 peakBytes = 0;
    int exitCode = -1;
};
ChildRun runChild(const QStringList& command, const QString& stdinFile = {},
                  const QString& stdoutFile = {});

// Resident set size and its peak of this process, in bytes.
qint64 residentBytes();
qint64 peakResidentBytes();
// The peak restarts from the current size, so that what follows measures alone.
void resetPeak();
// The peak of this process above its size when made: what the action in between took.
class PeakProbe {
  public:
    PeakProbe() : m_idle(residentBytes()) { resetPeak(); }
    qint64 above() const { return std::max<qint64>(0, peakResidentBytes() - m_idle); }

  private:
    qint64 m_idle;
};

// vim opening file in a pseudo terminal of rows x cols without vimrc, viminfo or swap file,
// until its first screen shows marker (text from the top of the file) and it quit on ":q!".
// Ends the run when vim fails or never shows marker. before: vim options ahead of the file
// (e.g. --cmd "syntax on").
ChildRun timedVim(const char* name, const QString& file, const QByteArray& marker, int rows = 40,
                  int cols = 120, const QStringList& before = {});

// Writes data to path; a failure ends the run.
void writeFile(const QString& path, const QByteArray& data);
// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString& path);
// The two files hold the same bytes.
bool sameFiles(const QString& a, const QString& b);

// Runs a Python script on file that times its own work and prints "<seconds> <count>"; a failed
// run ends the bench with "NAME: python failed".
struct PythonTiming {
    double seconds = 0;
    QByteArray count;
};
PythonTiming timedPython(const char* name, const char* script, const QString& file,
                         const QStringList& more = {});

// An HTML-looking text of about size bytes, lines ended by CR LF.
QByteArray sampleHtml(qint64 size);
// The same text on one line (a minified page).
QByteArray sampleOneLine(qint64 size);
// count lines of about 50 bytes holding find once, then lines without it, size bytes in all.
QByteArray sampleWithMatches(qint64 size, qint64 count, const QByteArray& find);

// Lets queued work, layout and painting run until the window is idle.
void settle();

}  // namespace bench
