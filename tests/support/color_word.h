#pragma once

#include "CColor.h"

#include <cstdint>
#include <cstring>

// A colour as the 32-bit word SDL reads: 0xAARRGGBB on a little-endian machine.
inline std::uint32_t Word(CColor c) {
    std::uint32_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
}
