#pragma once

#include "CColor.h"

#include <cstdint>

// SDL's handles are opaque: declared here, this header needs none of SDL's.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The canvas: one window, its renderer, and a pixel buffer in main memory
// that reaches the window through one upload of the whole texture per
// Present.
class CScreen {
public:
    std::int32_t width;
    std::int32_t height;
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;  // exists exactly while pixels does
    CColor* pixels;        // width * height, row after row; null until CreateBuffer

    // Every field starts empty; SDL's objects and the buffer come later.
    CScreen()
        : width(0), height(0), window(nullptr), renderer(nullptr), texture(nullptr), pixels(nullptr) {}

    void Init(const char* title, std::int32_t w, std::int32_t h);
    void CreateBuffer();
    void Clear(CColor color);
    void SetPixel(std::int32_t x, std::int32_t y, CColor color) {
        pixels[y * width + x] = color;
    }
    void Present();
    void Close();

    std::int32_t Offset(std::int32_t x, std::int32_t y) const { return y * width + x; }
    CColor GetPixel(std::int32_t x, std::int32_t y) const { return pixels[Offset(x, y)]; }
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color);

private:
    struct Step {
        std::int32_t dx;
        std::int32_t dy;
    };
    void LineWalk(std::int32_t x, std::int32_t y, std::int32_t majorLen, std::int32_t minorLen,
                  Step major, Step minor, CColor color);
};

extern CScreen screen;
