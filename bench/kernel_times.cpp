// The time of one call of each sweep and paint kernel of this build, on the
// seeded field after 10000 sweeps: the median of many calls, in
// microseconds, one line each ("sweep wavefront-4 63.2"). The kernels take
// turns, a few calls each, so that a machine whose speed drifts slows them
// all alike, and the calls after a kernel's first find its data in the
// caches, as in the program. Built natively and with Emscripten, so that the kernels can be
// compared between the two on one machine (bench/web_compare.sh); Google
// Benchmark is not built for WebAssembly.

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int STAGE = 10000;
constexpr int ROUNDS = 15;
constexpr int CALLS = 4;  // a round, of which the first is not timed

struct Field {
    Grid g;
};

// One kernel's call, after `prepare` (not timed), and the times taken.
struct Timed {
    std::string name;
    std::function<void()> prepare, run;
    std::vector<double> microseconds;
};

double Median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    auto stage = std::make_unique<Field>();
    stage->g[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
    for (int i = 0; i < STAGE; ++i) Chosen().sweep.run(stage->g);
    auto work = std::make_unique<Field>();
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);

    std::vector<Timed> kernels;
    for (const SweepKernel& k : RunnableSweeps())
        kernels.push_back({std::string("sweep ") + k.name, [&] { std::memcpy(work->g, stage->g, sizeof(Grid)); },
                           [&work, k] { k.run(work->g); }, {}});
    for (const PaintKernel& k : RunnablePaints())
        kernels.push_back({std::string("paint ") + k.name, [] {}, [&, k] { k.run(stage->g, palette, pixels.data()); }, {}});
    for (int round = 0; round < ROUNDS; ++round) {
        for (Timed& k : kernels) {
            for (int call = 0; call < CALLS; ++call) {
                k.prepare();
                const auto start = std::chrono::steady_clock::now();
                k.run();
                const auto end = std::chrono::steady_clock::now();
                if (call > 0) k.microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            }
        }
    }
    for (const Timed& k : kernels) std::printf("%s %.1f\n", k.name.c_str(), Median(k.microseconds));
    return 0;
}
