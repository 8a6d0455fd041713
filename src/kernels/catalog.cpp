// Which of the kernels built for this target (see CMakeLists.txt here) the
// processor runs, slowest first.
#include "catalog.h"

#include "CColor.h"
#include "CScreen.h"
#include "grid.h"
#include "paint.h"
#include "pass.h"
#include "sweep.h"

#include <utility>
#include <vector>

namespace {

// The kernels of one kind, by what they need; each group slowest first.
template <class Kernel>
struct Kernels {
    std::vector<Kernel> plain;   // nothing: any compiler, any processor
    std::vector<Kernel> vector;  // GCC's vector extensions
    std::vector<Kernel> avx, avx2, avx512;  // x86 processors with these
};

#ifdef GRAINFALL_X86_KERNELS
// True on processors that run each 256-bit instruction as two 128-bit
// halves (first-generation Zen). There the 4-lane AVX kernels beat the
// 8-lane AVX2 ones, which gain no width and pay for moving data between the
// halves.
bool SplitsWideVectors() { return __builtin_cpu_is("znver1"); }
#endif

#ifdef GRAINFALL_BYTE_TABLE
// The byte paint in 128 bits shuffles bytes: SSSE3 on x86, where every
// other target built with it has it.
bool HasByteShuffle() {
#ifdef GRAINFALL_X86_KERNELS
    return __builtin_cpu_supports("ssse3");
#else
    return true;
#endif
}
#endif

// Those of `kernels` that this build has and this processor runs, slowest
// first: the AVX2 ones after the AVX ones, unless the processor splits their
// vectors.
template <class Kernel>
std::vector<Kernel> Supported(const Kernels<Kernel>& kernels) {
    std::vector<Kernel> list = kernels.plain;
    const auto append = [&list](const std::vector<Kernel>& group) { list.insert(list.end(), group.begin(), group.end()); };
    append(kernels.vector);
#ifdef GRAINFALL_X86_KERNELS
    const std::vector<Kernel> none;
    const std::vector<Kernel>& avx = __builtin_cpu_supports("avx") ? kernels.avx : none;
    const std::vector<Kernel>& avx2 = __builtin_cpu_supports("avx2") ? kernels.avx2 : none;
    const bool halves = SplitsWideVectors();
    append(halves ? avx2 : avx);
    append(halves ? avx : avx2);
    if (__builtin_cpu_supports("avx512f")) append(kernels.avx512);
#endif
    return list;
}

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
    Kernels<SweepKernel> kernels;
    kernels.plain = {{"rows", SweepRows}, {"columns", SweepColumns}};
#ifdef GRAINFALL_VECTOR_KERNELS
    // With 4 lanes the wavefront stays the choice: in WebAssembly it is the
    // faster on Zen 3 and Zen 5 alike; natively the column walk took 6 %
    // longer to rest on Zen 3 and 13 to 18 % less on Zen 5, which both run
    // wider kernels, so nothing measured speaks for the processors that run
    // these (x86-64 without AVX, 64-bit ARM).
    kernels.vector = {{"lookahead-4", SweepLookahead4}, {"wavefront-4", SweepWavefront4}};
#endif
#ifdef GRAINFALL_X86_KERNELS
    kernels.avx = {{"wavefront-4-avx", SweepWavefront4Avx}};
    // With 8 lanes and with 16 the column walk beats the wavefront: by 7 % to
    // rest on Zen 3 (AVX2), by 9 to 13 % on Zen 5 (AVX-512), where the
    // wavefront's moves across 512-bit vectors hold each step up.
    kernels.avx2 = {{"lookahead-8-avx2", SweepLookahead8Avx2}};
    kernels.avx512 = {{"lookahead-16-avx512", SweepLookahead16Avx512}};
#endif
    return Supported(kernels);
}

std::vector<PaintKernel> SupportedPaints() {
    Kernels<PaintKernel> kernels;
    kernels.plain = {{"rows", PaintRows}, {"columns", PaintColumns}};
#ifdef GRAINFALL_VECTOR_KERNELS
    kernels.vector = {{"blocks-4", PaintBlocks4}};
#endif
#ifdef GRAINFALL_BYTE_TABLE
    if (HasByteShuffle()) kernels.vector.push_back({"bytes-4", PaintBytes4});
#endif
#ifdef GRAINFALL_X86_KERNELS
    kernels.avx = {{"blocks-4-avx", PaintBlocks4Avx}, {"bytes-4-avx", PaintBytes4Avx}};
    // The 8-lane byte kernel is for processors that split 256-bit vectors,
    // where the blocks' permute across the whole vector is dear; elsewhere
    // that permute costs what any shuffle does and the blocks are faster.
    kernels.avx2 = {{"bytes-8-avx2", PaintBytes8Avx2}, {"blocks-8-avx2", PaintBlocks8Avx2}};
    if (SplitsWideVectors()) std::swap(kernels.avx2[0], kernels.avx2[1]);
    kernels.avx512 = {{"blocks-16-avx512", PaintBlocks16Avx512}};
#endif
    return Supported(kernels);
}

namespace {

// The chosen sweep, then the chosen paint.
void SweepThenPaint(Grid& g, const CColor* palette, CScreen& canvas) {
    ActiveSweep().run(g);
    ActivePaint().run(g, palette, canvas);
}

}  // namespace

// Painting in the sweep's own walk has not beaten the two walks one after the
// other anywhere it was measured (docs/performance.md): the program runs the
// chosen sweep and paint, one after the other.
std::vector<PassKernel> SupportedPasses() {
    return {{"rows", SweepPaintRows}, {"separate", SweepThenPaint}};
}

const SweepKernel& ActiveSweep() {
    static const SweepKernel best = Chosen(SupportedSweeps());
    return best;
}

const PaintKernel& ActivePaint() {
    static const PaintKernel best = Chosen(SupportedPaints());
    return best;
}

const PassKernel& ActivePass() {
    static const PassKernel best = Chosen(SupportedPasses());
    return best;
}
