// The column walk with carry lookahead in 16-lane vectors, built for
// AVX-512.
#include "grid.h"
#include "sweep.h"

#include <immintrin.h>

#include <cstddef>  // IWYU pragma: keep
#include <cstdint>  // IWYU pragma: keep
#include <cstring>  // IWYU pragma: keep
#include <utility>  // IWYU pragma: keep

namespace {
namespace columns {
#include "lanes.inc"
#include "lookahead.inc"
}  // namespace columns
}  // namespace

// Sixteen lanes leave the last 8 rows of each column to 8.
void SweepLookahead16Avx512(Grid& g) { columns::SweepLookahead<columns::Lanes<16>, columns::Lanes<8>>(g); }
