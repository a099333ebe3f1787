#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "../prompts.h"

class QDialog;

// Answers prompts from a script and records everything shown. A prompt the script does not
// expect, or of another kind than the next step, fails the running test.
class ScriptedPrompts : public prompts::Prompts {
  public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Color, Font, Dialog };

    struct Shown {
        Kind kind;
        QString text;  // message text, input prompt, dialog title or object name
        QString title;
        prompts::Icon icon = prompts::Icon::None;
        prompts::Buttons buttons = prompts::Buttons::Ok;
        QString defaultAnswer;
    };

    ScriptedPrompts();            // installs itself
    ~ScriptedPrompts() override;  // uninstalls; fails the test if steps were left unused

    // Script steps, taken in order.
    ScriptedPrompts& message(prompts::Answer answer = prompts::Answer::Ok);
    ScriptedPrompts& input(const QString& answer);
    ScriptedPrompts& openFile(const QString& path);
    // Several files from the one open dialog that takes them; none is a cancel.
    ScriptedPrompts& openFiles(const QStringList& paths);
    // A folder from the folder dialog (an open-file step too).
    ScriptedPrompts& folder(const QString& path);
    ScriptedPrompts& saveFile(const QString& path);
    ScriptedPrompts& color(std::optional<QColor> c);
    ScriptedPrompts& font(std::optional<QFont> f);
    // The callback runs while the dialog is shown (fill fields, click buttons) and returns the
    // result exec() gives; it may also call dialog.done().
    ScriptedPrompts& dialog(std::function<int(QDialog&)> fn);

    const std::vector<Shown>& shown() const { return m_shown; }
    // Texts of every message shown, in order.
    QStringList messages() const;
    bool done() const { return m_steps.empty(); }
    void clear() { m_shown.clear(); }

    prompts::Answer message(QWidget* parent, const QString& text, const QString& title,
                            prompts::Icon icon, prompts::Buttons buttons) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultAnswer) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override;
    QStringList openFileNamesWithPlaces(QWidget* parent, const QString& title, const QString& dir,
                                        const QString& filter, const QStringList& places) override;
    QString folderName(QWidget* parent, const QString& title, const QString& dir,
                       const QStringList& places) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    int exec(QDialog& dialog) override;

  private:
    struct Step {
        Kind kind;
        prompts::Answer answer = prompts::Answer::Ok;
        QString text;
        std::optional<QColor> colorValue;
        std::optional<QFont> fontValue;
        std::function<int(QDialog&)> dialogFn;
        QStringList paths = {};
    };
    // The next step if it is of this kind; otherwise records a test failure.
    std::optional<Step> take(Kind kind, const Shown& shown);

    std::deque<Step> m_steps;
    std::vector<Shown> m_shown;
};

const char* kindName(ScriptedPrompts::Kind k);
