/*
 * Serves time and random numbers from one process-wide source: the system's own until install()
 * puts another in its place.
 */
#include "clock.h"

#include <QRandomGenerator>

namespace chance {

namespace {
class SystemSource : public Source {
  public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    double unit() override { return QRandomGenerator::global()->generateDouble(); }
};
Source* installed = nullptr;
}  // namespace

Source& current() {
    static SystemSource system;
    return installed ? *installed : system;
}

void install(Source* s) { installed = s; }

int below(int bound) {
    if (bound <= 0) return 0;
    int v = static_cast<int>(unit() * bound);
    // A source that returned 1.0 would give bound itself: with bound 6, 6 becomes 5.
    return v >= bound ? bound - 1 : v;
}

double FixedSource::unit() {
    // splitmix64: repeatable and well spread
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the quotient stays below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

}  // namespace chance
