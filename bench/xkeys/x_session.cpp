/*
 * Starts a private Xvfb server, feeds it synthetic keys through XTest and times the drawing they
 * cause through Damage events on the root window. The constructor must get the server's display
 * number before it connects as a client. A caller then finds a program's window, focuses it, waits
 * for quiet and sends keys. The waits share one damage object, which has to be emptied before it
 * can announce new drawing.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;

[[noreturn]] void failed(const char* bench, const char* what) {
    std::fprintf(stderr, "%s: %s\n", bench, what);
    std::exit(1);
}

int msSince(Clock::time_point t0) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}
}  // namespace

#define DPY static_cast<Display*>(m_display_)

XSession::XSession(const char* bench) : m_bench(bench) {
    int fds[2];
    if (pipe(fds) != 0) failed(bench, "no pipe for Xvfb");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // If exec fails, this exit closes the child's end of the pipe without running the parent's
        // exit handlers. The parent then reads end of file and an empty number.
        _exit(127);
    }
    // The parent has to drop its own write end, or the read below would never see end of file when
    // Xvfb dies early.
    close(fds[1]);
    if (pid < 0) failed(bench, "cannot start Xvfb");
    m_server = pid;
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) failed(bench, "Xvfb did not start");
    m_display = QStringLiteral(":") + QString::fromStdString(number);
    m_display_ = XOpenDisplay(m_display.toLatin1().constData());
    if (!m_display_) failed(bench, "cannot open the X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(DPY, &event, &error, &major, &minor))
        failed(bench, "the X server has no XTest");
    if (!XDamageQueryExtension(DPY, &m_damageEvent, &error))
        failed(bench, "the X server has no Damage");
    // At this report level a notice comes only when the damage region goes from empty to
    // non-empty. Until XDamageSubtract empties it again, further drawing stays silent.
    m_damage = XDamageCreate(DPY, DefaultRootWindow(DPY), XDamageReportNonEmpty);
    XSync(DPY, False);
}

XSession::~XSession() {
    if (m_display_) {
        XDamageDestroy(DPY, m_damage);
        XCloseDisplay(DPY);
    }
    if (m_server > 0) {
        kill(pid_t(m_server), SIGTERM);
        waitpid(pid_t(m_server), nullptr, 0);
    }
}

unsigned long XSession::windowOf(qint64 pid, int timeoutMs) {
    const Atom pidAtom = XInternAtom(DPY, "_NET_WM_PID", False);
    const auto t0 = Clock::now();
    while (msSince(t0) < timeoutMs) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        Window best = 0;
        long bestArea = 0;
        if (XQueryTree(DPY, DefaultRootWindow(DPY), &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(DPY, children[i], &a) || a.map_state != IsViewable)
                    continue;
                Atom type;
                int format;
                unsigned long items, after;
                unsigned char* data = nullptr;
                bool ours = false;
                if (XGetWindowProperty(DPY, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                       &format, &items, &after, &data) == Success &&
                    data) {
                    // Xlib hands back 32-bit property items as an array of longs, even where long
                    // has 64 bits, hence the cast.
                    ours = items == 1 && qint64(*reinterpret_cast<unsigned long*>(data)) == pid;
                    XFree(data);
                }
                const long area = long(a.width) * a.height;
                // The largest window wins, so a 1000x750 main window (750000) beats a 200x30 popup
                // (6000) of the same process.
                if (ours && area > bestArea) best = children[i], bestArea = area;
            }
            if (children) XFree(children);
        }
        if (best) return best;
        usleep(20000);
    }
    return 0;
}

void XSession::focus(unsigned long window) {
    XRaiseWindow(DPY, window);
    XSetInputFocus(DPY, window, RevertToParent, CurrentTime);
    // Out of every window, so that no hover or tooltip draws.
    XTestFakeMotionEvent(DPY, -1, DisplayWidth(DPY, 0) - 2, DisplayHeight(DPY, 0) - 2, 0);
    XSync(DPY, False);
}

bool XSession::waitDamage(int timeoutMs) {
    const auto t0 = Clock::now();
    for (;;) {
        // Queued events must be drained before poll: those Xlib has already read no longer make
        // the socket readable.
        while (XPending(DPY)) {
            XEvent e;
            XNextEvent(DPY, &e);
            if (e.type == m_damageEvent + XDamageNotify) return true;
        }
        // Other events can wake poll early, so the remaining time is worked out anew each round:
        // 1200 ms into a 3000 ms limit leaves 1800.
        const int left = timeoutMs - msSince(t0);
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(DPY), POLLIN, 0};
        poll(&p, 1, left);
    }
}

void XSession::waitQuiet(int quietMs, int maxMs) {
    const auto t0 = Clock::now();
    do {
        // Emptying the region rearms the notice, and each drawing restarts the quiet period. The
        // limit is checked only between rounds, so the total can pass maxMs by about one quietMs.
        XDamageSubtract(DPY, m_damage, 0, 0);
        XSync(DPY, False);
    } while (waitDamage(quietMs) && msSince(t0) < maxMs);
}

void XSession::press(unsigned long keysym, bool control) {
    const KeyCode ctrl = XKeysymToKeycode(DPY, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(DPY, keysym);
    // Keycode 0 means the keymap lacks the keysym. Shift is never pressed, so a capital letter's
    // keysym would type the small letter.
    if (!code) failed(m_bench, "a key the X server has no code for");
    if (control) XTestFakeKeyEvent(DPY, ctrl, True, 0);
    XTestFakeKeyEvent(DPY, code, True, 0);
    XTestFakeKeyEvent(DPY, code, False, 0);
    if (control) XTestFakeKeyEvent(DPY, ctrl, False, 0);
    XFlush(DPY);
}

double XSession::keyToRepaint(unsigned long keysym, bool control, int timeoutMs) {
    // Drawing from before the key is counted out: the first notice after this is the key's.
    XDamageSubtract(DPY, m_damage, 0, 0);
    // The round trip makes the server finish the subtraction and deliver older notices, which the
    // loop then discards.
    XSync(DPY, False);
    while (XPending(DPY)) {
        XEvent e;
        XNextEvent(DPY, &e);
    }
    // The clock starts before the key is sent, so the result includes the trip through the server
    // and the program's own handling.
    const auto t0 = Clock::now();
    press(keysym, control);
    const bool drawn = waitDamage(timeoutMs);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    // The rest of the key's drawing ends before the next key, and so does drawing that came too
    // late to count: it must not pass for the next key's.
    waitQuiet(drawn ? 30 : 300, 30000);
    return drawn ? s : -1;
}

void XSession::key(unsigned long keysym, bool control) {
    press(keysym, control);
    waitQuiet(100, 30000);
}

}  // namespace bench
