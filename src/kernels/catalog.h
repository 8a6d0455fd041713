#pragma once

#include "kernels.h"

#include <vector>

// What a processor has, as far as choosing kernels goes, and whether this
// build has the vector kernels.
struct Features {
    bool vectors = false;
    bool byteShuffle = false;  // in 128 bits: SSSE3, NEON, WebAssembly SIMD
    bool avx = false;
    bool avx2 = false;
    bool avx512 = false;
    bool splitsWide = false;  // runs 256-bit instructions as two halves (first-generation Zen)
};

// The kinds of processor whose kernels differ, and what each runs.
enum class Target { PLAIN, VECTOR, BYTE_SHUFFLE, AVX, AVX_HALVES, AVX2, AVX512 };
struct Choice {
    Target target;
    SweepKernel sweep;
    PaintKernel paint;
};

Features ThisProcessor();
Target TargetOf(const Features& f);

const std::vector<Choice>& Choices();     // the rows this build has
const Choice* ChoiceFor(Target target);  // null where it has none
// This processor's row; the row walks with GRAINFALL_STRAIGHTFORWARD.
const Choice& Chosen();

// The row walks and every kernel of the table that this processor can run.
std::vector<SweepKernel> RunnableSweeps();
std::vector<PaintKernel> RunnablePaints();
