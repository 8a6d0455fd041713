// The AVX-512 row's sweep and paint, targets/avx512.cpp itself, built with
// SIMDe's portable AVX-512 in place of the processor's: for kernels_test on
// processors without AVX-512, so that the row's code, its AVX-512 forms
// included, is checked against the oracle everywhere. Built with AVX2, as the
// row is; only its AVX-512 is emulated. Vectors of 64 bytes pass between
// functions here without AVX-512, which changes their calling convention
// (-Wno-psabi).
#include <immintrin.h>
#include <simde/x86/avx512.h>

// The AVX-512 instructions the row uses, each SIMDe's, in place of the
// compiler's (some of them macros in Clang). Only these: SIMDe's aliases of
// every name clash with Clang 19's own types.
#undef _mm512_cmpeq_epi32_mask
#define _mm512_cmpeq_epi32_mask simde_mm512_cmpeq_epi32_mask
#undef _mm512_cmpgt_epi32_mask
#define _mm512_cmpgt_epi32_mask simde_mm512_cmpgt_epi32_mask
#undef _mm512_inserti32x4
#define _mm512_inserti32x4 simde_mm512_inserti32x4
#undef _mm512_mask_add_epi32
#define _mm512_mask_add_epi32 simde_mm512_mask_add_epi32
#undef _mm512_maskz_unpackhi_epi64
#define _mm512_maskz_unpackhi_epi64 simde_mm512_maskz_unpackhi_epi64
#undef _mm512_maskz_unpacklo_epi64
#define _mm512_maskz_unpacklo_epi64 simde_mm512_maskz_unpacklo_epi64
#undef _mm512_set1_epi32
#define _mm512_set1_epi32 simde_mm512_set1_epi32
// SIMDe 0.7 has no zero-extending cast: an insert into zeros is one.
#undef _mm512_zextsi128_si512
#define _mm512_zextsi128_si512(a) simde_mm512_inserti32x4(simde_mm512_setzero_si512(), (a), 0)

// vectors.inc takes its AVX-512 forms where the compiler says it builds for
// AVX-512; here the names above stand behind them.
#define __AVX512F__ 1

// The row's entry points under names of their own, apart from the real ones
// that kernels_test also links.
#define SweepLookahead16Avx512 SweepLookahead16Avx512Emulated
#define PaintBlocks16Avx512 PaintBlocks16Avx512Emulated
#include "targets/avx512.cpp"
