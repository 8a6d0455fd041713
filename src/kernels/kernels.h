#pragma once

#include "CColor.h"
#include "grid.h"

// Every sweep gives exactly the field of the row-by-row walk, and every paint
// the picture of the row-by-row paint; they differ in how they walk memory.

// One in-place sweep: each cell, after its left and upper neighbours, hands
// each neighbour one grain per whole group of four it holds.
struct SweepKernel {
    const char* name;
    void (*run)(Grid& g);
};

// Cell (x, y) of `g` into pixel (x, y) of a buffer of FIELD_SIZE x
// FIELD_SIZE pixels, row after row, through the palette, counts above 4 as 4.
constexpr int PALETTE_SIZE = 5;
struct PaintKernel {
    const char* name;
    void (*run)(const Grid& g, const CColor* palette, CColor* pixels);
};

// targets/plain.cpp: row after row (the rules as stated) and column after column.
void SweepRows(Grid& g);
void SweepColumns(Grid& g);
void PaintRows(const Grid& g, const CColor* palette, CColor* pixels);
void PaintColumns(const Grid& g, const CColor* palette, CColor* pixels);
// targets/vector.cpp and bytes.cpp, in 128-bit vectors.
void SweepWavefront4(Grid& g);
void PaintBlocks4(const Grid& g, const CColor* palette, CColor* pixels);
void PaintBytes4(const Grid& g, const CColor* palette, CColor* pixels);
// targets/avx.cpp, avx2.cpp and avx512.cpp.
void SweepWavefront4Avx(Grid& g);
void PaintBytes4Avx(const Grid& g, const CColor* palette, CColor* pixels);
void SweepLookahead8Avx2(Grid& g);
void PaintBytes8Avx2(const Grid& g, const CColor* palette, CColor* pixels);
void SweepLookahead16Avx512(Grid& g);
void PaintBlocks16Avx512(const Grid& g, const CColor* palette, CColor* pixels);
