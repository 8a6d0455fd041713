#pragma once

#include "field.h"

#include <vector>

using Grid = std::int32_t[GRID_SIZE][GRID_SIZE];

// One way of running the sweep. All of them give exactly the field of the
// row-by-row walk; they differ only in how they walk memory.
struct SweepKernel {
    const char* name;
    void (*run)(Grid& g);
};

// The kernels this processor can run, slowest first.
std::vector<SweepKernel> SupportedSweeps();

// The fastest supported kernel, chosen once; the plain row walk in a build
// configured with GRAINFALL_STRAIGHTFORWARD, the baseline for speed.
const SweepKernel& ActiveSweep();

// The kernels themselves.
void SweepRows(Grid& g);           // plain C++, row after row: the baseline
void SweepColumns(Grid& g);        // plain C++, one column after another
void SweepWavefrontSse2(Grid& g);  // anti-diagonal wavefront, 4 lanes
void SweepWavefrontAvx(Grid& g);   // the same built for AVX
void SweepWavefrontAvx2(Grid& g);  // anti-diagonal wavefront, 8 lanes
void SweepWavefrontAvx512(Grid& g);  // anti-diagonal wavefront, 16 lanes
