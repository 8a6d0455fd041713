// The byte paint in 128 bits, where the target has a byte shuffle: NEON on
// 64-bit ARM, SIMD128 in WebAssembly, and on x86 SSSE3.
#include "CColor.h"
#include "CScreen.h"
#include "grid.h"
#include "paint.h"
#include "simd_isa.h"  // IWYU pragma: keep

#include <cstdint>  // IWYU pragma: keep
#include <cstring>  // IWYU pragma: keep

namespace {
namespace bytes {
#define BYTES_LANES 4
#include "paint_bytes.inc"
#undef BYTES_LANES
}  // namespace bytes
}  // namespace

void PaintBytes4(const Grid& g, const CColor* palette, CScreen& canvas) { bytes::Paint(g, palette, canvas); }
