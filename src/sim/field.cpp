#include "field.h"

#include "catalog.h"

Grid grid;

void SeedField() {
    for (int y = 0; y < FIELD_SIZE; ++y) {
        for (int x = 0; x < FIELD_SIZE; ++x) grid[x + 1][y + 1] = 0;
    }
    grid[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
}

void TopplePass() { ActiveSweep().run(grid); }
