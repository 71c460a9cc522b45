// Asks an X window to close the way a window manager's close button does: wmclose <window id>.
// Sends WM_DELETE_WINDOW through WM_PROTOCOLS; the client decides what closing means.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Xlib delivers request errors late, so this flag is only conclusive after an XSync.
bool g_xError = false;

// Replaces Xlib's default handler, which would end the process on a bad window id; Xlib ignores
// the return value.
int recordError(Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}

// A window that never announced WM_DELETE_WINDOW would not understand the message.
bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

// Leaves window untouched on failure. Base 0 reads the prefix: "0x1f" and "31" both give 31, while
// "010" is octal 8.
bool parseWindowId(const char* text, Window& window) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 0); // xdotool prints decimal, xwininfo hex
    // Rejects overflow, text without digits, trailing characters and 0, which is X's None.
    if (errno != 0 || end == text || *end != '\0' || value == 0) {
        return false;
    }
    window = static_cast<Window>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Window window = 0;
    if (argc != 2 || !parseWindowId(argv[1], window)) {
        std::fprintf(stderr, "usage: wmclose <window id>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wmclose: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(recordError);

    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const bool accepts = takesDeleteWindow(display, window, deleteWindow);
    XSync(display, False);
    // A nonexistent window also leaves accepts false, so the message is chosen by g_xError.
    if (g_xError || !accepts) {
        std::fprintf(stderr, "wmclose: window %s %s\n", argv[1],
                     g_xError ? "does not exist" : "does not accept WM_DELETE_WINDOW");
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    // Format 32 makes data.l the payload, one atom or timestamp per long.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Flushes the queued event and waits for any error, such as the window vanishing since the
    // check, before g_xError is read.
    XSync(display, False);
    XCloseDisplay(display);
    if (g_xError) {
        std::fprintf(stderr, "wmclose: sending to window %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
