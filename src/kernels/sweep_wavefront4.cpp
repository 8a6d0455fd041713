// The wavefront in 4-lane vectors, 128 bits: SSE2 on x86-64, NEON on 64-bit
// ARM, whatever the target's compiler makes of them elsewhere.
#include "sweep.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
#define SIMD_LANES 4
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace

void SweepWavefront4(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
