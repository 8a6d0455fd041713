// Which kernels each kind of processor runs; docs/performance.md says why.
#include "catalog.h"

#include "kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Processor features are mapped to a target, and the target to a table row naming one sweep and
// one paint. Chosen takes this path once for the program's own pair; RunnableSweeps and
// RunnablePaints instead walk the whole table and keep each kernel the processor can execute,
// whether or not it would be picked. Row walks stay outside the table.
constexpr SweepKernel ROWS_SWEEP = {"rows", SweepRows};
constexpr PaintKernel ROWS_PAINT = {"rows", PaintRows};

// Whether a processor with `f` can run what `target` runs.
bool Runs(const Features& f, Target target) {
    // Ignores splitsWide: a processor that splits 256-bit vectors can still execute the AVX2
    // kernels, so they are listed for measurement though TargetOf passes them over.
    switch (target) {
        case Target::PLAIN: return true;
        case Target::VECTOR: return f.vectors;
        case Target::BYTE_SHUFFLE: return f.vectors && f.byteShuffle;
        case Target::AVX: case Target::AVX_HALVES: return f.avx;
        case Target::AVX2: return f.avx2;
        case Target::AVX512: return f.avx512;
    }
    return false;
}

template <class Kernel>
void AddOnce(std::vector<Kernel>& kernels, const Kernel& k) {
    // Rows may share a kernel, as VECTOR and BYTE_SHUFFLE share "wavefront-4", so the name decides
    // what counts as a duplicate.
    const auto same = [&k](const Kernel& other) { return std::strcmp(other.name, k.name) == 0; };
    if (std::none_of(kernels.begin(), kernels.end(), same)) kernels.push_back(k);
}

}  // namespace

const std::vector<Choice>& Choices() {
    // The PLAIN row must stay first and unconditional, since Chosen falls back on front().
    static const std::vector<Choice> table = {
        {Target::PLAIN, {"columns", SweepColumns}, {"columns", PaintColumns}},
#ifdef GRAINFALL_BLOCKS_4
        {Target::VECTOR, {"wavefront-4", SweepWavefront4}, {"blocks-4", PaintBlocks4}},
#endif
#ifdef GRAINFALL_BYTE_TABLE
        {Target::BYTE_SHUFFLE, {"wavefront-4", SweepWavefront4}, {"bytes-4", PaintBytes4}},
#endif
#ifdef GRAINFALL_X86_KERNELS
        {Target::AVX, {"wavefront-4-avx", SweepWavefront4Avx}, {"bytes-4-avx", PaintBytes4Avx}},
        {Target::AVX_HALVES, {"wavefront-4-avx", SweepWavefront4Avx}, {"bytes-4-avx", PaintBytes4Avx}},
        {Target::AVX2, {"lookahead-8-avx2", SweepLookahead8Avx2}, {"bytes-8-avx2", PaintBytes8Avx2}},
        {Target::AVX512, {"lookahead-16-avx512", SweepLookahead16Avx512}, {"blocks-16-avx512", PaintBlocks16Avx512}},
#endif
    };
    return table;
}

Features ThisProcessor() {
    Features f;
#ifdef GRAINFALL_VECTOR_KERNELS
    f.vectors = true;
#endif
#ifdef GRAINFALL_X86_KERNELS
    f.byteShuffle = __builtin_cpu_supports("ssse3");
    f.avx = __builtin_cpu_supports("avx");
    f.avx2 = __builtin_cpu_supports("avx2");
    f.avx512 = __builtin_cpu_supports("avx512f");
    f.splitsWide = __builtin_cpu_is("znver1");
#elif defined(GRAINFALL_BYTE_TABLE)
    f.byteShuffle = true;
#endif
    return f;
}

Target TargetOf(const Features& f) {
    // Tests run from widest to narrowest. With avx, avx2 and splitsWide set, the AVX2 line is
    // skipped and the result is AVX_HALVES.
    if (!f.vectors) return Target::PLAIN;
    if (f.avx512) return Target::AVX512;
    if (f.avx2 && !f.splitsWide) return Target::AVX2;
    if (f.avx) return f.splitsWide ? Target::AVX_HALVES : Target::AVX;
    return f.byteShuffle ? Target::BYTE_SHUFFLE : Target::VECTOR;
}

const Choice* ChoiceFor(Target target) {
    const std::vector<Choice>& table = Choices();
    const auto row = std::find_if(table.begin(), table.end(), [target](const Choice& c) { return c.target == target; });
    // Points into the static table, so it stays valid after the call.
    return row != table.end() ? &*row : nullptr;
}

const Choice& Chosen() {
#ifdef GRAINFALL_STRAIGHTFORWARD
    static const Choice chosen = {Target::PLAIN, ROWS_SWEEP, ROWS_PAINT};
#else
    const Choice* row = ChoiceFor(TargetOf(ThisProcessor()));
    static const Choice chosen = row != nullptr ? *row : Choices().front();
#endif
    return chosen;
}

std::vector<SweepKernel> RunnableSweeps() {
    // The row walk goes in first because the benchmarks take front() as their baseline.
    std::vector<SweepKernel> sweeps = {ROWS_SWEEP};
    for (const Choice& c : Choices())
        if (Runs(ThisProcessor(), c.target)) AddOnce(sweeps, c.sweep);
    return sweeps;
}

std::vector<PaintKernel> RunnablePaints() {
    std::vector<PaintKernel> paints = {ROWS_PAINT};
    for (const Choice& c : Choices())
        if (Runs(ThisProcessor(), c.target)) AddOnce(paints, c.paint);
    return paints;
}
