#pragma once

#include <sys/resource.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace bench {

// CPU seconds of the whole process (every thread, user and system).
inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for the given wall seconds, as a window left alone does, and gives the
// process's CPU seconds over those wall seconds.
inline double idleCpuShare(double wallSeconds) {
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(qint64(wallSeconds * 1000)), &loop,
                       &QEventLoop::quit);
    loop.exec();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return wall > 0 ? (cpuSeconds() - cpu0) / wall : 0;
}

}  // namespace bench
