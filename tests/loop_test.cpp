// The program's own main and loop, linked against the fake SDL: which frames
// reach the window, when the loop ends and what it leaves behind.

#include "CEvents.h"
#include "CScreen.h"
#include "catalog.h"
#include "fake_sdl.h"
#include "field.h"
#include "oracle.h"
#include "view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The program's main, compiled under this name for the tests.
int GrainfallMain(int argc, char* argv[]);

namespace {

// The colours a user is promised, as 0xAARRGGBB words.
const std::uint32_t PROMISED[PALETTE_SIZE] = {0xFF0000FFu, 0xFF00FFFFu, 0xFFFFFF00u, 0xFFFF0000u,
                                              0xFFFFFFFFu};

// The oracle's field after this many sweeps, painted with the promised colours. The words are
// handed over as CColor, so a CColor must be four bytes laid out like one 0xAARRGGBB word.
std::vector<std::uint32_t> ExpectedFrame(int sweeps) {
    CColor palette[PALETTE_SIZE];
    for (int i = 0; i < PALETTE_SIZE; ++i) palette[i] = CColor(PROMISED[i]);
    std::vector<std::uint32_t> frame(FIELD_SIZE * FIELD_SIZE);
    OraclePaint(SeededAfter(sweeps)->g, palette, reinterpret_cast<CColor*>(frame.data()));
    return frame;
}

// Main works on the globals screen, events and grid, which outlive a run, so a test reads the
// final field straight from grid once Run returns.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Main runs many times in this one process. Without these three resets a run would start
        // with the calls, queued events and program objects of the run before.
        fake::Reset();
        screen = CScreen();
        events = CEvents();
    }
    // Runs main with the given arguments; returns its result.
    static int Run(std::vector<std::string> args = {"grainfall"}) {
        // The strings are taken by value because argv needs writable characters that live until
        // main returns. The closing null is part of argv but not of argc.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return GrainfallMain(static_cast<int>(args.size()), argv.data());
    }
    // The calls after the last poll: what the loop did once it ended.
    static std::vector<std::string> CallsAfterLastPoll() {
        const std::vector<std::string> names = fake::CallNames();
        std::size_t last = names.size();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == "SDL_PollEvent") last = i;
        return {names.begin() + static_cast<std::ptrdiff_t>(last) + 1, names.end()};
    }
    static void ExpectSweeps(int sweeps) {
        // The whole Grid is compared byte by byte, border included, so a stray grain outside the
        // visible cells also fails.
        EXPECT_EQ(std::memcmp(grid, SeededAfter(sweeps)->g, sizeof(Grid)), 0)
            << "the field should stand after exactly " << sweeps << " sweeps";
    }
};

// Compared as a whole list, so order counts: texture before renderer before window. An extra call
// after the last poll fails too.
const std::vector<std::string> SHUTDOWN = {"SDL_DestroyTexture", "SDL_DestroyRenderer",
                                           "SDL_DestroyWindow", "SDL_Quit"};

// A pass that presents does so before its own poll and sweep. Pass 16 therefore shows 15 sweeps
// after 15 polls, pass 32 shows 31, and pass 48 shows 47, though the field ends at 48.
TEST_F(LoopTest, FrameKShowsTheFieldAfter16kMinus1Sweeps) {
    fake::QueueIdle(47);
    fake::QueueQuit();
    EXPECT_EQ(Run(), 0);
    // Asserted, not expected, because the loop below indexes the three uploads.
    ASSERT_EQ(fake::Uploads().size(), 3u) << "48 passes present on passes 16, 32 and 48";
    EXPECT_EQ(fake::PollsBeforeUpload(), (std::vector<int>{15, 31, 47}));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(fake::Uploads()[static_cast<std::size_t>(k - 1)] == ExpectedFrame(16 * k - 1))
            << "frame " << k << " should be the field after " << 16 * k - 1 << " sweeps";
    }
    EXPECT_EQ(fake::CountCalls("SDL_RenderCopy"), 3);
    EXPECT_EQ(fake::CountCalls("SDL_RenderPresent"), 3);
    ExpectSweeps(48);
    EXPECT_EQ(CallsAfterLastPoll(), SHUTDOWN);
}

TEST_F(LoopTest, StartsUpInOrder) {
    fake::QueueQuit();
    EXPECT_EQ(Run(), 0);
    const std::vector<std::string> expected = {
        "SDL_Init",          "SDL_GetCurrentVideoDriver", "SDL_GetHint",        "SDL_CreateWindow",
        "SDL_CreateRenderer", "SDL_CreateTexture",        "SDL_PollEvent",      "SDL_DestroyTexture",
        "SDL_DestroyRenderer", "SDL_DestroyWindow",       "SDL_Quit"};
    // One poll and no drawing call: the quit arrives on pass 1, long before the first frame is due
    // on pass 16.
    EXPECT_EQ(fake::CallNames(), expected);
    EXPECT_EQ(fake::Calls()[3].text, "Grainfall 5");
    // In SDL_CreateWindow's order after the title: x, y, width, height, flags.
    EXPECT_EQ(fake::Calls()[3].args, (std::vector<std::int64_t>{0x1FFF0000, 0x1FFF0000, 600, 600, 0x4}));
}

