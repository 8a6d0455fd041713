/*
 * Finishes the whole sweep before painting, so no pixel shows a half-swept count.
 */
#include "pass.h"

#include "CColor.h"
#include "CScreen.h"
#include "grid.h"
#include "paint.h"
#include "sweep.h"

void SweepPaintRows(Grid& g, const CColor* palette, CScreen& canvas) {
    SweepRows(g);
    PaintRows(g, palette, canvas);
}
