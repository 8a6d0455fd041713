#pragma once

#include "grid.h"

// One way of running the sweep: every cell, visited after its left and upper
// neighbours, hands each of its four neighbours one grain per whole group of
// four it holds. All of them give exactly the field of the row-by-row walk;
// they differ only in how they walk memory.
struct SweepKernel {
    const char* name;
    void (*run)(Grid& g);
};

// Plain C++, for any compiler.
void SweepRows(Grid& g);     // row after row: the rules as stated, and the baseline
void SweepColumns(Grid& g);  // one column after another, in address order

// The anti-diagonal wavefront in GCC vector extensions, 4 lanes: for any
// processor, and on x86 built for AVX.
void SweepWavefront4(Grid& g);
void SweepWavefront4Avx(Grid& g);

// Down each column with carry lookahead: 4 lanes for any processor, and on
// x86 built for AVX2 (8 lanes) and AVX-512 (16).
void SweepLookahead4(Grid& g);
void SweepLookahead8Avx2(Grid& g);
void SweepLookahead16Avx512(Grid& g);