// A quit taken on pass p ends the run after that pass's sweep.
class QuitOnPassTest : public LoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitOnPassTest, EndsAfterThatPassesSweepAndClosesAtOnce) {
    const int pass = GetParam();
    // With pass - 1 idle polls in front, the quit is what poll number pass returns; for pass 1
    // nothing stands before it.
    fake::QueueIdle(pass - 1);
    fake::QueueQuit();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(fake::CountCalls("SDL_PollEvent"), pass) << "one poll per pass";
    // Whole division counts the presenting passes: 15 gives 0, 16 and 17 give 1, 32 gives 2.
    EXPECT_EQ(fake::Uploads().size(), static_cast<std::size_t>(pass / 16));
    EXPECT_EQ(fake::CountCalls("SDL_RenderPresent"), pass / 16);
    EXPECT_EQ(fake::CountCalls("SDL_Delay"), 0);
    ExpectSweeps(pass);
    EXPECT_EQ(CallsAfterLastPoll(), SHUTDOWN);
}

INSTANTIATE_TEST_SUITE_P(EarlyAndPresentingPasses, QuitOnPassTest,
                         ::testing::Values(1, 2, 7, 14, 15, 16, 17, 32));

// Every event queued ahead of the quit costs one more pass.
class EventsAheadTest : public LoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(EventsAheadTest, CostOnePassEach) {
    const int ahead = GetParam();
    for (int i = 0; i < ahead; ++i) {
        // Motions and key presses alternate, so both kinds are shown to cost a pass and to leave
        // the field alone.
        if (i % 2 == 0) {
            fake::QueueMotion(i, 2 * i);
        } else {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            fake::QueueEvent(key);
        }
    }
    fake::QueueQuit();
    EXPECT_EQ(Run(), 0);
    // The loop takes one event per pass. If it drained the queue at each pass, 20 events and the
    // quit would end after 1 sweep instead of 21.
    EXPECT_EQ(fake::CountCalls("SDL_PollEvent"), ahead + 1);
    ExpectSweeps(ahead + 1);
    EXPECT_EQ(CallsAfterLastPoll(), SHUTDOWN);
}

INSTANTIATE_TEST_SUITE_P(Queues, EventsAheadTest, ::testing::Values(0, 1, 3, 20));

TEST_F(LoopTest, ArgumentsChangeNothing) {
    fake::QueueIdle(17);
    fake::QueueQuit();
    ASSERT_EQ(Run(), 0);
    // Both results are kept as copies, since the SetUp below resets the fake that holds the
    // recorded calls and uploads.
    const std::vector<std::string> plainCalls = fake::CallNames();
    const auto plainUploads = fake::Uploads();

    // Called by hand to give the second run the same fresh start within one test.
    SetUp();
    fake::QueueIdle(17);
    fake::QueueQuit();
    ASSERT_EQ(Run({"grainfall", "--help", "-x", "600", "Grainfall 6", ""}), 0);
    EXPECT_EQ(fake::CallNames(), plainCalls);
    EXPECT_TRUE(fake::Uploads() == plainUploads);
    ExpectSweeps(18);
}

TEST(PaletteTest, MapsCountsToThePromisedColours) {
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    struct Case {
        std::int32_t count;
        std::uint32_t word;
    };
    auto field = NewField();
    const Case cases[] = {{0, PROMISED[0]}, {1, PROMISED[1]}, {2, PROMISED[2]}, {3, PROMISED[3]},
                          {4, PROMISED[4]}, {5, PROMISED[4]}, {400000, PROMISED[4]}};
    // Index 0 is the border and the first index is x, so g[i + 1][1] is cell (i, 0). It lands in
    // pixel i of the top row, which is where the check below looks.
    for (int i = 0; i < 7; ++i) field->g[i + 1][1] = cases[i].count;
    for (const PaintKernel& k : RunnablePaints()) {
        std::vector<std::uint32_t> pixels(FIELD_SIZE * FIELD_SIZE);
        k.run(field->g, palette, reinterpret_cast<CColor*>(pixels.data()));
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(i)], cases[i].word)
                << k.name << ": count " << cases[i].count;
        }
    }
}

// CountPass advances the counter it is given and reports whether the new value is a multiple of
// 16. As 2^32 is itself such a multiple, the rhythm holds across the wrap.
TEST(PassCounterTest, PresentsEvery16thPassAcrossTheWrap) {
    // The second start is 2^32 - 41: call 41 wraps to 0, and after 100 calls the counter stands at
    // 59.
    for (const std::uint32_t start : {0u, 0xFFFFFFFFu - 40u}) {
        std::uint32_t passes = start;
        // Stays -1 until the first present, because the distance from the start to it may be
        // shorter. After that it counts the silent passes in between, 15 for a period of 16.
        int sinceLast = -1;
        for (int i = 0; i < 100; ++i) {
            const bool present = CountPass(passes);
            EXPECT_EQ(present, passes % 16 == 0) << "pass counter " << passes;
            if (present) {
                if (sinceLast >= 0) {
                    EXPECT_EQ(sinceLast, 15) << "around counter " << passes;
                }
                sinceLast = 0;
            } else if (sinceLast >= 0) {
                ++sinceLast;
            }
        }
        if (start != 0) {
            EXPECT_LT(passes, start) << "the counter should have wrapped";
        }
    }
    std::uint32_t passes = 0xFFFFFFFFu;
    EXPECT_TRUE(CountPass(passes)) << "the pass that wraps to 0 presents";
    EXPECT_EQ(passes, 0u);
}

}  // namespace
