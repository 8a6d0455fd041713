// Every sweep and paint kernel built for this processor against the plain
// row-by-row oracle: worked examples, random fields, and the whole seeded run.

#include "catalog.h"
#include "field.h"
#include "oracle.h"
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifdef GRAINFALL_VECTOR_KERNELS
void SweepLookahead16Generic(Grid& g);  // lookahead16.cpp
#endif
#ifdef GRAINFALL_AVX512_EMULATED
void SweepLookahead16Avx512Emulated(Grid& g);  // avx512_emulated.cpp
void PaintBlocks16Avx512Emulated(const Grid& g, const CColor* palette, CColor* pixels);
#endif

// Kernels by name in the test list.
void PrintTo(const PaintKernel& k, std::ostream* os) { *os << k.name; }

namespace {

// A named sweep: the oracle itself or one of the program's kernels.
struct Sweeper {
    std::string name;
    void (*run)(Grid&);
};

void PrintTo(const Sweeper& s, std::ostream* os) { *os << s.name; }

#ifdef GRAINFALL_AVX512_EMULATED
// The AVX-512 row with its AVX-512 emulated, where the processor has AVX2,
// which that build takes, and no AVX-512, which would run the row itself.
bool EmulatesAvx512() {
    const Features f = ThisProcessor();
    return f.avx2 && !f.avx512;
}
#endif

std::vector<Sweeper> Kernels() {
    std::vector<Sweeper> kernels;
    for (const SweepKernel& k : RunnableSweeps()) kernels.push_back({k.name, k.run});
#ifdef GRAINFALL_AVX512_EMULATED
    if (EmulatesAvx512()) kernels.push_back({"lookahead-16-avx512-emulated", SweepLookahead16Avx512Emulated});
#endif
    return kernels;
}

std::vector<PaintKernel> Paints() {
    std::vector<PaintKernel> paints = RunnablePaints();
#ifdef GRAINFALL_AVX512_EMULATED
    if (EmulatesAvx512()) paints.push_back({"blocks-16-avx512-emulated", PaintBlocks16Avx512Emulated});
#endif
    return paints;
}

std::vector<Sweeper> AllSweepers() {
    std::vector<Sweeper> all = {{"oracle", OracleSweep}};
    for (const Sweeper& k : Kernels()) all.push_back(k);
    return all;
}

// A kernel's name as a test name: "wavefront-4" as "wavefront_4".
std::string KernelName(const std::string& name) {
    std::string id = name;
    for (char& c : id) c = (c == '-') ? '_' : c;
    return id;
}

// The test name of a kernel parameter.
template <class Kernel>
std::string ParamName(const ::testing::TestParamInfo<Kernel>& info) {
    return KernelName(info.param.name);
}

// The first difference between two grids, or "" when they are equal.
std::string FirstDifference(const Grid& a, const Grid& b) {
    if (std::memcmp(a, b, sizeof(Grid)) == 0) return "";
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j)
            if (a[i][j] != b[i][j]) {
                return "element [" + std::to_string(i) + "][" + std::to_string(j) + "] is " +
                       std::to_string(a[i][j]) + ", the oracle has " + std::to_string(b[i][j]);
            }
    return "";
}

std::string FirstNegative(const Grid& g) {
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j)
            if (g[i][j] < 0) return "element [" + std::to_string(i) + "][" + std::to_string(j) + "] < 0";
    return "";
}

// Compares g with its mirror image about x = y, tile by tile to stay in cache.
std::string FirstAsymmetry(const Grid& g) {
    constexpr int TILE = 32;
    for (int i0 = 0; i0 < GRID_SIZE; i0 += TILE)
        for (int j0 = 0; j0 <= i0; j0 += TILE)
            for (int i = i0; i < std::min(i0 + TILE, GRID_SIZE); ++i)
                for (int j = j0; j < std::min(j0 + TILE, GRID_SIZE); ++j)
                    if (g[i][j] != g[j][i]) {
                        return "not symmetric about x = y at [" + std::to_string(i) + "][" +
                               std::to_string(j) + "]";
                    }
    return "";
}

