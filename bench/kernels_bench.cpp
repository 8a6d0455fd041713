// Speed of every sweep and paint kernel, and of a whole pass, on the seeded
// field at several stages of its run. Each result is also given as a ratio
// to the row walk (one SetPixel call per pixel) measured in the same run.

#include "catalog.h"
#include "field.h"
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

constexpr int STAGES[] = {100, 10000, 37000};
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
        for (int i = 0; i < sweeps; ++i) ActiveSweep().run(f->g);
    }
    return f->g;
}

CColor* Palette() {
    static CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    return palette;
}

// Every iteration sweeps the same field: it is restored outside the timing.
void Sweep(benchmark::State& state, SweepKernel kernel, int stage) {
    auto work = std::make_unique<Field>();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work->g, Stage(stage), sizeof(Grid));
        state.ResumeTiming();
        kernel.run(work->g);
        benchmark::ClobberMemory();
    }
    state.counters["cells/s"] = benchmark::Counter(CELLS, benchmark::Counter::kIsIterationInvariantRate);
}

// For scale: one read and one write of every grid element, in address order.
void ReadWrite(benchmark::State& state) {
    auto work = std::make_unique<Field>();
    std::memcpy(work->g, Stage(STAGES[0]), sizeof(Grid));
    std::int32_t* cells = &work->g[0][0];
    std::int32_t zero = 0;
    benchmark::DoNotOptimize(zero);
    for (auto _ : state) {
        std::transform(cells, cells + GRID_SIZE * GRID_SIZE, cells, [zero](std::int32_t v) { return v + zero; });
        benchmark::ClobberMemory();
    }
}

void Paint(benchmark::State& state, PaintKernel kernel, int stage) {
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    CScreen canvas = CanvasOver(pixels.data());
    const Grid& g = Stage(stage);
    for (auto _ : state) {
        kernel.run(g, Palette(), canvas);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells/s"] = benchmark::Counter(CELLS, benchmark::Counter::kIsIterationInvariantRate);
}

// Every iteration sweeps and paints the same field: it is restored outside
// the timing, so every pass starts from the same caches.
template <class Run>
void TimePasses(benchmark::State& state, int stage, Run run) {
    auto work = std::make_unique<Field>();
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    CScreen canvas = CanvasOver(pixels.data());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work->g, Stage(stage), sizeof(Grid));
        state.ResumeTiming();
        run(work->g, canvas);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells/s"] = benchmark::Counter(CELLS, benchmark::Counter::kIsIterationInvariantRate);
}

void Pass(benchmark::State& state, PassKernel kernel, int stage) {
    TimePasses(state, stage, [kernel](Grid& g, CScreen& canvas) { kernel.run(g, Palette(), canvas); });
}

// The least a pass can cost: one read and one write of every grid element in
// address order, and one write of every pixel, restored as a pass is.
void Floor(benchmark::State& state) {
    std::int32_t zero = 0;
    benchmark::DoNotOptimize(zero);
    TimePasses(state, STAGES[0], [zero](Grid& g, CScreen& canvas) {
        std::int32_t* cells = &g[0][0];
        std::transform(cells, cells + GRID_SIZE * GRID_SIZE, cells, [zero](std::int32_t v) { return v + zero; });
        std::memset(static_cast<void*>(canvas.pixels), zero, FIELD_SIZE * FIELD_SIZE * sizeof(CColor));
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
    // Each whole pass as a multiple of the floor measured in the same run.
    void PrintAgainstFloor() const {
        const auto floor = std::find_if(times_.begin(), times_.end(), [](const auto& t) { return t.first == "grid/floor"; });
        if (floor == times_.end()) return;
        std::printf("\n%-36s %s\n", "benchmark", "time over the floor (grid/floor), same run");
        for (const auto& [name, time] : times_)
            if (name.rfind("pass/", 0) == 0) std::printf("%-36s %6.2fx\n", name.c_str(), time / floor->second);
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
    const std::vector<SweepKernel> sweeps = SupportedSweeps();
    const std::vector<PaintKernel> paints = SupportedPaints();
    const std::vector<PassKernel> passes = SupportedPasses();
    benchmark::RegisterBenchmark("grid/read-write", ReadWrite)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("grid/floor", Floor)->Unit(benchmark::kMicrosecond);
    for (int stage : STAGES) {
        const std::string at = "/after:" + std::to_string(stage);
        for (const SweepKernel& k : sweeps)
            benchmark::RegisterBenchmark(("sweep/" + std::string(k.name) + at).c_str(), Sweep, k, stage)
                ->Unit(benchmark::kMicrosecond);
        for (const PaintKernel& k : paints)
            benchmark::RegisterBenchmark(("paint/" + std::string(k.name) + at).c_str(), Paint, k, stage)
                ->Unit(benchmark::kMicrosecond);
        for (const PassKernel& k : passes)
            benchmark::RegisterBenchmark(("pass/" + std::string(k.name) + at).c_str(), Pass, k, stage)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("pass/active" + at).c_str(), Pass, ActivePass(), stage)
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
