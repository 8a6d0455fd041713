// The byte paint in 128 bits: SSSE3 on x86 (where the processor has it),
// NEON on 64-bit ARM, SIMD128 in WebAssembly.
#include "target.h"
#include "simd_isa.h"

namespace {
#include "vectors.inc"
namespace bytes {
#include "bytes.inc"
}  // namespace bytes
}  // namespace

void PaintBytes4(const Grid& g, const CColor* palette, CColor* pixels) { bytes::Paint<4>(g, palette, pixels); }
