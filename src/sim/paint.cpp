#include "paint.h"

#include "cpu.h"

#include <utility>

void FillPalette(CColor (&palette)[PALETTE_SIZE]) {
    palette[0] = CColor(0, 0, 255, 255);      // blue
    palette[1] = CColor(0, 255, 255, 255);    // cyan
    palette[2] = CColor(255, 255, 0, 255);    // yellow
    palette[3] = CColor(255, 0, 0, 255);      // red
    palette[4] = CColor(255, 255, 255, 255);  // white
}

bool CountPass(std::uint32_t& passes) {
    ++passes;
    return passes % PRESENT_INTERVAL == 0;
}

namespace {

inline CColor Entry(const CColor* palette, std::int32_t count) {
    return palette[count < PALETTE_SIZE - 1 ? count : PALETTE_SIZE - 1];
}

}  // namespace

// Row after row, one SetPixel call per pixel: the baseline.
void PaintRows(const Grid& g, const CColor* palette, CScreen& canvas) {
    for (int y = 0; y < FIELD_SIZE; ++y)
        for (int x = 0; x < FIELD_SIZE; ++x) canvas.SetPixel(x, y, Entry(palette, g[x + 1][y + 1]));
}

// The signature is every kernel's, so the canvas stays a plain reference.
// cppcheck-suppress constParameter
void PaintColumns(const Grid& g, const CColor* palette, CScreen& canvas) {
    CColor* pixels = canvas.pixels;
    for (int x = 0; x < FIELD_SIZE; ++x) {
        for (int y = 0; y < FIELD_SIZE; ++y) {
            pixels[y * FIELD_SIZE + x] = Entry(palette, g[x + 1][y + 1]);
        }
    }
}

std::vector<PaintKernel> SupportedPaints() {
    std::vector<PaintKernel> kernels = {{"rows", PaintRows},
                                        {"columns", PaintColumns},
                                        {"blocks-sse2", PaintBlocksSse2}};
#if defined(__x86_64__) || defined(__i386__)
    // The 8-lane byte kernel is for processors that split 256-bit vectors,
    // where the blocks' permute across the whole vector is dear; elsewhere
    // that permute costs what any shuffle does and the blocks are faster.
    std::vector<PaintKernel> avx, avx2;
    if (__builtin_cpu_supports("avx")) avx = {{"blocks-avx", PaintBlocksAvx}, {"bytes-avx", PaintBytesAvx}};
    if (__builtin_cpu_supports("avx2")) {
        const PaintKernel blocks = {"blocks-avx2", PaintBlocksAvx2}, bytes = {"bytes-avx2", PaintBytesAvx2};
        avx2 = {bytes, blocks};
        if (SplitsWideVectors()) std::swap(avx2[0], avx2[1]);
    }
    AppendAvxKernels(kernels, avx, avx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back({"blocks-avx512", PaintBlocksAvx512});
#endif
    return kernels;
}

const PaintKernel& ActivePaint() {
#ifdef GRAINFALL_STRAIGHTFORWARD
    static const PaintKernel best = SupportedPaints().front();
#else
    static const PaintKernel best = SupportedPaints().back();
#endif
    return best;
}
