#pragma once

class QKeySequence;
class QMdiSubWindow;
class QWidget;

// The busy pointer for as long as it lives.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Moves w so that the size it is shown with sits in the middle of the primary screen's free
// area; without a screen it stays where it is.
void centreOnScreen(QWidget* w);

// The same, matching the middle points as QRect::center() rounds them (which can differ from
// centreOnScreen by a pixel); the dialogs that place themselves this way keep their places.
void centreMidpointOnScreen(QWidget* w);

// Centres w now, at every show and whenever its size changes while shown, so a dialog whose
// panes come and go stays in the middle.
void keepCentred(QWidget* w);

// Takes key from the document window's own menu, so that a menu command of the main window with
// that key is not ambiguous (an ambiguous key does nothing).
void dropSystemMenuKey(QMdiSubWindow* sub, const QKeySequence& key);
