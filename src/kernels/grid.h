#pragma once

#include <cstdint>

// The grid every kernel works on: FIELD_SIZE x FIELD_SIZE cells inside a
// one-element border that only collects grains (the sink). Field cell (x, y)
// is grid[x + 1][y + 1], so one column of the field is contiguous in memory.
constexpr int FIELD_SIZE = 600;
constexpr int GRID_SIZE = FIELD_SIZE + 2;

using Grid = std::int32_t[GRID_SIZE][GRID_SIZE];
