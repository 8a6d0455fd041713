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
