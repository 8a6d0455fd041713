// The column walk in 8 lanes and the byte paint in 256 bits, built for AVX2.
#include "target.h"
#include <immintrin.h>

namespace {
#include "vectors.inc"
namespace columns {
#include "lookahead.inc"
}  // namespace columns
namespace bytes {
#include "bytes.inc"
}  // namespace bytes
}  // namespace

void SweepLookahead8Avx2(Grid& g) { columns::Sweep<Lanes<8>, Lanes<8>>(g); }
void PaintBytes8Avx2(const Grid& g, const CColor* palette, CColor* pixels) { bytes::Paint<8>(g, palette, pixels); }
