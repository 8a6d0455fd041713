// The 4-lane kernels in the target's own 128-bit vectors: SSE2 on x86-64,
// NEON on 64-bit ARM, SIMD128 in WebAssembly.
#include "target.h"
#include "simd_isa.h"

namespace {
#include "vectors.inc"
namespace wavefront {
#include "wavefront.inc"
}  // namespace wavefront
#ifdef GRAINFALL_BLOCKS_4
namespace blocks {
#include "blocks.inc"
}  // namespace blocks
#endif
}  // namespace

void SweepWavefront4(Grid& g) { wavefront::Sweep(g); }

#ifdef GRAINFALL_BLOCKS_4
void PaintBlocks4(const Grid& g, const CColor* palette, CColor* pixels) { blocks::Paint<Lanes<4>>(g, palette, pixels); }
#endif
