/*
 * Supplies the palette and picks the passes to present.
 */
#include "view.h"

#include "CColor.h"
#include "kernels.h"

#include <cstdint>

void FillPalette(CColor (&palette)[PALETTE_SIZE]) {
    palette[0] = CColor(0, 0, 255, 255);      // blue
    palette[1] = CColor(0, 255, 255, 255);    // cyan
    palette[2] = CColor(255, 255, 0, 255);    // yellow
    palette[3] = CColor(255, 0, 0, 255);      // red
    palette[4] = CColor(255, 255, 255, 255);  // white
}

bool CountPass(std::uint32_t& passes) {
    // Counted before the test, so from 0 the first true comes at pass PRESENT_INTERVAL.
    ++passes;
    return passes % PRESENT_INTERVAL == 0;
}
