// The column sweep in 16 lanes, 8 for the last rows, with the generic lanes
// of any processor: for kernels_test where there is no AVX-512. Vectors of 32
// and 64 bytes pass between functions here without AVX, which changes their
// calling convention (-Wno-psabi); all of them are inlined in this file.
#include "grid.h"
#include "simd_isa.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
namespace generic {
#include "vectors.inc"
#include "lookahead.inc"
}  // namespace generic
}  // namespace

void SweepLookahead16Generic(Grid& g) { generic::Sweep<generic::Lanes<16>, generic::Lanes<8>>(g); }