// ---- worked examples, for the oracle and every kernel ----

struct CellValue {
    int x, y;
    std::int32_t grains;
};

struct Example {
    const char* name;
    std::vector<CellValue> before;  // everything else 0
    int sweeps;
    std::vector<CellValue> after;  // everything else 0
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

const std::vector<Example>& Examples() {
    static const std::vector<Example> examples = {
        {"four", {{100, 200, 4}}, 1, {{100, 200, 0}, {99, 200, 1}, {101, 200, 1}, {100, 199, 1}, {100, 201, 1}}},
        {"seven", {{100, 200, 7}}, 1, {{100, 200, 3}, {99, 200, 1}, {101, 200, 1}, {100, 199, 1}, {100, 201, 1}}},
        {"sixteen_one_sweep",
         {{50, 60, 16}},
         1,
         {{50, 60, 2},
          {49, 60, 4},
          {50, 59, 4},
          {51, 60, 0},
          {50, 61, 0},
          {51, 61, 2},
          {52, 60, 1},
          {51, 59, 1},
          {49, 61, 1},
          {50, 62, 1}}},
        {"sixteen_diamond",
         {{50, 60, 16}},
         2,
         {{49, 60, 1}, {51, 60, 1}, {50, 59, 1}, {50, 61, 1}, {48, 60, 1}, {52, 60, 1}, {50, 58, 1},
          {50, 62, 1}, {49, 59, 2}, {51, 59, 2}, {49, 61, 2}, {51, 61, 2}}},
        {"corner_top_left", {{0, 0, 4}}, 1, {{1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}}},
        {"corner_bottom_right",
         {{599, 599, 4}},
         1,
         {{598, 599, 1}, {599, 598, 1}, {600, 599, 1}, {599, 600, 1}}},
        {"border_keeps_its_grains",
         {{-1, 5, 9}, {600, 7, 100}, {5, -1, 4}, {8, 600, 77}, {-1, -1, 0}},
         3,
         {{-1, 5, 9}, {600, 7, 100}, {5, -1, 4}, {8, 600, 77}}},
        {"at_rest", {{0, 0, 3}, {1, 0, 3}, {0, 1, 2}, {300, 300, 3}, {599, 599, 3}}, 1,
         {{0, 0, 3}, {1, 0, 3}, {0, 1, 2}, {300, 300, 3}, {599, 599, 3}}},
    };
    return examples;
}

class ExampleTest : public ::testing::TestWithParam<std::tuple<Sweeper, Example>> {};

TEST_P(ExampleTest, GivesTheStatedField) {
    const Sweeper& sweeper = std::get<0>(GetParam());
    const Example& ex = std::get<1>(GetParam());
    auto field = NewField();
    auto expected = NewField();
    for (const CellValue& c : ex.before) At(field->g, c.x, c.y) = c.grains;
    for (const CellValue& c : ex.after) At(expected->g, c.x, c.y) = c.grains;
    for (int i = 0; i < ex.sweeps; ++i) sweeper.run(field->g);
    EXPECT_EQ(FirstDifference(field->g, expected->g), "") << "(\"oracle\" there means the expectation)";
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ExampleTest, ::testing::Combine(::testing::ValuesIn(AllSweepers()), ::testing::ValuesIn(Examples())),
    [](const ::testing::TestParamInfo<std::tuple<Sweeper, Example>>& p) {
        return KernelName(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
    });

// ---- every kernel against the oracle ----

class KernelTest : public ::testing::TestWithParam<Sweeper> {};

// Random small counts with large piles dropped next to the edges and corners,
// where grains leave the field and where strips and vectors meet.
void FillRandom(Grid& g, std::mt19937& rng) {
    std::uniform_int_distribution<int> small(0, 9), big(4, 200000), coord(0, FIELD_SIZE - 1),
        edge(0, 2);
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) At(g, x, y) = small(rng);
    const int far = FIELD_SIZE - 1;
    for (int i = 0; i < 12; ++i) {
        At(g, edge(rng), coord(rng)) = big(rng);
        At(g, far - edge(rng), coord(rng)) = big(rng);
        At(g, coord(rng), edge(rng)) = big(rng);
        At(g, coord(rng), far - edge(rng)) = big(rng);
    }
    for (const auto& corner : {std::pair{0, 0}, std::pair{far, 0}, std::pair{0, far}, std::pair{far, far}})
        At(g, corner.first, corner.second) = big(rng);
    for (int i = 0; i < 40; ++i) At(g, coord(rng), coord(rng)) = big(rng);
}

// Small counts only: with at most 6 every hand-out is 0 or 1, and runs of
// threes pass a grain on down a column and across chunks of it; with at most
// 12 carries reach 3.
void FillSmall(Grid& g, std::mt19937& rng, int most) {
    std::uniform_int_distribution<int> count(0, most), coin(0, 1);
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) At(g, x, y) = coin(rng) ? 3 : count(rng);
}

