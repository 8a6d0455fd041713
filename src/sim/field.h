#pragma once

#include "grid.h"

#include <cstdint>

// The sandpile of the program: one grid, seeded once.
constexpr std::int32_t START_GRAINS = 400000;
constexpr int SEED_X = FIELD_SIZE / 2 - 1;  // upper left of the four centre cells
constexpr int SEED_Y = FIELD_SIZE / 2 - 1;

extern Grid grid;

// Zeroes every field cell (the border keeps what it holds) and puts
// START_GRAINS on the seed cell.
void SeedField();

// True when no field cell of `g` holds four grains or more: no sweep changes it.
bool AtRest(const Grid& g);

// One in-place sweep, by the kernel chosen for this processor: every cell,
// visited after its left and upper neighbours, hands each of its four
// neighbours one grain per whole group of four it holds.
void TopplePass();
