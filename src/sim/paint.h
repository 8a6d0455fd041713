#pragma once

#include "CColor.h"
#include "CScreen.h"
#include "field.h"

#include <cstdint>
#include <vector>

using Grid = std::int32_t[GRID_SIZE][GRID_SIZE];

constexpr int PALETTE_SIZE = 5;  // 0, 1, 2, 3, and 4 or more grains
constexpr std::uint32_t PRESENT_INTERVAL = 16;

void FillPalette(CColor (&palette)[PALETTE_SIZE]);

// Counts one pass; true when this pass is one to present. The counter wraps
// after 2^32 passes, a multiple of the interval, so the rhythm never breaks.
bool CountPass(std::uint32_t& passes);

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

std::vector<PaintKernel> SupportedPaints();  // slowest first
// The fastest, or the row walk under GRAINFALL_STRAIGHTFORWARD.
const PaintKernel& ActivePaint();

void PaintRows(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintColumns(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocksSse2(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocksAvx(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBytesAvx(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocksAvx2(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBytesAvx2(const Grid& g, const CColor* palette, CScreen& canvas);
void PaintBlocksAvx512(const Grid& g, const CColor* palette, CScreen& canvas);
