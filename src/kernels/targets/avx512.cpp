// The column walk in 16 lanes (8 for each column's last rows) and the block
// paint, built for AVX-512.
#include "target.h"
#include <immintrin.h>

namespace {
#include "vectors.inc"
namespace columns {
#include "lookahead.inc"
}  // namespace columns
namespace blocks {
#include "blocks.inc"
}  // namespace blocks
}  // namespace

void SweepLookahead16Avx512(Grid& g) { columns::Sweep<Lanes<16>, Lanes<8>>(g); }
void PaintBlocks16Avx512(const Grid& g, const CColor* palette, CColor* pixels) {
    blocks::Paint<Lanes<16>>(g, palette, pixels);
}
