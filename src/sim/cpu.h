#pragma once

// Choosing kernels by processor, on x86 only.
#if defined(__x86_64__) || defined(__i386__)

#include <vector>

// True on processors that run each 256-bit instruction as two 128-bit
// halves (first-generation Zen). There the 4-lane AVX kernels beat the
// 8-lane AVX2 ones, which gain no width and pay for moving data between the
// halves.
inline bool SplitsWideVectors() { return __builtin_cpu_is("znver1"); }

// Appends the AVX and the AVX2 kernels to a list kept slowest first: the
// AVX2 ones last, unless the processor splits their vectors.
template <class Kernel>
void AppendAvxKernels(std::vector<Kernel>& kernels, const std::vector<Kernel>& avx,
                      const std::vector<Kernel>& avx2) {
    const bool halves = SplitsWideVectors();
    for (const auto* group : {halves ? &avx2 : &avx, halves ? &avx : &avx2})
        kernels.insert(kernels.end(), group->begin(), group->end());
}

#endif
