/*
 * Copies the word's bytes over the fields: on little-endian, 0xFF102030 gives blue 0x30.
 */
#include "CColor.h"

#include <cstdint>
#include <cstring>

CColor::CColor(std::uint32_t argb) : blue(0), green(0), red(0), alpha(0) {
    std::memcpy(this, &argb, sizeof argb);
}
