// Test support: waiting for, finding and closing the game's process and window.
#include "support/game_process.h"

#include <csignal>
#include <cstring>
#include <thread>

#include <sys/wait.h>

#include <X11/Xutil.h>

// Waits for a child process to end, and finds, awaits and closes the game's window through Xlib.
// waitForGameWindow repeats findGameWindow until it succeeds, and its result can go to sendClose.
// Both waits use the steady clock, so setting the system time does not change their limits.
// waitForExit needs a child of the calling process, since waitpid reports no other.
int waitForExit(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // WNOHANG returns 0 at once while the process runs, which lets the loop watch the
        // deadline.
        if (waitpid(process, &status, WNOHANG) == process) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(process, SIGKILL);
    waitpid(process, &status, 0);
    return -1;
}

namespace {

// A window listed by XQueryTree may be gone before its name is asked for (the video layer makes and
// drops a helper window while it starts); Xlib's own handler would end the test process then.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

enum class WindowKind { game, messageBox };

// The game's window has a class hint; a message box has none and counts only while it is mapped.
bool isKind(Display* display, Window window, WindowKind kind) {
    XClassHint hint = {};
    const bool hasClass = XGetClassHint(display, window, &hint) != 0;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (kind == WindowKind::game) return hasClass;
    XWindowAttributes attributes = {};
    return !hasClass && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

Window findCaptioned(Display* display, WindowKind kind) {
    static const char caption[] = "Bay Courier";
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XSync(display, False);
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    struct RestoreHandler {
        Display* display;
        int (*handler)(Display*, XErrorEvent*);
        ~RestoreHandler() {
            XSync(display, False);
            XSetErrorHandler(handler);
        }
    } restore{display, previousHandler};
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // Read as bytes: a box names itself in UTF-8, which XFetchName does not return; the
        // caption is plain ASCII either way.
        XTextProperty name = {};
        if (XGetWMName(display, children[i], &name) && name.value) {
            const bool captioned = name.format == 8 && name.nitems == sizeof caption - 1 &&
                                   std::memcmp(name.value, caption, sizeof caption - 1) == 0;
            if (captioned && isKind(display, children[i], kind)) found = children[i];
            XFree(name.value);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

Window findGameWindow(Display* display) { return findCaptioned(display, WindowKind::game); }

Window findGameMessageBox(Display* display) { return findCaptioned(display, WindowKind::messageBox); }

Window waitForGameWindow(Display* display, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Window window = 0;
    while (!window && std::chrono::steady_clock::now() < deadline) {
        // The sleep comes before the look, so a limit of zero returns 0 without searching.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findGameWindow(display);
    }
    return window;
}

void sendClose(Display* display, Window window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}
