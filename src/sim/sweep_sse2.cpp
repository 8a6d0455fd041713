// The wavefront in 4-lane vectors: SSE2, which every x86-64 has.
#include "sweep.h"

#include <cstdint>
#include <cstring>

namespace {
#define SIMD_LANES 4
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace

void SweepWavefrontSse2(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
