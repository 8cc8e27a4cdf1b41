// Test support: waiting for, finding and closing the game's process and window.
#include "support/game_process.h"

#include <X11/Xatom.h>

#include <csignal>
#include <cstring>
#include <thread>

#include <sys/wait.h>

int waitForExit(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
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

}  // namespace

Window findGameWindow(Display* display) {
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
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, caption) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

namespace {

// A window's property of the given type as bytes; empty when it has none.
std::string windowProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &items, &left, &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as longs.
        const std::size_t itemSize = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
        if (actualType == type) value.assign(reinterpret_cast<char*>(data), items * itemSize);
        XFree(data);
    }
    return value;
}

}  // namespace

Window findDialogWindow(Display* display, std::string& title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XSync(display, False);
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        for (unsigned i = 0; i < count && !found; ++i) {
            const std::string types = windowProperty(display, children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM);
            for (std::size_t at = 0; at + sizeof(Atom) <= types.size(); at += sizeof(Atom)) {
                Atom type = 0;
                std::memcpy(&type, types.data() + at, sizeof type);
                if (type == dialog) found = children[i];
            }
        }
        if (found)
            title = windowProperty(display, found, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
    }
    if (children) XFree(children);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return found;
}

Window waitForGameWindow(Display* display, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Window window = 0;
    while (!window && std::chrono::steady_clock::now() < deadline) {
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
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}