// A field at rest (every count at most 3) but for `unstable` cells of 4 to
// 7: most of it is quiet, and grains cross from busy cells into quiet
// neighbours, within a column and from one column to the next.
void FillQuiet(Grid& g, std::mt19937& rng, int unstable) {
    std::uniform_int_distribution<int> rest(0, 3), busy(4, 7), coord(0, FIELD_SIZE - 1);
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) At(g, x, y) = rest(rng);
    for (int i = 0; i < unstable; ++i) At(g, coord(rng), coord(rng)) = busy(rng);
}

// Columns that take turns being quiet (every count at most 3) and busy
// (counts from 4 to `most`), so that every column is walked otherwise than
// the one before it.
void FillAlternating(Grid& g, std::mt19937& rng, int most) {
    std::uniform_int_distribution<int> rest(0, 3), busy(4, most);
    for (int x = 0; x < FIELD_SIZE; ++x)
        for (int y = 0; y < FIELD_SIZE; ++y) At(g, x, y) = x % 2 == 0 ? rest(rng) : busy(rng);
}

// A field at rest but for cells that hand exactly `grains` down across an
// edge between the groups of rows the column walks check together (every 64
// rows, or 128 at 16 lanes, and 8 rows before the end), into rows of threes
// that pass them on.
void FillCarryAcrossEdges(Grid& g, int grains) {
    for (auto& column : g)
        for (auto& cell : column) cell = 0;
    int x = 5;
    for (int edge = 64; edge < FIELD_SIZE; edge += 64, x += 60) {
        for (const int row : {edge, FIELD_SIZE - 8}) {
            At(g, x, row - 1) = 4 * grains;
            for (int y = row; y < std::min(row + 10, FIELD_SIZE); ++y) At(g, x, y) = 3;
            x += 3;
        }
    }
}

// Sweeps a field three times with `sweep` and with the oracle, and expects
// the same field after each.
void ExpectSweepsMatchTheOracle(void (*sweep)(Grid&), const Grid& start) {
    auto field = NewField();
    auto reference = NewField();
    std::memcpy(field->g, start, sizeof(Grid));
    std::memcpy(reference->g, start, sizeof(Grid));
    for (int i = 0; i < 3; ++i) {
        sweep(field->g);
        OracleSweep(reference->g);
        ASSERT_EQ(FirstDifference(field->g, reference->g), "") << "after sweep " << i;
    }
}

TEST_P(KernelTest, MatchesTheOracleOnRandomFields) {
    std::mt19937 rng(20261216);
    auto start = NewField();
    for (int trial = 0; trial < 20 && !HasFatalFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        FillRandom(start->g, rng);
        ExpectSweepsMatchTheOracle(GetParam().run, start->g);
    }
}

TEST_P(KernelTest, MatchesTheOracleOnSmallCounts) {
    std::mt19937 rng(20261218);
    auto start = NewField();
    for (int most : {6, 12})
        for (int trial = 0; trial < 5 && !HasFatalFailure(); ++trial) {
            SCOPED_TRACE("counts up to " + std::to_string(most) + ", trial " + std::to_string(trial));
            FillSmall(start->g, rng, most);
            ExpectSweepsMatchTheOracle(GetParam().run, start->g);
        }
}

