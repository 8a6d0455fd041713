// Linked into the web build in place of the SDL functions named __wrap_
// here (the linker's --wrap, for each of them; GrainfallWeb.cmake reads the
// list from this file). Around the program's SDL calls the web build hands
// the browser control (pacing.h), keeps each present and draws only those
// the browser may show (presents.h), and makes the renderer and texture
// again after a lost graphics context (context.h).

#include "context.h"
#include "pacing.h"
#include "presents.h"

#include <SDL.h>

extern "C" {

int __real_SDL_Init(Uint32 flags);
SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
int __real_SDL_PollEvent(SDL_Event* event);

int __wrap_SDL_Init(Uint32 flags) {
    StartPacing();
    YieldIfDue();
    return __real_SDL_Init(flags);
}

SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    YieldIfDue();
    return __real_SDL_CreateWindow(title, x, y, w, h, flags);
}

// Making the renderer makes the WebGL context and compiles SDL's shaders on
// it: the longest step of start-up, one SDL call, and a task of its own.
SDL_Renderer* __wrap_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    YieldNow();
    SDL_Renderer* made = CreateKeptRenderer(window, index, flags);
    YieldNow();
    return made;
}

// The first paint and present follow, in a task of their own.
SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    YieldIfDue();
    SDL_Texture* made = CreateKeptTexture(renderer, format, access, w, h);
    YieldNow();
    return made;
}

int __wrap_SDL_PollEvent(SDL_Event* event) {
    YieldIfDue();
    return __real_SDL_PollEvent(event);
}

// A present's three calls are kept, and drawn at the program's next poll
// if the browser may show the picture (YieldIfDue). Nothing else is drawn
// in between: with WebGL, SDL flushes its batched commands at an update.
int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (!RebuildIfRestored()) return -1;  // SDL's error says why
    return KeepUpdate(texture, rect, pixels, pitch);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* destination) {
    KeepCopy(renderer, texture, source, destination);
    return 0;
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    KeepPresent(renderer);
    Presented();
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture) { DestroyKeptTexture(texture); }

void __wrap_SDL_DestroyRenderer(SDL_Renderer* renderer) { DestroyKeptRenderer(renderer); }

}  // extern "C"
