#pragma once

#include "CColor.h"
#include "kernels.h"

#include <cstdint>

// What the passes show: the palette, and which passes are presented.
constexpr std::uint32_t PRESENT_INTERVAL = 16;

void FillPalette(CColor (&palette)[PALETTE_SIZE]);

// Counts one pass; true when this pass is one to present. The counter wraps
// after 2^32 passes, a multiple of the interval, so the rhythm never breaks.
bool CountPass(std::uint32_t& passes);
