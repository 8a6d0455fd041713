// The wavefront in 4-lane vectors, 128 bits: SSE2 on x86-64, NEON on 64-bit
// ARM, whatever the target's compiler makes of them elsewhere.
#include "grid.h"
#include "sweep.h"

#include <cstddef>  // IWYU pragma: keep
#include <cstdint>  // IWYU pragma: keep
#include <cstring>  // IWYU pragma: keep

namespace {
#define SIMD_LANES 4
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace

void SweepWavefront4(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
