// The kernels in plain C++, for any compiler and processor.
#include "CColor.h"
#include "grid.h"
#include "kernels.h"

#include <cstdint>

namespace {

// One visit: each whole group of four grains goes out, one to each neighbour.
inline void Topple(Grid& g, int x, int y) {
    const std::int32_t v = g[x][y];
    const std::int32_t q = v / 4;
    g[x - 1][y] += q;
    g[x + 1][y] += q;
    g[x][y] = v - 4 * q;
    g[x][y - 1] += q;
    g[x][y + 1] += q;
}

inline CColor Entry(const CColor* palette, std::int32_t count) {
    return palette[count < PALETTE_SIZE - 1 ? count : PALETTE_SIZE - 1];
}

}  // namespace

// The walk as the rules state it: row after row, each from the left.
void SweepRows(Grid& g) {
    for (int y = 1; y <= FIELD_SIZE; ++y)
        for (int x = 1; x <= FIELD_SIZE; ++x) Topple(g, x, y);
}

// Column order keeps every cell after its left and upper neighbours and before
// its right and lower ones: all the sweep's result depends on.
void SweepColumns(Grid& g) {
    for (int x = 1; x <= FIELD_SIZE; ++x)
        for (int y = 1; y <= FIELD_SIZE; ++y) Topple(g, x, y);
}

void PaintRows(const Grid& g, const CColor* palette, CColor* pixels) {
    for (int y = 0; y < FIELD_SIZE; ++y)
        for (int x = 0; x < FIELD_SIZE; ++x) pixels[y * FIELD_SIZE + x] = Entry(palette, g[x + 1][y + 1]);
}

void PaintColumns(const Grid& g, const CColor* palette, CColor* pixels) {
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) pixels[y * FIELD_SIZE + x] = Entry(palette, g[x + 1][y + 1]);
}
