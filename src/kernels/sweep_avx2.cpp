// The column walk with carry lookahead in 8-lane vectors, built for AVX2.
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

void SweepLookahead8Avx2(Grid& g) { columns::SweepLookahead<columns::Lanes<8>, columns::Lanes<8>>(g); }
