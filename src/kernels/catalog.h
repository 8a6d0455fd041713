#pragma once

#include "pass.h"

#include <vector>

// The kernels built for this target that the processor can run, slowest
// first.
std::vector<SweepKernel> SupportedSweeps();
std::vector<PaintKernel> SupportedPaints();
std::vector<PassKernel> SupportedPasses();

// The fastest of each, chosen once; the plain row walks in a build configured
// with GRAINFALL_STRAIGHTFORWARD, the baseline for speed.
const SweepKernel& ActiveSweep();
const PaintKernel& ActivePaint();
const PassKernel& ActivePass();
