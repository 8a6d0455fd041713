#pragma once

#include <cstdint>

// One pixel. The byte order blue, green, red, alpha makes a little-endian
// word 0xAARRGGBB, SDL_PIXELFORMAT_ARGB8888, so an array of these is handed
// to SDL as it is.
class CColor {
public:
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t alpha;

    constexpr explicit CColor(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0,
                     std::uint8_t a = 255)
        : blue(b), green(g), red(r), alpha(a) {}

    // From a packed 0xAARRGGBB word; its bytes are taken over unchanged.
    explicit CColor(std::uint32_t argb);
};

static_assert(sizeof(CColor) == 4, "CColor must be exactly one ARGB8888 pixel");
