#pragma once

#include <QMainWindow>

// The program's top-level window. It is never shown: creating it runs the whole interview,
// after which it asks itself to close, and closing it ends the program.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    CMainFrame();
};
