#pragma once

#include <QByteArray>
#include <QString>

#include "edit_box.h"

class QWidget;
struct FolvarSettings;

// What the commands below the windows need of the program: the active document, the window
// that owns their messages, and the settings. The main window is the one that provides it.
class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // The window that owns messages and dialogs.
    virtual QWidget* ownerWindow() = 0;
    // The edit box of the active document; nullptr when none is open.
    virtual EditBox* activeBox() const = 0;
    // The active document's file; empty for an untitled document or none.
    virtual QString activePath() const = 0;
    // Replaces the active document's whole text and marks it changed.
    virtual void replaceActiveText(const QByteArray& text) = 0;
    virtual void replaceActiveLoaded(EditBox::LoadedText&& text) = 0;
    // Saves the active document by the Save rules; false when nothing was written.
    virtual bool saveActive() = 0;
    // Puts the keyboard on the active document: its window in front, the caret in its text.
    virtual void focusActiveDocument() = 0;
    virtual int openDocumentCount() const = 0;
    virtual FolvarSettings& settings() = 0;
};
