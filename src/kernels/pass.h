#pragma once

#include "paint.h"
#include "sweep.h"

// One sweep of the field and the paint of the field it leaves: what each pass
// of the program does after it polls. All of them give exactly the field of
// the row-by-row walk and the picture of the row-by-row paint.
struct PassKernel {
    const char* name;
    void (*run)(Grid& g, const CColor* palette, CScreen& canvas);
};

// The row-walk sweep, then the row-walk paint: the baseline.
void SweepPaintRows(Grid& g, const CColor* palette, CScreen& canvas);

// In one walk of the grid, each column or run of columns painted as soon as
// it holds its final counts: plain C++, and the 8-lane wavefront built for
// AVX2, painting from its registers.
void SweepPaintColumns(Grid& g, const CColor* palette, CScreen& canvas);
void SweepPaintWavefront8Avx2(Grid& g, const CColor* palette, CScreen& canvas);
