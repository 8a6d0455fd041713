// The wavefront in 8-lane vectors, built for AVX2.
#include "sweep.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
#define SIMD_LANES 8
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace

void SweepWavefront8Avx2(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
