// The column walk with carry lookahead in 8-lane vectors, built for AVX2.
#include "sweep.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {
namespace columns {
#include "lanes.inc"
#include "lookahead.inc"
}  // namespace columns
}  // namespace

void SweepLookahead8Avx2(Grid& g) { columns::SweepLookahead<columns::Lanes<8>, columns::Lanes<8>>(g); }
