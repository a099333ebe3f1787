#pragma once

// The application object: starts the hidden main window, whose creation runs the interview.
class CHomepageApp {
  public:
    // Creates the main window and hides it; the message loop that follows ends when the
    // window is destroyed. A QApplication must exist.
    bool InitInstance();
};

extern CHomepageApp theApp;
