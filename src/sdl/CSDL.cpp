/*
 * Wraps SDL so that callers need no error checks of their own: a checked wrapper whose SDL call
 * fails passes its name to Fail, which adds SDL's error text and ends in FailWith. The Create
 * calls therefore return only non-null handles, which the caller keeps until it gives them to the
 * matching Destroy call. Init has to come first and Quit after the last handle is destroyed.
 */
#include "CSDL.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CSDL sdl;

namespace {

// Where SDL finds no display it starts video on a driver that shows nothing.
// Those run only when asked for by name.
bool ShowsNothing() {
    // Null while no video driver is running, hence the test before strcmp.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool blind = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // An unset or empty hint counts as not asked: SDL_VIDEODRIVER=dummy passes, SDL's own fallback
    // to dummy does not.
    return blind && (asked == nullptr || *asked == '\0');
}

}  // namespace

void CSDL::Init(Uint32 flags) {
    if (SDL_Init(flags) != 0) Fail("CSDL::Init");
    // Tested after SDL_Init, which picks the driver; without the video flag there is none to
    // judge.
    if ((flags & SDL_INIT_VIDEO) != 0 && ShowsNothing()) {
        FailWith("CSDL::Init",
                 "No display found (open it on a desktop or over ssh -X; from its source, ./run.sh shows it on a "
                 "virtual display)");
    }
}

void CSDL::Quit() { SDL_Quit(); }

SDL_Window* CSDL::CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (window == nullptr) Fail("CSDL::CreateWindow");
    return window;
}

void CSDL::DestroyWindow(SDL_Window* window) { SDL_DestroyWindow(window); }

SDL_Renderer* CSDL::CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (renderer == nullptr) Fail("CSDL::CreateRenderer");
    return renderer;
}

void CSDL::DestroyRenderer(SDL_Renderer* renderer) { SDL_DestroyRenderer(renderer); }

void CSDL::SetRenderDrawColor(SDL_Renderer* renderer, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b, std::uint8_t a) {
    if (SDL_SetRenderDrawColor(renderer, r, g, b, a) != 0) Fail("CSDL::SetRenderDrawColor");
}

void CSDL::RenderClear(SDL_Renderer* renderer) {
    if (SDL_RenderClear(renderer) != 0) Fail("CSDL::RenderClear");
}

void CSDL::RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                      const SDL_Rect* dst) {
    if (SDL_RenderCopy(renderer, texture, src, dst) != 0) Fail("CSDL::RenderCopy");
}

void CSDL::RenderPresent(SDL_Renderer* renderer) { SDL_RenderPresent(renderer); }

SDL_Texture* CSDL::CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w,
                                 int h) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, w, h);
    if (texture == nullptr) Fail("CSDL::CreateTexture");
    return texture;
}

void CSDL::UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                         int pitch) {
    if (SDL_UpdateTexture(texture, rect, pixels, pitch) != 0) Fail("CSDL::UpdateTexture");
}

void CSDL::DestroyTexture(SDL_Texture* texture) { SDL_DestroyTexture(texture); }

// Never waits: 1 when an event was taken from the queue, 0 when it is empty.
int CSDL::PollEvent(SDL_Event* event) { return SDL_PollEvent(event); }

void CSDL::Delay(Uint32 ms) { SDL_Delay(ms); }

void CSDL::Fail(const char* name) { FailWith(name, SDL_GetError()); }

void CSDL::FailWith(const char* name, const char* text) {
    std::printf("Error in %s : %s\n", name, text);
    // Flushes standard output, so the line gets out, but does not unwind the stack: destructors of
    // the callers' locals never run.
    std::exit(1);
}
