#include "pass.h"

void SweepPaintRows(Grid& g, const CColor* palette, CScreen& canvas) {
    SweepRows(g);
    PaintRows(g, palette, canvas);
}
