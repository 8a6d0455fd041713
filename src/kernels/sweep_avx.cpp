// The wavefront in 4-lane vectors again, built for AVX: three-operand forms
// and in-place byte shifts (palignr) where SSE2 needs copies and two shuffles
// for each hand-over. On processors that split 256-bit vectors in two this
// is faster than the 8-lane code, which has to cross between the halves.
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

void SweepWavefront4Avx(Grid& g) { SweepStrips(g, 0, FIELD_SIZE); }
