// The wavefront in 8-lane vectors, built for AVX2.
#include "pass.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
#define SIMD_LANES 8
#include "wavefront.inc"
#include "sweep_paint.inc"
#undef SIMD_LANES
}  // namespace

void SweepWavefront8Avx2(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
void SweepPaintWavefront8Avx2(Grid& g, const CColor* palette, CScreen& canvas) { SweepAndPaint(g, palette, canvas); }
