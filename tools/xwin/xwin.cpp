/*
 * Works on X11 windows from outside the program that owns them: finds one by title, reads its
 * attributes and pixels, asks it to close, and fakes pointer and key input. FindWindow polls the
 * window tree through SearchTree and TitleOf until a match or its deadline, and the id it returns
 * is what the functions taking a window expect. TapKey takes none, so its key goes wherever the
 * input focus is.
 */
#include "xwin.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace xwin {
namespace {

// Prefers _NET_WM_NAME, which holds UTF-8, and falls back to the older WM_NAME through XFetchName;
// a window with neither gives an empty string.
std::string TitleOf(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of the title are read.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Windows come and go while we walk the tree; a vanished one is not an error.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Goes depth first, testing a window before its children, and stops at the first match. A window
// that has the title but is not viewable yet is passed over, though its children are still
// searched.
Window SearchTree(Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0 &&
        attributes.map_state == IsViewable && TitleOf(display, window) == title) {
        return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) found = SearchTree(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

Window FindWindow(Display* display, const std::string& title, double seconds) {
    // Xlib's default handler ends the process on an error such as BadWindow; this one is
    // process-wide and stays in place after the return.
    XSetErrorHandler(IgnoreError);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const Window found = SearchTree(display, DefaultRootWindow(display), title);
        // The deadline is checked after a search, so even 0 seconds gives one full look at the
        // tree.
        if (found != 0 || std::chrono::steady_clock::now() > deadline) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Info GetInfo(Display* display, Window window) {
    Info info;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return info;
    info.title = TitleOf(display, window);
    info.width = attributes.width;
    info.height = attributes.height;
    info.mapped = attributes.map_state == IsViewable;
    return info;
}

Picture Capture(Display* display, Window window) {
    Picture picture;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return picture;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    // The size is set only once the image is in hand, so a failed capture stays 0x0 with no
    // pixels.
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu));
    XDestroyImage(image);
    return picture;
}

void SendDeleteWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers this to the client that created the window,
    // which decides itself whether to close.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool MovePointer(Display* display, Window window, int x, int y, bool flush) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) return false;
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The fake motion takes root coordinates: with the window's origin at (100, 50), x 10 and y 20
    // become (110, 70).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    if (flush) XFlush(display);
    return true;
}

bool TapKey(Display* display, const char* keysymName) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) return false;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    if (code == 0) return false;
    // Press and release go as a pair; without the release the server would hold the key down.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

}  // namespace xwin
