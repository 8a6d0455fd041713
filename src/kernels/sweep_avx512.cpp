// The wavefront in 16-lane vectors, built for AVX-512. Strips of 32 columns
// cover the first 576 columns; the 8-lane code takes the last 24.
#include "grid.h"
#include "sweep.h"

#include <immintrin.h>

#include <cstddef>  // IWYU pragma: keep
#include <cstdint>  // IWYU pragma: keep
#include <cstring>  // IWYU pragma: keep
#include <utility>  // IWYU pragma: keep

namespace {
namespace lanes16 {
#define SIMD_LANES 16
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace lanes16

namespace lanes8 {
#define SIMD_LANES 8
#include "wavefront.inc"
#undef SIMD_LANES
}  // namespace lanes8

namespace columns {
#include "lanes.inc"
#include "lookahead.inc"
}  // namespace columns

constexpr int WIDE = FIELD_SIZE - FIELD_SIZE % lanes16::STRIP;
static_assert((FIELD_SIZE - WIDE) % lanes8::STRIP == 0, "the 8-lane strips must finish the field");
}  // namespace

void SweepWavefront16Avx512(Grid& g) {
    lanes16::SweepStrips(g, 0, WIDE);
    lanes8::SweepStrips(g, WIDE, FIELD_SIZE);
}

// Sixteen lanes leave the last 8 rows of each column to 8.
void SweepLookahead16Avx512(Grid& g) { columns::SweepLookahead<columns::Lanes<16>, columns::Lanes<8>>(g); }
