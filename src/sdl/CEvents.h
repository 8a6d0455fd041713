#pragma once

#include <SDL.h>

#include <cstdint>

// What the program knows of its window's events: whether a quit has been
// taken, and where the mouse was last seen.
class CEvents {
public:
    std::int32_t mouseX;
    std::int32_t mouseY;
    bool quit;

    CEvents() : mouseX(0), mouseY(0), quit(false) {}

    void Poll();  // takes at most one event
    bool QuitRequested() const { return quit; }
    void Delay(std::uint32_t ms);
};

extern CEvents events;
