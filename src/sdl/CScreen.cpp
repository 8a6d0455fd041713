#include "CScreen.h"

#include "CColor.h"
#include "CSDL.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

CScreen screen;

namespace {

constexpr Uint32 INIT_FLAGS = SDL_INIT_TIMER | SDL_INIT_VIDEO;
constexpr Uint32 WINDOW_FLAGS = SDL_WINDOW_SHOWN;
constexpr int FIRST_SUPPORTING_DRIVER = -1;
constexpr Uint32 RENDERER_FLAGS = SDL_RENDERER_ACCELERATED;  // no vsync: the loop runs flat out
constexpr int BYTES_PER_PIXEL = static_cast<int>(sizeof(CColor));

std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
std::int32_t Abs(std::int32_t v) { return v < 0 ? -v : v; }

}  // namespace

void CScreen::Init(const char* title, std::int32_t w, std::int32_t h) {
    sdl.Init(INIT_FLAGS);
    width = w;
    height = h;
    window = sdl.CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              WINDOW_FLAGS);
    renderer = sdl.CreateRenderer(window, FIRST_SUPPORTING_DRIVER, RENDERER_FLAGS);
}

void CScreen::CreateBuffer() {
    texture = sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                width, height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // An array larger than any object would make even the nothrow new throw.
    const bool tooLarge =
        count > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(CColor);
    pixels = tooLarge ? nullptr : new (std::nothrow) CColor[count];
    if (pixels == nullptr) sdl.FailWith("CScreen::CreateBuffer", "Out of memory");
    std::memset(static_cast<void*>(pixels), 0, count * sizeof(CColor));
}

void CScreen::Clear(CColor color) {
    if (pixels == nullptr) {
        sdl.SetRenderDrawColor(renderer, color.red, color.green, color.blue, color.alpha);
        sdl.RenderClear(renderer);
        return;
    }
    for (std::int32_t i = 0; i < width * height; ++i) pixels[i] = color;
}

void CScreen::Present() {
    if (pixels != nullptr) {
        sdl.UpdateTexture(texture, nullptr, pixels, width * BYTES_PER_PIXEL);  // pitch in bytes
        sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    }
    sdl.RenderPresent(renderer);
}

void CScreen::Close() {
    if (pixels != nullptr) {
        delete[] pixels;
        pixels = nullptr;
        sdl.DestroyTexture(texture);
        texture = nullptr;
    }
    sdl.DestroyRenderer(renderer);
    renderer = nullptr;
    sdl.DestroyWindow(window);
    window = nullptr;
    sdl.Quit();
}

// Bresenham with the end points in the order given: halfway values step away
// from (x0, y0), and the error term is tested after each pixel is set.
void CScreen::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   CColor color) {
    const std::int32_t dx = x1 - x0, dy = y1 - y0;
    const std::int32_t sx = Sign(dx), sy = Sign(dy);
    if (dy == 0) {  // horizontal; a zero-length line sets nothing
        if (dx == 0) return;
        for (std::int32_t x = x0;; x += sx) {
            SetPixel(x, y0, color);
            if (x == x1) return;
        }
    }
    if (dx == 0) {
        for (std::int32_t y = y0;; y += sy) {
            SetPixel(x0, y, color);
            if (y == y1) return;
        }
    }
    if (Abs(dx) < Abs(dy)) {  // steep: one pixel per row
        LineWalk(x0, y0, Abs(dy), Abs(dx), {0, sy}, {sx, 0}, color);
    } else {  // shallow, diagonals included: one pixel per column
        LineWalk(x0, y0, Abs(dx), Abs(dy), {sx, 0}, {0, sy}, color);
    }
}

// Takes majorLen + 1 pixels along `major`, stepping along `minor` whenever the
// error term reaches 0. The increments are formed once, before the walk.
void CScreen::LineWalk(std::int32_t x, std::int32_t y, std::int32_t majorLen,
                       std::int32_t minorLen, Step major, Step minor, CColor color) {
    const std::int32_t twoMajor = 2 * majorLen;
    const std::int32_t twoMinor = 2 * minorLen;
    std::int32_t e = -majorLen;
    for (std::int32_t k = 0; k <= majorLen; ++k) {
        e += twoMinor;
        SetPixel(x, y, color);
        if (e >= 0) {
            x += minor.dx;
            y += minor.dy;
            e -= twoMajor;
        }
        x += major.dx;
        y += major.dy;
    }
}
