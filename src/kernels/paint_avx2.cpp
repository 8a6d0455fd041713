// Builds two 8-lane paints from shared bodies, each configured by the macros defined before its
// include.
#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocks8Avx2
#include "paint_blocks.inc"

#include <immintrin.h>

namespace {
namespace bytes {
#define BYTES_LANES 8
#include "paint_bytes.inc"
#undef BYTES_LANES
}  // namespace bytes
}  // namespace

void PaintBytes8Avx2(const Grid& g, const CColor* palette, CScreen& canvas) { bytes::Paint(g, palette, canvas); }
