#include "sweep.h"

// Column order keeps every cell after its left and upper neighbours and before
// its right and lower ones, which is all the sweep's result depends on.
void SweepColumns(Grid& g) {
    for (int x = 1; x <= FIELD_SIZE; ++x) {
        for (int y = 1; y <= FIELD_SIZE; ++y) {
            const std::int32_t v = g[x][y];
            const std::int32_t q = v / 4;
            g[x - 1][y] += q;
            g[x + 1][y] += q;
            g[x][y] = v - 4 * q;
            g[x][y - 1] += q;
            g[x][y + 1] += q;
        }
    }
}

std::vector<SweepKernel> SupportedSweeps() {
    std::vector<SweepKernel> kernels = {{"columns", SweepColumns},
                                        {"wavefront-sse2", SweepWavefrontSse2}};
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"wavefront-avx2", SweepWavefrontAvx2});
#endif
    return kernels;
}

const SweepKernel& ActiveSweep() {
    static const SweepKernel best = SupportedSweeps().back();
    return best;
}
