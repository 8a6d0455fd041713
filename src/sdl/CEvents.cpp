/*
 * Keeps the latest quit and mouse state, fed by one queued event per Poll; nothing here clears
 * quit.
 */
#include "CEvents.h"

#include "CSDL.h"

#include <cstdint>

CEvents events;

void CEvents::Poll() {
    SDL_Event event;
    // With no event waiting, the last mouse position stays.
    if (sdl.PollEvent(&event) == 0) return;
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_MOUSEMOTION) {
        mouseX = event.motion.x;
        mouseY = event.motion.y;
    }
}

void CEvents::Delay(std::uint32_t ms) { sdl.Delay(ms); }
