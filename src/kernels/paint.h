#pragma once

#include "CColor.h"
#include "CScreen.h"
#include "grid.h"

constexpr int PALETTE_SIZE = 5;  // 0, 1, 2, 3, and 4 or more grains

// One way of painting: cell (x, y) of `g` into pixel (x, y) of `canvas`, whose
// buffer is FIELD_SIZE x FIELD_SIZE, through the palette with counts above 4
// taken as 4.
struct PaintKernel {
    const char* name;
    void (*run)(const Grid& g, const CColor* palette, CScreen& canvas);
};

// A canvas with no window, over a buffer of FIELD_SIZE x FIELD_SIZE pixels.
inline CScreen CanvasOver(CColor* pixels) {
    CScreen canvas;
    canvas.width = FIELD_SIZE;
    canvas.height = FIELD_SIZE;
    canvas.pixels = pixels;
    return canvas;
}

// Plain C++, for any compiler.
void PaintRows(const Grid& g, const CColor* palette, CScreen& canvas);  // SetPixel by SetPixel: the baseline
void PaintColumns(const Grid& g, const CColor* palette, CScreen& canvas);

// Blocks of W columns by 4 rows in GCC vector extensions: 4 lanes for any
// processor; on x86 also built for AVX (4), AVX2 (8) and AVX-512 (16), and
// the byte paint for AVX (128 bits) and AVX2 (256 bits).
void PaintBlocks4(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBytes4(const Grid& g, const CColor* palette, CScreen& canvas);  // SSSE3 on x86, NEON, WebAssembly
void PaintBytes4Avx(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocks4Avx(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocks8Avx2(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBytes8Avx2(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocks16Avx512(const Grid& g, const CColor* palette, CScreen& canvas);
