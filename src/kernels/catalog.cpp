// Which of the kernels built for this target (see CMakeLists.txt here) the
// processor runs, slowest first.
#include "catalog.h"

#include <utility>

namespace {

#ifdef GRAINFALL_X86_KERNELS
// True on processors that run each 256-bit instruction as two 128-bit
// halves (first-generation Zen). There the 4-lane AVX kernels beat the
// 8-lane AVX2 ones, which gain no width and pay for moving data between the
// halves.
bool SplitsWideVectors() { return __builtin_cpu_is("znver1"); }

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

// The kernel to run of a list kept slowest first: the fastest, or the plain
// row walk in the baseline build.
template <class Kernel>
Kernel Chosen(const std::vector<Kernel>& supported) {
#ifdef GRAINFALL_STRAIGHTFORWARD
    return supported.front();
#else
    return supported.back();
#endif
}

}  // namespace

std::vector<SweepKernel> SupportedSweeps() {
    std::vector<SweepKernel> kernels = {{"rows", SweepRows}, {"columns", SweepColumns}};
#ifdef GRAINFALL_VECTOR_KERNELS
    kernels.push_back({"wavefront-4", SweepWavefront4});
#endif
#ifdef GRAINFALL_X86_KERNELS
    std::vector<SweepKernel> avx, avx2;
    if (__builtin_cpu_supports("avx")) avx = {{"wavefront-4-avx", SweepWavefront4Avx}};
    if (__builtin_cpu_supports("avx2")) avx2 = {{"wavefront-8-avx2", SweepWavefront8Avx2}};
    AppendAvxKernels(kernels, avx, avx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back({"wavefront-16-avx512", SweepWavefront16Avx512});
#endif
    return kernels;
}

std::vector<PaintKernel> SupportedPaints() {
    std::vector<PaintKernel> kernels = {{"rows", PaintRows}, {"columns", PaintColumns}};
#ifdef GRAINFALL_VECTOR_KERNELS
    kernels.push_back({"blocks-4", PaintBlocks4});
#endif
#ifdef GRAINFALL_X86_KERNELS
    // The 8-lane byte kernel is for processors that split 256-bit vectors,
    // where the blocks' permute across the whole vector is dear; elsewhere
    // that permute costs what any shuffle does and the blocks are faster.
    std::vector<PaintKernel> avx, avx2;
    if (__builtin_cpu_supports("avx")) avx = {{"blocks-4-avx", PaintBlocks4Avx}, {"bytes-4-avx", PaintBytes4Avx}};
    if (__builtin_cpu_supports("avx2")) {
        const PaintKernel blocks = {"blocks-8-avx2", PaintBlocks8Avx2}, bytes = {"bytes-8-avx2", PaintBytes8Avx2};
        avx2 = {bytes, blocks};
        if (SplitsWideVectors()) std::swap(avx2[0], avx2[1]);
    }
    AppendAvxKernels(kernels, avx, avx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back({"blocks-16-avx512", PaintBlocks16Avx512});
#endif
    return kernels;
}

const SweepKernel& ActiveSweep() {
    static const SweepKernel best = Chosen(SupportedSweeps());
    return best;
}

const PaintKernel& ActivePaint() {
    static const PaintKernel best = Chosen(SupportedPaints());
    return best;
}
