#include "sweep.h"

#include "cpu.h"

namespace {

// One visit: every whole group of four grains of cell [x][y] goes out, one
// grain to each neighbour; the remainder stays.
inline void Topple(Grid& g, int x, int y) {
    const std::int32_t v = g[x][y];
    const std::int32_t q = v / 4;
    g[x - 1][y] += q;
    g[x + 1][y] += q;
    g[x][y] = v - 4 * q;
    g[x][y - 1] += q;
    g[x][y + 1] += q;
}

}  // namespace

// The walk as the rules state it: row after row, each from the left. Kept as
// the baseline the faster kernels are measured against.
void SweepRows(Grid& g) {
    for (int y = 1; y <= FIELD_SIZE; ++y)
        for (int x = 1; x <= FIELD_SIZE; ++x) Topple(g, x, y);
}

// Column order keeps every cell after its left and upper neighbours and before
// its right and lower ones, which is all the sweep's result depends on.
void SweepColumns(Grid& g) {
    for (int x = 1; x <= FIELD_SIZE; ++x)
        for (int y = 1; y <= FIELD_SIZE; ++y) Topple(g, x, y);
}

std::vector<SweepKernel> SupportedSweeps() {
    std::vector<SweepKernel> kernels = {{"rows", SweepRows},
                                        {"columns", SweepColumns},
                                        {"wavefront-sse2", SweepWavefrontSse2}};
#if defined(__x86_64__) || defined(__i386__)
    std::vector<SweepKernel> avx, avx2;
    if (__builtin_cpu_supports("avx")) avx = {{"wavefront-avx", SweepWavefrontAvx}};
    if (__builtin_cpu_supports("avx2")) avx2 = {{"wavefront-avx2", SweepWavefrontAvx2}};
    AppendAvxKernels(kernels, avx, avx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back({"wavefront-avx512", SweepWavefrontAvx512});
#endif
    return kernels;
}

const SweepKernel& ActiveSweep() {
#ifdef GRAINFALL_STRAIGHTFORWARD
    static const SweepKernel best = SupportedSweeps().front();
#else
    static const SweepKernel best = SupportedSweeps().back();
#endif
    return best;
}
