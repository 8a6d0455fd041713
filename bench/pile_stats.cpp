// Runs the seeded pile until it is at rest and prints what a user can check
// against the picture: how many sweeps it took, how many cells hold 0, 1, 2
// and 3 grains, and how wide the pile is.

#include "field.h"

#include <cstdint>
#include <cstdio>

int main() {
    SeedField();
    long sweeps = 0;
    while (!AtRest(grid)) {
        TopplePass();
        ++sweeps;
    }
    long counts[4] = {};
    int left = FIELD_SIZE, right = -1, top = FIELD_SIZE, bottom = -1;
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) {
            const std::int32_t v = grid[x + 1][y + 1];
            ++counts[v];
            if (v == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    long lost = 0;
    for (int i = 0; i < GRID_SIZE; ++i)
        lost += grid[i][0] + grid[i][GRID_SIZE - 1] + grid[0][i] + grid[GRID_SIZE - 1][i];
    std::printf("sweeps until at rest: %ld\n", sweeps);
    std::printf("cells holding 0, 1, 2, 3 grains: %ld, %ld, %ld, %ld\n", counts[0], counts[1],
                counts[2], counts[3]);
    std::printf("pile spans x %d..%d and y %d..%d: %d x %d cells\n", left, right, top, bottom,
                right - left + 1, bottom - top + 1);
    std::printf("grains in the border: %ld\n", lost);
    return 0;
}