TEST_P(KernelTest, MatchesTheOracleOnQuietFieldsWithFewBusyCells) {
    std::mt19937 rng(20261219);
    auto start = NewField();
    for (int unstable : {1, 30, 1000})
        for (int trial = 0; trial < 3 && !HasFatalFailure(); ++trial) {
            SCOPED_TRACE(std::to_string(unstable) + " busy cells, trial " + std::to_string(trial));
            FillQuiet(start->g, rng, unstable);
            ExpectSweepsMatchTheOracle(GetParam().run, start->g);
        }
}

TEST_P(KernelTest, MatchesTheOracleWhereEveryColumnIsUnlikeTheOneBefore) {
    std::mt19937 rng(20261220);
    auto start = NewField();
    for (int most : {6, 12, 200}) {
        SCOPED_TRACE("busy columns up to " + std::to_string(most));
        FillAlternating(start->g, rng, most);
        ExpectSweepsMatchTheOracle(GetParam().run, start->g);
        if (HasFatalFailure()) return;
    }
}

// The walks of small counts take a carry in of 0 (quiet), 1 (binary) and 3
// (quaternary) at most: one grain on either side of each.
TEST_P(KernelTest, MatchesTheOracleWhereCarriesCrossTheEdgesOfGroups) {
    auto start = NewField();
    for (int grains = 1; grains <= 5; ++grains) {
        SCOPED_TRACE(std::to_string(grains) + " grains across each edge");
        FillCarryAcrossEdges(start->g, grains);
        ExpectSweepsMatchTheOracle(GetParam().run, start->g);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelTest, ::testing::ValuesIn(Kernels()), ParamName<Sweeper>);

#ifdef GRAINFALL_VECTOR_KERNELS
// The column sweep in 16 lanes runs only where the processor has AVX-512;
// its walk, with 8 lanes for the last 8 rows of each column, is the same with
// any lanes: here with the generic ones (lookahead16.cpp), on any processor.
TEST(ColumnSweepTest, SixteenLanesEndingInEightMatchTheOracle) {
    std::mt19937 rng(16);
    auto start = NewField();
    for (int trial = 0; trial < 6 && !HasFatalFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        if (trial % 2 == 0) {
            FillRandom(start->g, rng);
        } else {
            FillSmall(start->g, rng, trial == 1 ? 6 : 12);
        }
        ExpectSweepsMatchTheOracle(SweepLookahead16Generic, start->g);
    }
    for (int trial = 0; trial < 3 && !HasFatalFailure(); ++trial) {
        SCOPED_TRACE("quiet field, alternating columns, carries across groups: " + std::to_string(trial));
        FillQuiet(start->g, rng, 30);
        ExpectSweepsMatchTheOracle(SweepLookahead16Generic, start->g);
        FillAlternating(start->g, rng, 6 * (trial + 1));
        ExpectSweepsMatchTheOracle(SweepLookahead16Generic, start->g);
        FillCarryAcrossEdges(start->g, trial + 1);
        ExpectSweepsMatchTheOracle(SweepLookahead16Generic, start->g);
    }
}
#endif

// ---- the choice ----

struct TargetCase {
    const char* what;
    Features features;  // vectors, byteShuffle, avx, avx2, avx512, splitsWide
    Target target;
    const char* sweep;
    const char* paint;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

// Every kind of processor, with its features given, as docs/performance.md
// tables them; a row this build has no kernels for is skipped.
TEST_P(TargetTest, EachKindOfProcessorRunsItsRowOfTheTable) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(TargetOf(c.features)), static_cast<int>(c.target));
    const Choice* row = ChoiceFor(c.target);
    if (row == nullptr) GTEST_SKIP() << "this build has no kernels for " << c.what;
    EXPECT_STREQ(row->sweep.name, c.sweep);
    EXPECT_STREQ(row->paint.name, c.paint);
}

