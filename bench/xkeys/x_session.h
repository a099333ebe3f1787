#pragma once

// Keys typed into an X server and the repaints they bring, seen from outside the programs: the
// keys go in through the XTest extension, the repaints come back as the Damage extension's
// events for the whole screen. No X header leaks out of here (its macros clash with Qt's).
#include <QString>
#include <QtGlobal>

namespace bench {

class XSession {
  public:
    // Starts a virtual X server on a free display; a failure ends the run.
    explicit XSession(const char* bench);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The DISPLAY value for the programs to start on it.
    QString display() const { return m_display; }

    // The largest shown top-level window of process pid, once there is one; 0 after timeoutMs.
    unsigned long windowOf(qint64 pid, int timeoutMs);
    // Gives the window the keyboard and raises it; the pointer goes out of every window.
    void focus(unsigned long window);
    // Waits until nothing has been drawn for quietMs, at most maxMs in all.
    void waitQuiet(int quietMs, int maxMs);
    // Presses and releases the key (an X keysym, with Control held when asked) and gives the
    // seconds from the press to the first drawing after it, or -1 when nothing was drawn within
    // timeoutMs. Then waits for the drawing to end before it returns.
    double keyToRepaint(unsigned long keysym, bool control, int timeoutMs);
    // A key that is not timed, then the drawing it brings.
    void key(unsigned long keysym, bool control = false);

  private:
    void press(unsigned long keysym, bool control);
    // Waits up to timeoutMs for drawing; true when some came.
    bool waitDamage(int timeoutMs);
    void* m_display_ = nullptr;  // Display*
    QString m_display;
    qint64 m_server = -1;
    unsigned long m_damage = 0;
    int m_damageEvent = 0;
    const char* m_bench;
};

}  // namespace bench
