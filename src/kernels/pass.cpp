#include "pass.h"

void SweepPaintRows(Grid& g, const CColor* palette, CScreen& canvas) {
    SweepRows(g);
    PaintRows(g, palette, canvas);
}

// A column is final once the column to its right has handed it its grains:
// each is painted right after the next one is swept, while still cached.
void SweepPaintColumns(Grid& g, const CColor* palette, CScreen& canvas) {
    SweepColumn(g, 0);
    for (int x = 1; x < FIELD_SIZE; ++x) {
        SweepColumn(g, x);
        PaintColumn(g, palette, canvas, x - 1);
    }
    PaintColumn(g, palette, canvas, FIELD_SIZE - 1);
}
