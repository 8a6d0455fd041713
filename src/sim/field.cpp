/*
 * Keeps the one grid, whose field cells have indices 1 to FIELD_SIZE: coordinates counted from 0
 * shift by one to clear the border.
 */
#include "field.h"

#include "catalog.h"
#include "grid.h"

Grid grid;

void SeedField() {
    for (int y = 0; y < FIELD_SIZE; ++y) {
        for (int x = 0; x < FIELD_SIZE; ++x) grid[x + 1][y + 1] = 0;
    }
    grid[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
}

bool AtRest(const Grid& g) {
    for (int x = 1; x <= FIELD_SIZE; ++x)
        for (int y = 1; y <= FIELD_SIZE; ++y)
            if (g[x][y] > 3) return false;
    return true;
}

void TopplePass() { Chosen().sweep.run(grid); }
