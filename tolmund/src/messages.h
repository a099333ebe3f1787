#pragma once

#include <prompts.h>

#include <QString>

class QWidget;

// The window that owns the program's messages and choosers: the page or dialog shown now.
QWidget* MessageOwner();

// An exclamation box with OK.
void ShowWarning(const QString& text, const QString& caption);
// A question box with Yes, No and Cancel; returns the button pressed.
prompts::Answer AskQuestion(const QString& text, const QString& caption);
// A question box with Yes and No; true for Yes.
bool AskYesNo(const QString& text, const QString& caption);

// A chooser filter of the form "Display|pattern||" in the form the file dialogs take.
QString ChooserFilter(const QString& filter);

// The open-file chooser; the empty text when cancelled.
QString ChooseOpenFile(const QString& filter);
// The save-file chooser starting at initialName; asks before an existing file is taken and
// goes back to the chooser on No. The empty text when cancelled.
QString ChooseSaveFile(const QString& filter, const QString& initialName);
