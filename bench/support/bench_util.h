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

inline void report(const char* name, double ours, double anchor) {
    std::printf("bench %s: ours=%.6f anchor=%.6f ratio=%.3f\n", name, ours, anchor,
                anchor > 0 ? ours / anchor : 0.0);
    std::fflush(stdout);
}

// "bench NAME doubling: ..." for a run that must grow about linearly from smallCount to largeCount.
inline void reportDoubling(const char* name, const char* unit, int smallCount, double small,
                           int largeCount, double large) {
    std::printf("bench %s doubling: %d %s=%.6f %d %s=%.6f ratio=%.3f (limit 2.3)\n", name,
                smallCount, unit, small, largeCount, unit, large, small > 0 ? large / small : 0.0);
    std::fflush(stdout);
}

// Wall time of running a program to its end.
double runProcess(const QString& program, const QStringList& args);
// Resident set size and its peak of this process, in bytes.
qint64 residentBytes();
qint64 peakResidentBytes();

// Writes data to path; a failure ends the run.
void writeFile(const QString& path, const QByteArray& data);
// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString& path);

// Runs a Python script on file that times its own work and prints "<seconds> <count>"; a failed
// run ends the bench with "NAME: python failed".
struct PythonTiming {
    double seconds = 0;
    QByteArray count;
};
PythonTiming timedPython(const char* name, const char* script, const QString& file);

// An HTML-looking text of about size bytes, lines ended by CR LF.
QByteArray sampleHtml(qint64 size);

}  // namespace bench
