// Linked into the web build in place of three of SDL's entry points (the
// linker's --wrap): SDL_Init turns SDL's own sleep after every present off,
// and SDL_RenderPresent hands the browser control about once a display frame
// instead (pacing.js); a present is timed from its SDL_UpdateTexture on. The
// program itself is the same as on the desktop.

#include <SDL.h>
#include <emscripten.h>

extern "C" {

int __real_SDL_Init(Uint32 flags);
int __real_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
void __real_SDL_RenderPresent(SDL_Renderer* renderer);

// pacing.js
int grainfall_presented(double milliseconds);
void grainfall_wait_for_frame(void);

namespace {
double presentStart = 0;  // when the frame being presented began to upload
}  // namespace

int __wrap_SDL_Init(Uint32 flags) {
    // SDL's sleep is a setTimeout(0), which browsers clamp to 4 ms or more.
    SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE);
    return __real_SDL_Init(flags);
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    presentStart = emscripten_get_now();
    return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    if (grainfall_presented(emscripten_get_now() - presentStart) != 0) grainfall_wait_for_frame();
}

}  // extern "C"
