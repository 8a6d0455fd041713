// The AVX-512 row's sweep and paint, built from the same files as the
// program's (targets/avx512.cpp) with SIMDe's portable AVX-512 in place of
// the processor's: for kernels_test on processors without AVX-512, so that
// the row's code, its AVX-512 forms included, is checked against the oracle
// everywhere. Built with AVX2, as the row is; only its AVX-512 is emulated.
// Vectors of 64 bytes pass between functions here without AVX-512, which
// changes their calling convention (-Wno-psabi).
#include "targets/target.h"

#include <immintrin.h>
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

// Older SIMDe has no zero-extending cast; the compiler's own needs AVX-512.
#if !defined(_mm512_zextsi128_si512)
#define _mm512_zextsi128_si512(a) simde_mm512_inserti32x4(simde_mm512_setzero_si512(), (a), 0)
#endif

// vectors.inc takes its AVX-512 forms where the compiler says it builds for
// AVX-512; here SIMDe's aliases stand behind them.
#define __AVX512F__ 1

namespace {
namespace emulated {
#include "vectors.inc"
namespace columns {
#include "lookahead.inc"
}  // namespace columns
namespace blocks {
#include "blocks.inc"
}  // namespace blocks
}  // namespace emulated
}  // namespace

void SweepLookahead16Avx512Emulated(Grid& g) {
    emulated::columns::Sweep<emulated::Lanes<16>, emulated::Lanes<8>>(g);
}
void PaintBlocks16Avx512Emulated(const Grid& g, const CColor* palette, CColor* pixels) {
    emulated::blocks::Paint<emulated::Lanes<16>>(g, palette, pixels);
}