INSTANTIATE_TEST_SUITE_P(
    Processors, TargetTest,
    ::testing::Values(
        TargetCase{"no_vector_kernels", {false, true, true, true, true, false}, Target::PLAIN, "columns", "columns"},
        TargetCase{"sse2_alone", {true, false, false, false, false, false}, Target::VECTOR, "wavefront-4", "blocks-4"},
        TargetCase{"byte_shuffle", {true, true, false, false, false, false}, Target::BYTE_SHUFFLE, "wavefront-4",
                   "bytes-4"},
        TargetCase{"avx", {true, true, true, false, false, false}, Target::AVX, "wavefront-4-avx", "bytes-4-avx"},
        TargetCase{"avx2_in_halves", {true, true, true, true, false, true}, Target::AVX_HALVES, "wavefront-4-avx",
                   "bytes-4-avx"},
        TargetCase{"avx2", {true, true, true, true, false, false}, Target::AVX2, "lookahead-8-avx2", "bytes-8-avx2"},
        TargetCase{"avx512", {true, true, true, true, true, false}, Target::AVX512, "lookahead-16-avx512",
                   "blocks-16-avx512"}),
    [](const ::testing::TestParamInfo<TargetCase>& p) { return std::string(p.param.what); });

// This processor runs its own row; the baseline build the row walks.
TEST(ChoiceTest, TheProgramRunsTheRowOfThisProcessor) {
    const Choice& chosen = Chosen();
#if defined(GRAINFALL_STRAIGHTFORWARD)
    EXPECT_STREQ(chosen.sweep.name, "rows");
    EXPECT_STREQ(chosen.paint.name, "rows");
#else
    const Target target = TargetOf(ThisProcessor());
    ASSERT_NE(ChoiceFor(target), nullptr) << "this build has no row for this processor";
    EXPECT_EQ(chosen.sweep.run, ChoiceFor(target)->sweep.run);
    EXPECT_EQ(chosen.paint.run, ChoiceFor(target)->paint.run);
#if !defined(GRAINFALL_VECTOR_KERNELS)
    EXPECT_EQ(static_cast<int>(target), static_cast<int>(Target::PLAIN));
#elif defined(__aarch64__) || defined(__wasm__)
    EXPECT_EQ(static_cast<int>(target), static_cast<int>(Target::BYTE_SHUFFLE));
#else
    EXPECT_NE(static_cast<int>(target), static_cast<int>(Target::PLAIN));
#endif
#endif
}

// ---- painting ----

const CColor* TestPalette() {
    static CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    return palette;
}

// A pixel buffer of the field's size, filled with a pattern no palette here
// has, so that a pixel left unpainted shows.
struct Pixels {
    std::vector<CColor> pixels = std::vector<CColor>(FIELD_SIZE * FIELD_SIZE);
    Pixels() { Blank(); }
    void Blank() { std::memset(static_cast<void*>(pixels.data()), 0x5A, pixels.size() * sizeof(CColor)); }
};

// The first pixel where `painted` differs from the oracle's paint of g, or "".
std::string PixelDifference(const Pixels& painted, const Grid& g, const CColor* palette) {
    static std::vector<CColor> expected(FIELD_SIZE * FIELD_SIZE);
    OraclePaint(g, palette, expected.data());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::memcmp(&expected[i], &painted.pixels[i], sizeof(CColor)) != 0)
            return "differs at pixel (" + std::to_string(i % FIELD_SIZE) + ", " + std::to_string(i / FIELD_SIZE) + ")";
    return "";
}

// The first pixel where a paint kernel and the oracle differ, or "".
std::string PaintDifference(const PaintKernel& k, const Grid& g, const CColor* palette = TestPalette()) {
    Pixels painted;
    k.run(g, palette, painted.pixels.data());
    const std::string difference = PixelDifference(painted, g, palette);
    return difference.empty() ? "" : std::string(k.name) + " " + difference;
}

class PaintKernelTest : public ::testing::TestWithParam<PaintKernel> {};

