// The 4-lane kernels again, built for AVX: on processors that split 256-bit
// vectors in two, the byte paint in 128 bits beats the one in 256.
#define PAINT_LANES 4
#define PAINT_KERNEL PaintBlocks4Avx
#include "paint_blocks.inc"

#include <immintrin.h>

namespace {
namespace bytes {
#define BYTES_LANES 4
#include "paint_bytes.inc"
#undef BYTES_LANES
}  // namespace bytes
}  // namespace

void PaintBytes4Avx(const Grid& g, const CColor* palette, CScreen& canvas) { bytes::Paint(g, palette, canvas); }
