#pragma once

#include <SDL.h>

#include <cstdint>

// Every SDL call of the program. The checked wrappers end the process with
// one line on standard output when SDL reports a failure; the others pass
// the call straight through. Init also fails where SDL found no display and
// fell back to a video driver that shows nothing, unless that driver was
// asked for (SDL_VIDEODRIVER).
class CSDL {
public:
    void Init(Uint32 flags);
    void Quit();

    SDL_Window* CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
    void DestroyWindow(SDL_Window* window);

    SDL_Renderer* CreateRenderer(SDL_Window* window, int index, Uint32 flags);
    void DestroyRenderer(SDL_Renderer* renderer);
    void SetRenderDrawColor(SDL_Renderer* renderer, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b, std::uint8_t a);
    void RenderClear(SDL_Renderer* renderer);
    void RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                    const SDL_Rect* dst);
    void RenderPresent(SDL_Renderer* renderer);

    SDL_Texture* CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
    void UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
    void DestroyTexture(SDL_Texture* texture);

    int PollEvent(SDL_Event* event);
    void Delay(Uint32 ms);

    // Prints "Error in <name> : <SDL's error text>" and exits with status 1.
    [[noreturn]] void Fail(const char* name);
    // The same report with a text of our own, for failures SDL knows nothing of.
    [[noreturn]] void FailWith(const char* name, const char* text);
};

extern CSDL sdl;
