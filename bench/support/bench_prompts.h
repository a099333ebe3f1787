#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "prompts.h"

namespace bench {

// Installed for its lifetime. A prompt would make the figures meaningless, so every one ends the
// run, except the Open dialog when a path is given for it and the one message that is expected.
class BenchPrompts : public prompts::Prompts {
  public:
    explicit BenchPrompts(const char* name, QString openPath = {}, QString expected = {})
        : m_name(name), m_openPath(std::move(openPath)), m_expected(std::move(expected)) {
        prompts::install(this);
    }
    ~BenchPrompts() override { prompts::install(nullptr); }
    BenchPrompts(const BenchPrompts&) = delete;
    BenchPrompts& operator=(const BenchPrompts&) = delete;

    // How many times the expected message was shown.
    int shownExpected = 0;
    // Plays the user's part in the dialogs the action shows (none expected when empty).
    std::function<int(QDialog&)> onDialog;

    prompts::Answer message(QWidget*, const QString& text, const QString&, prompts::Icon,
                            prompts::Buttons) override {
        if (m_expected.isEmpty() || text != m_expected) fail("message", text);
        ++shownExpected;
        return prompts::Answer::Ok;
    }
    // Answers the input boxes the action asks (none expected when empty).
    std::function<QString(const QString&)> onInput;

    QString input(QWidget*, const QString& text, const QString&, const QString&) override {
        if (!onInput) fail("question", text);
        return onInput(text);
    }
    QString openFileName(QWidget*, const QString& title, const QString&, const QString&) override {
        if (m_openPath.isEmpty()) fail("open dialog", title);
        return m_openPath;
    }
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString&) override {
        fail("save dialog", title);
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    int exec(QDialog& d) override {
        if (!onDialog) fail("dialog", d.windowTitle());
        return onDialog(d);
    }

  private:
    [[noreturn]] void fail(const char* kind, const QString& what) const {
        std::fprintf(stderr, "%s: unexpected %s: %s\n", m_name, kind, qPrintable(what));
        std::exit(1);
    }
    const char* m_name;
    QString m_openPath, m_expected;
};

}  // namespace bench
