#include "sweep.h"

#include "grid.h"

#include <cstdint>

namespace {

// One visit: every whole group of four grains of cell [x][y] goes out, one
// grain to each neighbour; the remainder stays.
inline void Topple(Grid& g, int x, int y) {
    const std::int32_t v = g[x][y];
    const std::int32_t q = v / 4;
    g[x - 1][y] += q;
    g[x + 1][y] += q;
    g[x][y] = v - 4 * q;
    g[x][y - 1] += q;
    g[x][y + 1] += q;
}

}  // namespace

// The walk as the rules state it: row after row, each from the left. Kept as
// the baseline the faster kernels are measured against.
void SweepRows(Grid& g) {
    for (int y = 1; y <= FIELD_SIZE; ++y)
        for (int x = 1; x <= FIELD_SIZE; ++x) Topple(g, x, y);
}

// Column order keeps every cell after its left and upper neighbours and before
// its right and lower ones, which is all the sweep's result depends on.
void SweepColumns(Grid& g) {
    for (int x = 1; x <= FIELD_SIZE; ++x)
        for (int y = 1; y <= FIELD_SIZE; ++y) Topple(g, x, y);
}
