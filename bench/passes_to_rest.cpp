// The program's own passes alone, from the seeded field to the pile at rest:
// each pass sweeps and paints, into a buffer, with no window and no SDL.
// Prints one line,
//   passes P seconds S
// with P the passes up to the first frame that shows the pile at rest and S
// the time they took. Built natively and with Emscripten, as the page's own
// passes run under node (bench/page_times.sh).
//
//   passes_to_rest [SWEEP [PAINT]]  the sweep and paint kernels named, by
//                                   default those the program runs

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The kernel of `kernels` called `name`; the program's own when there is no name.
template <class Kernel>
const Kernel* Named(const std::vector<Kernel>& kernels, const char* name, const Kernel& otherwise) {
    if (name == nullptr) return &otherwise;
    for (const Kernel& k : kernels)
        if (std::strcmp(k.name, name) == 0) return &k;
    std::fprintf(stderr, "no kernel %s here\n", name);
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    const std::vector<SweepKernel> sweeps = RunnableSweeps();
    const std::vector<PaintKernel> paints = RunnablePaints();
    const SweepKernel* sweep = Named(sweeps, argc > 1 ? argv[1] : nullptr, Chosen().sweep);
    const PaintKernel* paint = Named(paints, argc > 2 ? argv[2] : nullptr, Chosen().paint);
    if (sweep == nullptr || paint == nullptr) return 2;
    SeedField();

    // Whether the pile is at rest is asked once a frame, outside the time.
    std::chrono::steady_clock::duration busy{};
    std::uint32_t passes = 0;
    bool atRest = false;
    while (!atRest) {
        const auto start = std::chrono::steady_clock::now();
        do {
            sweep->run(grid);
            paint->run(grid, palette, pixels.data());
        } while (!CountPass(passes));
        busy += std::chrono::steady_clock::now() - start;
        atRest = AtRest(grid);
    }
    std::printf("passes %u seconds %.3f\n", passes, std::chrono::duration<double>(busy).count());
    return 0;
}
