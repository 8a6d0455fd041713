// The sweep with carry lookahead in 4-lane vectors, 128 bits: SSE2 on x86-64,
// NEON on 64-bit ARM, SIMD128 in WebAssembly.
#include "simd_isa.h"  // IWYU pragma: keep
#include "grid.h"
#include "sweep.h"

#include <cstdint>  // IWYU pragma: keep
#include <cstring>  // IWYU pragma: keep
#include <utility>  // IWYU pragma: keep

namespace {
namespace columns {
#include "lanes.inc"
#include "lookahead.inc"
}  // namespace columns
}  // namespace

void SweepLookahead4(Grid& g) { columns::SweepLookahead<columns::Lanes<4>, columns::Lanes<4>>(g); }
