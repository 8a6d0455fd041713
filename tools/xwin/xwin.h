#pragma once

// A few things a person does to a window, done through Xlib: find it by its
// title, look at it, take a picture of it, move the mouse and type over it,
// and close it with the window manager's close button.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xwin {

struct Info {
    std::string title;
    int width = 0;
    int height = 0;
    bool mapped = false;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row
};

// The first top-level window whose title is exactly `title`, waiting up to
// `seconds` for it to be mapped; 0 when there is none by then.
Window FindWindow(Display* display, const std::string& title, double seconds);

Info GetInfo(Display* display, Window window);
Picture Capture(Display* display, Window window);

// What a window manager sends when the user clicks the close button.
void SendDeleteWindow(Display* display, Window window);

// Real input through the XTEST extension: pointer moves over the window and
// key presses. False when the server lacks XTEST.
bool MovePointer(Display* display, Window window, int x, int y, bool flush = true);
bool TapKey(Display* display, const char* keysymName);

}  // namespace xwin
