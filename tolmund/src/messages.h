#pragma once

#include <prompts.h>

#include <QString>

// An exclamation box with OK, owned by no window.
void ShowWarning(const QString& text, const QString& caption);
// A question box with Yes, No and Cancel, owned by no window; returns the button pressed.
prompts::Answer AskQuestion(const QString& text, const QString& caption);

// A chooser filter of the form "Display|pattern||" in the form the file dialogs take.
QString ChooserFilter(const QString& filter);

// The open-file chooser; the empty text when cancelled.
QString ChooseOpenFile(const QString& filter);
// The save-file chooser starting at initialName; asks before an existing file is taken and
// goes back to the chooser on No. The empty text when cancelled.
QString ChooseSaveFile(const QString& filter, const QString& initialName);
