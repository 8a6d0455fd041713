// The 4-lane kernels again, built for AVX's three-operand forms.
#include "target.h"
#include <immintrin.h>

namespace {
#include "vectors.inc"
namespace wavefront {
#include "wavefront.inc"
}  // namespace wavefront
namespace bytes {
#include "bytes.inc"
}  // namespace bytes
}  // namespace

void SweepWavefront4Avx(Grid& g) { wavefront::Sweep(g); }
void PaintBytes4Avx(const Grid& g, const CColor* palette, CColor* pixels) { bytes::Paint<4>(g, palette, pixels); }
