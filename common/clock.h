#pragma once

#include <QDateTime>
#include <cstdint>

// Time and pseudo-random numbers come from here, so that names made from them (revisions,
// overlay IDs, group files) and inserted dates can be fixed in tests.
namespace chance {

class Source {
  public:
    virtual ~Source() = default;
    virtual QDateTime now() = 0;
    // A number in [0, 1), like a classic Rnd.
    virtual double unit() = 0;
};

Source& current();
// Installs s (not owned); nullptr goes back to the system clock and generator.
void install(Source* s);

inline QDateTime now() { return current().now(); }
inline double unit() { return current().unit(); }
// An integer in [0, bound).
int below(int bound);

// A fixed time and a repeatable generator for tests.
class FixedSource : public Source {
  public:
    explicit FixedSource(QDateTime t = QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)),
                         std::uint64_t seed = 1)
        : m_now(std::move(t)), m_state(seed) {}
    QDateTime now() override { return m_now; }
    double unit() override;
    void setNow(const QDateTime& t) { m_now = t; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

  private:
    QDateTime m_now;
    std::uint64_t m_state;
};

}  // namespace chance
