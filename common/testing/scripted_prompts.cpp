/*
 * Queues steps through the builder methods and feeds them to the program's prompts, first in,
 * first out. Each override describes its prompt to take(), which logs it, checks the kind of the
 * front step and hands that step over. The override then picks the part of the step its caller
 * needs, or gives a cancel-like value when no step fits. Steps must be queued before the prompt
 * comes, as nothing here waits for a user.
 */
#include "scripted_prompts.h"

#include <gtest/gtest.h>

#include <QDialog>

using prompts::Answer;

const char* kindName(ScriptedPrompts::Kind k) {
    switch (k) {
        case ScriptedPrompts::Kind::Message:
            return "message";
        case ScriptedPrompts::Kind::Input:
            return "input";
        case ScriptedPrompts::Kind::OpenFile:
            return "open file";
        case ScriptedPrompts::Kind::SaveFile:
            return "save file";
        case ScriptedPrompts::Kind::Color:
            return "colour";
        case ScriptedPrompts::Kind::Font:
            return "font";
        case ScriptedPrompts::Kind::Dialog:
            return "dialog";
    }
    return "?";
}

ScriptedPrompts::ScriptedPrompts() { prompts::install(this); }

// Uninstalls first, so that no later prompt reaches an object being destroyed. The failure gives
// the number of steps left but the kind of the first only.
ScriptedPrompts::~ScriptedPrompts() {
    prompts::install(nullptr);
    if (!m_steps.empty())
        ADD_FAILURE() << m_steps.size() << " scripted prompt(s) never shown; next is a "
                      << kindName(m_steps.front().kind);
}

ScriptedPrompts& ScriptedPrompts::message(Answer answer) {
    m_steps.push_back({Kind::Message, answer, {}, {}, {}, {}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::input(const QString& answer) {
    m_steps.push_back({Kind::Input, Answer::Ok, answer, {}, {}, {}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::openFile(const QString& path) {
    m_steps.push_back({Kind::OpenFile, Answer::Ok, path, {}, {}, {}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::openFiles(const QStringList& paths) {
    // The first path goes into text as well, so a dialog for a single file can take this step; an
    // empty list leaves both empty, which reads as a cancel.
    m_steps.push_back({Kind::OpenFile, Answer::Ok, paths.value(0), {}, {}, {}, paths});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::folder(const QString& path) { return openFile(path); }
ScriptedPrompts& ScriptedPrompts::saveFile(const QString& path) {
    m_steps.push_back({Kind::SaveFile, Answer::Ok, path, {}, {}, {}});
    return *this;
}
// No colour stands for a cancelled dialog, yet the step is still used up.
ScriptedPrompts& ScriptedPrompts::color(std::optional<QColor> c) {
    m_steps.push_back({Kind::Color, Answer::Ok, {}, c, {}, {}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::font(std::optional<QFont> f) {
    m_steps.push_back({Kind::Font, Answer::Ok, {}, {}, f, {}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::dialog(std::function<int(QDialog&)> fn) {
    m_steps.push_back({Kind::Dialog, Answer::Ok, {}, {}, {}, std::move(fn)});
    return *this;
}

QStringList ScriptedPrompts::messages() const {
    QStringList out;
    for (const auto& s : m_shown)
        if (s.kind == Kind::Message) out << s.text;
    return out;
}

// The prompt is recorded before any check, so shown() lists unexpected ones too. On a wrong kind
// the step stays at the front: a later prompt of its kind can still take it, otherwise the
// destructor reports it. ADD_FAILURE does not end the test, so callers need a fallback for
// nullopt.
std::optional<ScriptedPrompts::Step> ScriptedPrompts::take(Kind kind, const Shown& shown) {
    m_shown.push_back(shown);
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": \"" << shown.text.toStdString()
                      << "\"";
        return std::nullopt;
    }
    if (m_steps.front().kind != kind) {
        ADD_FAILURE() << "expected a " << kindName(m_steps.front().kind) << " but got a "
                      << kindName(kind) << ": \"" << shown.text.toStdString() << "\"";
        return std::nullopt;
    }
    Step s = std::move(m_steps.front());
    m_steps.pop_front();
    return s;
}

Answer ScriptedPrompts::message(QWidget*, const QString& text, const QString& title,
                                prompts::Icon icon, prompts::Buttons buttons) {
    auto s = take(Kind::Message, {Kind::Message, text, title, icon, buttons, {}});
    // Without a step, a box with only OK gets Ok and any other set of buttons gets Cancel.
    if (!s) return buttons == prompts::Buttons::Ok ? Answer::Ok : Answer::Cancel;
    return s->answer;
}

QString ScriptedPrompts::input(QWidget*, const QString& prompt, const QString& title,
                               const QString& defaultAnswer) {
    auto s = take(Kind::Input, {Kind::Input, prompt, title, prompts::Icon::None,
                                prompts::Buttons::OkCancel, defaultAnswer});
    return s ? s->text : QString();
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& dir,
                                      const QString& filter) {
    // In the log, the filter stands as text and the starting folder as defaultAnswer.
    auto s = take(Kind::OpenFile, {Kind::OpenFile, filter, title, {}, {}, dir});
    return s ? s->text : QString();
}

QStringList ScriptedPrompts::openFileNamesWithPlaces(QWidget*, const QString& title,
                                                     const QString& dir, const QString& filter,
                                                     const QStringList&) {
    auto s = take(Kind::OpenFile, {Kind::OpenFile, filter, title, {}, {}, dir});
    if (!s) return {};
    // Paths "a" and "b" from openFiles come back as both; openFile("a") has no paths and gives a
    // list of one; an empty text gives an empty list.
    if (!s->paths.isEmpty()) return s->paths;
    return s->text.isEmpty() ? QStringList() : QStringList{s->text};
}

QString ScriptedPrompts::folderName(QWidget*, const QString& title, const QString& dir,
                                    const QStringList&) {
    auto s = take(Kind::OpenFile, {Kind::OpenFile, {}, title, {}, {}, dir});
    return s ? s->text : QString();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& dir,
                                      const QString& filter) {
    auto s = take(Kind::SaveFile, {Kind::SaveFile, filter, title, {}, {}, dir});
    return s ? s->text : QString();
}

std::optional<QColor> ScriptedPrompts::color(QWidget*, const QColor& initial) {
    // name() gives the form "#rrggbb", so the log does not show the alpha value.
    auto s = take(Kind::Color, {Kind::Color, initial.name(), {}, {}, {}, {}});
    return s ? s->colorValue : std::nullopt;
}

std::optional<QFont> ScriptedPrompts::font(QWidget*, const QFont& initial) {
    auto s = take(Kind::Font, {Kind::Font, initial.toString(), {}, {}, {}, {}});
    return s ? s->fontValue : std::nullopt;
}

int ScriptedPrompts::exec(QDialog& dialog) {
    auto s =
        take(Kind::Dialog, {Kind::Dialog, dialog.objectName(), dialog.windowTitle(), {}, {}, {}});
    // A step with an empty callback is rejected too, without the dialog being shown.
    if (!s || !s->dialogFn) return QDialog::Rejected;
    dialog.show();
    // show() does not block, so the callback runs at once on a visible dialog. Its return value is
    // the result, even if it called done() with another one; done() hides the dialog, hence the
    // check below.
    int r = s->dialogFn(dialog);
    if (dialog.isVisible()) dialog.hide();
    return r;
}
