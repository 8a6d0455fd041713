#pragma once

#include <cstdint>

// The sandpile: FIELD_SIZE x FIELD_SIZE cells inside a one-element border that
// only collects grains (the sink). Field cell (x, y) is grid[x + 1][y + 1], so
// one column of the field is contiguous in memory.
constexpr int FIELD_SIZE = 600;
constexpr int GRID_SIZE = FIELD_SIZE + 2;
constexpr std::int32_t START_GRAINS = 400000;
constexpr int SEED_X = FIELD_SIZE / 2 - 1;  // upper left of the four centre cells
constexpr int SEED_Y = FIELD_SIZE / 2 - 1;

extern std::int32_t grid[GRID_SIZE][GRID_SIZE];

// Zeroes every field cell (the border keeps what it holds) and puts
// START_GRAINS on the seed cell.
void SeedField();

// One in-place sweep: every cell, visited after its left and upper neighbours,
// hands each of its four neighbours one grain per whole group of four it holds.
void TopplePass();
