// Linked into the web build in place of two of SDL's entry points (the
// linker's --wrap): SDL_Init turns SDL's own sleep after every present off,
// and SDL_RenderPresent hands the browser control about once a display frame
// instead (pacing.js). The program itself is the same as on the desktop.

#include <SDL.h>

extern "C" {

int __real_SDL_Init(Uint32 flags);
void __real_SDL_RenderPresent(SDL_Renderer* renderer);

// pacing.js
int grainfall_presented(void);
void grainfall_wait_for_frame(void);

int __wrap_SDL_Init(Uint32 flags) {
    // SDL's sleep is a setTimeout(0), which browsers clamp to 4 ms or more.
    SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE);
    return __real_SDL_Init(flags);
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    if (grainfall_presented() != 0) grainfall_wait_for_frame();
}

}  // extern "C"