TEST_P(PaintKernelTest, MatchesTheOracleOnRandomFields) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> count(0, 6), big(0, 400000);
    auto field = NewField();
    for (int trial = 0; trial < 5; ++trial) {
        for (int i = 0; i < GRID_SIZE; ++i)
            for (int j = 0; j < GRID_SIZE; ++j) field->g[i][j] = trial == 4 ? big(rng) : count(rng);
        ASSERT_EQ(PaintDifference(GetParam(), field->g), "") << "trial " << trial;
    }
}

// Kernels that build tables from the palette must take every byte of every
// entry from it, whatever the colours: one palette with a different value in
// every channel and a shared alpha that is not opaque, and one whose entries
// differ in alpha too.
TEST_P(PaintKernelTest, PaintsOtherPalettesLikeTheOracle) {
    const CColor shared[PALETTE_SIZE] = {CColor(1, 2, 3, 0x7F), CColor(4, 5, 6, 0x7F), CColor(7, 8, 9, 0x7F),
                                         CColor(10, 11, 12, 0x7F), CColor(13, 14, 15, 0x7F)};
    const CColor mixed[PALETTE_SIZE] = {CColor(0xF1, 0xE2, 0xD3, 0), CColor(0x81, 0x92, 0xA3, 1),
                                        CColor(0x10, 0x20, 0x30, 0x40), CColor(0xFF, 0, 0x80, 0xFE),
                                        CColor(0x55, 0xAA, 0x5A, 0xFF)};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> count(0, 9);
    auto field = NewField();
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j) field->g[i][j] = count(rng) == 9 ? 300 + count(rng) : count(rng);
    EXPECT_EQ(PaintDifference(GetParam(), field->g, shared), "") << "shared alpha";
    EXPECT_EQ(PaintDifference(GetParam(), field->g, mixed), "") << "mixed alphas";
}

INSTANTIATE_TEST_SUITE_P(Kernels, PaintKernelTest, ::testing::ValuesIn(Paints()), ParamName<PaintKernel>);

// The whole seeded run until the pile is at rest: every sweep kernel on
// every sweep, from the oracle's field of the sweep before, and every paint
// kernel on every field a presented frame shows (after 16k - 1 sweeps). Also
// the invariants of the pile.
//
// GRAINFALL_SEEDED_SWEEPS=N stops the run after N sweeps, for the much slower
// sanitizer builds.
TEST(SeededRunTest, EveryKernelMatchesTheOracleOnEverySweepUntilRest) {
    const char* cap = std::getenv("GRAINFALL_SEEDED_SWEEPS");
    const int maxSweeps = cap != nullptr ? std::atoi(cap) : std::numeric_limits<int>::max();
    const std::vector<Sweeper> kernels = Kernels();
    const std::vector<PaintKernel> paints = Paints();
    auto before = SeededAfter(0);
    auto after = NewField();
    auto trial = NewField();
    int sweeps = 0;
    while (!AtRest(before->g) && sweeps < maxSweeps) {
        std::memcpy(after->g, before->g, sizeof(Grid));
        OracleSweep(after->g);
        ++sweeps;
        for (const Sweeper& k : kernels) {
            std::memcpy(trial->g, before->g, sizeof(Grid));
            k.run(trial->g);
            ASSERT_EQ(FirstDifference(trial->g, after->g), "") << k.name << ", sweep " << sweeps;
        }
        ASSERT_EQ(Total(after->g), START_GRAINS) << "sweep " << sweeps;
        ASSERT_EQ(FirstNegative(after->g), "") << "sweep " << sweeps;
        ASSERT_EQ(FirstAsymmetry(after->g), "") << "sweep " << sweeps;
        if (sweeps % 16 == 15) {
            for (const PaintKernel& k : paints) {
                ASSERT_EQ(PaintDifference(k, after->g), "") << "after sweep " << sweeps;
            }
        }
        std::swap(before, after);
    }
    if (cap == nullptr) {
        EXPECT_TRUE(AtRest(before->g));
        EXPECT_EQ(sweeps, 37703) << "the seeded pile should come to rest after 37703 sweeps";
    }
}

}  // namespace
