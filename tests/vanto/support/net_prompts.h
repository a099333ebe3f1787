#pragma once

#include <QStringList>
#include <functional>

#include "prompts.h"

// Answers every message box with OK and records its text; for tests in which how often a
// message comes depends on timing (the transfer watchdog). Other prompts fail the test.
class AcceptingPrompts : public prompts::Prompts {
  public:
    AcceptingPrompts() { prompts::install(this); }
    ~AcceptingPrompts() override { prompts::install(nullptr); }

    QStringList messages;
    // Runs as each message is shown.
    std::function<void(const QString&)> onMessage;

    prompts::Answer message(QWidget*, const QString& text, const QString&, prompts::Icon,
                            prompts::Buttons) override;
    QString input(QWidget*, const QString&, const QString&, const QString&) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    std::optional<QColor> color(QWidget*, const QColor&) override;
    std::optional<QFont> font(QWidget*, const QFont&) override;
    int exec(QDialog&) override;
};
