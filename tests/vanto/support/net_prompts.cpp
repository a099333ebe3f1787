/*
 * Answers message boxes with OK without showing them and turns the other kinds of prompt into test
 * failures. Those still return an empty or zero result, because ADD_FAILURE does not stop the
 * test, so the calling code runs on.
 */
#include "net_prompts.h"

#include <gtest/gtest.h>

prompts::Answer AcceptingPrompts::message(QWidget*, const QString& text, const QString&,
                                          prompts::Icon, prompts::Buttons) {
    messages << text;
    // The text is recorded before the hook runs, so onMessage already finds it in messages.
    if (onMessage) onMessage(text);
    return prompts::Answer::Ok;
}

QString AcceptingPrompts::input(QWidget*, const QString& prompt, const QString&, const QString&) {
    ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return {};
}

QString AcceptingPrompts::openFileName(QWidget*, const QString& title, const QString&,
                                       const QString&) {
    ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
    return {};
}

QString AcceptingPrompts::saveFileName(QWidget*, const QString& title, const QString&,
                                       const QString&) {
    ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
    return {};
}

std::optional<QColor> AcceptingPrompts::color(QWidget*, const QColor&) {
    ADD_FAILURE() << "unexpected colour dialog";
    return {};
}

std::optional<QFont> AcceptingPrompts::font(QWidget*, const QFont&) {
    ADD_FAILURE() << "unexpected font dialog";
    return {};
}

int AcceptingPrompts::exec(QDialog&) {
    ADD_FAILURE() << "unexpected dialog";
    // 0 is QDialog::Rejected, as if the dialog had been dismissed.
    return 0;
}
