// The time of one call of each sweep and paint kernel of this build, on the
// seeded field after 10000 sweeps: the median of many calls, in
// microseconds, one line each ("sweep wavefront-4 63.2"). Built natively and
// with Emscripten, so that the kernels can be compared between the two on
// one machine (bench/web_compare.sh); Google Benchmark is not built for
// WebAssembly.

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int STAGE = 10000;
constexpr int CALLS = 41;

struct Field {
    Grid g;
};

// The median time of `calls` runs of `run`, each after `prepare` (not timed).
double MedianMicroseconds(const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < CALLS; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + CALLS / 2, times.end());
    return times[CALLS / 2];
}

}  // namespace

int main() {
    auto stage = std::make_unique<Field>();
    stage->g[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
    for (int i = 0; i < STAGE; ++i) ActiveSweep().run(stage->g);
    auto work = std::make_unique<Field>();
    for (const SweepKernel& k : SupportedSweeps()) {
        const double us = MedianMicroseconds([&] { std::memcpy(work->g, stage->g, sizeof(Grid)); },
                                             [&] { k.run(work->g); });
        std::printf("sweep %s %.1f\n", k.name, us);
    }
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    CScreen canvas = CanvasOver(pixels.data());
    for (const PaintKernel& k : SupportedPaints()) {
        const double us = MedianMicroseconds([] {}, [&] { k.run(stage->g, palette, canvas); });
        std::printf("paint %s %.1f\n", k.name, us);
    }
    return 0;
}
