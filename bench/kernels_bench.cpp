// Speed of every sweep and paint kernel, and of a whole pass, on the seeded
// field at several stages of its run. Each result is also given as a ratio
// to the row walk (one SetPixel call per pixel) measured in the same run, and
// as a multiple of the floor (floor/pass) measured in the same run.

#include "catalog.h"
#include "field.h"
#include "floor.h"
#include "view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int STAGES[] = {0, 100, 10000, 37000};
constexpr double CELLS = double(FIELD_SIZE) * FIELD_SIZE;

struct Field {
    Grid g;
};

// The seeded field after `sweeps` sweeps, computed once per stage.
const Grid& Stage(int sweeps) {
    static std::map<int, std::unique_ptr<Field>> stages;
    auto& f = stages[sweeps];
    if (!f) {
        f = std::make_unique<Field>();
        f->g[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
        for (int i = 0; i < sweeps; ++i) Chosen().sweep.run(f->g);
    }
    return f->g;
}

CColor* Palette() {
    static CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    return palette;
}

// Every kernel is timed as the program runs it: pass after pass on the same
// grid and pixels, warm. Every RESTORE_EVERY passes the field is put back to
// its stage outside the timing, and one more pass, untimed, warms the caches
// again, so that the field stays within that many sweeps of its stage.
constexpr int RESTORE_EVERY = 16;

template <class Run>
void TimeWarm(benchmark::State& state, int stage, Run run) {
    auto work = std::make_unique<Field>();
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    std::memcpy(work->g, Stage(stage), sizeof(Grid));
    run(work->g, pixels.data());
    int passes = 0;
    for (auto _ : state) {
        if (++passes % RESTORE_EVERY == 0) {
            state.PauseTiming();
            std::memcpy(work->g, Stage(stage), sizeof(Grid));
            run(work->g, pixels.data());
            state.ResumeTiming();
        }
        run(work->g, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells/s"] = benchmark::Counter(CELLS, benchmark::Counter::kIsIterationInvariantRate);
}

void Sweep(benchmark::State& state, SweepKernel kernel, int stage) {
    TimeWarm(state, stage, [kernel](Grid& g, CColor*) { kernel.run(g); });
}

void Paint(benchmark::State& state, PaintKernel kernel, int stage) {
    TimeWarm(state, stage, [kernel](Grid& g, CColor* pixels) { kernel.run(g, Palette(), pixels); });
}

// A pass after its poll: a sweep, then the paint of the field it leaves.
void Pass(benchmark::State& state, SweepKernel sweep, PaintKernel paint, int stage) {
    TimeWarm(state, stage, [sweep, paint](Grid& g, CColor* pixels) {
        sweep.run(g);
        paint.run(g, Palette(), pixels);
    });
}

// The floor: the least a pass can cost, one streaming read and write of the
// grid and one write of the pixels with the widest vectors there are, timed
// as the kernels are. Also its two halves.
void Floor(benchmark::State& state, bool grid, bool pixels) {
    std::int32_t zero = 0;
    benchmark::DoNotOptimize(zero);
    TimeWarm(state, STAGES[0], [zero, grid, pixels](Grid& g, CColor* buffer) {
        StreamFloor(&g[0][0], grid ? GRID_SIZE * GRID_SIZE : 0, zero, reinterpret_cast<std::uint32_t*>(buffer),
                    pixels ? FIELD_SIZE * FIELD_SIZE : 0, static_cast<std::uint32_t>(zero));
    });
}

// Prints, after the usual table, each result's speed-up over the row walk of
// its group (same kind, same stage) measured in the same run, and each whole
// pass as a multiple of the floor. Runs may come in any order
// (--benchmark_enable_random_interleaving), so the ratios are worked out at
// the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // One figure per benchmark: the median when there are repetitions.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) continue;
            std::string name = run.benchmark_name();
            if (median) name = name.substr(0, name.rfind("_median"));
            times_.push_back({name, run.GetAdjustedRealTime()});
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Interleaved runs finish in any order: list them by group, the row walk first.
        std::sort(times_.begin(), times_.end(), [](const auto& a, const auto& b) {
            return std::make_tuple(Group(a.first), Kernel(a.first) != "rows", a.first) <
                   std::make_tuple(Group(b.first), Kernel(b.first) != "rows", b.first);
        });
        std::map<std::string, double> baseline;  // by group
        for (const auto& [name, time] : times_)
            if (Kernel(name) == "rows") baseline[Group(name)] = time;
        std::printf("\n%-36s %s\n", "benchmark", "speed-up over the row walk, same run");
        for (const auto& [name, time] : times_) {
            const auto base = baseline.find(Group(name));
            if (base != baseline.end()) std::printf("%-36s %6.2fx\n", name.c_str(), base->second / time);
        }
        PrintAgainstFloor();
    }

private:
    // Every kernel as a multiple of the floor measured in the same run.
    void PrintAgainstFloor() const {
        const auto floor = std::find_if(times_.begin(), times_.end(), [](const auto& t) { return t.first == "floor/pass"; });
        if (floor == times_.end()) return;
        std::printf("\n%-36s %s\n", "benchmark", "time over the floor (floor/pass), same run");
        for (const auto& [name, time] : times_)
            if (name.rfind("floor/", 0) != 0) std::printf("%-36s %6.2fx\n", name.c_str(), time / floor->second);
    }

    // "sweep/rows/after:100" is kernel "rows" of group "sweep/after:100".
    static std::string Kernel(const std::string& name) {
        const auto first = name.find('/');
        return name.substr(first + 1, name.rfind('/') - first - 1);
    }
    static std::string Group(const std::string& name) {
        return name.substr(0, name.find('/')) + name.substr(name.rfind('/'));
    }

    std::vector<std::pair<std::string, double>> times_;
};

void RegisterAll() {
    const std::vector<SweepKernel> sweeps = RunnableSweeps();
    const std::vector<PaintKernel> paints = RunnablePaints();
    const Choice& chosen = Chosen();
    benchmark::RegisterBenchmark("floor/pass", Floor, true, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("floor/grid", Floor, true, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("floor/pixels", Floor, false, true)->Unit(benchmark::kMicrosecond);
    for (int stage : STAGES) {
        const std::string at = "/after:" + std::to_string(stage);
        for (const SweepKernel& k : sweeps)
            benchmark::RegisterBenchmark(("sweep/" + std::string(k.name) + at).c_str(), Sweep, k, stage)
                ->Unit(benchmark::kMicrosecond);
        for (const PaintKernel& k : paints)
            benchmark::RegisterBenchmark(("paint/" + std::string(k.name) + at).c_str(), Paint, k, stage)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("pass/rows" + at).c_str(), Pass, sweeps.front(), paints.front(), stage)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("pass/chosen" + at).c_str(), Pass, chosen.sweep, chosen.paint, stage)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
