#pragma once

#include <QString>
#include <utility>
#include <variant>

// Why an operation failed: the classic error number (0 where none applies), its description
// in the words a message gives it, and what the message adds below them (often nothing).
struct Failure {
    int number = 0;
    QString description;
    QString detail = {};

    // The message that shows it: the description and, after a blank line, the detail.
    QString message() const {
        return detail.isEmpty() ? description : description + QStringLiteral("\r\n\r\n") + detail;
    }
};

// A value, or the failure that kept the operation from giving one. Below the windows an
// operation returns this instead of throwing or writing through an out-parameter; the window
// that started it shows the failure once.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // Only when !ok().
    const Failure& failure() const { return std::get<1>(m_state); }

    // A failure equals no value.
    friend bool operator==(const Result& r, const T& v) { return r.ok() && r.value() == v; }

  private:
    std::variant<T, Failure> m_state;
};

// An operation that gives nothing but success or its failure; `return {};` is success.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const Failure& failure() const { return m_failure; }

  private:
    Failure m_failure;
    bool m_failed = false;
};

// Drops a result on purpose. Each call says why its failure needs no word to anyone.
template <typename T>
void ignoreFailure(const Result<T>&) {}
