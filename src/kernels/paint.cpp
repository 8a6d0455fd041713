#include "paint.h"

#include "CColor.h"
#include "CScreen.h"
#include "grid.h"

#include <cstdint>

namespace {

inline CColor Entry(const CColor* palette, std::int32_t count) {
    return palette[count < PALETTE_SIZE - 1 ? count : PALETTE_SIZE - 1];
}

}  // namespace

// Row after row, one SetPixel call per pixel: the baseline.
void PaintRows(const Grid& g, const CColor* palette, CScreen& canvas) {
    for (int y = 0; y < FIELD_SIZE; ++y)
        for (int x = 0; x < FIELD_SIZE; ++x) canvas.SetPixel(x, y, Entry(palette, g[x + 1][y + 1]));
}

// The signature is every kernel's, so the canvas stays a plain reference.
// cppcheck-suppress constParameter
void PaintColumns(const Grid& g, const CColor* palette, CScreen& canvas) {
    CColor* pixels = canvas.pixels;
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) pixels[y * FIELD_SIZE + x] = Entry(palette, g[x + 1][y + 1]);
}
