// The real grainfall executable: headless, without any display, and in a
// real window on a virtual X display, watched and closed as a user would.

#include "program_harness.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// ---- without a window ----

struct HeadlessCase {
    const char* what;
    // Handed to Headless, which makes the environment the program is started with.
    Env env;
};

// GoogleTest finds this through the type's namespace and prints the case's name in place of its
// raw bytes.
void PrintTo(const HeadlessCase& c, std::ostream* os) { *os << c.what; }

class HeadlessTest : public ::testing::TestWithParam<HeadlessCase> {};

TEST_P(HeadlessTest, KeepsRunningUntilAskedToQuit) {
    Process program({GRAINFALL_EXE}, Headless(GetParam().env));
    Sleep(2);
    // Nothing ends the loop but a quit, so an early end means start-up or a frame failed. The
    // output goes into the message because it holds the error line.
    ASSERT_TRUE(program.Running()) << "it ended early: status " << program.ExitStatus() << ", output "
                                   << program.Out() << program.Err();
    program.Signal(SIGTERM);  // SDL turns this into a quit event
    ASSERT_TRUE(program.WaitFor(10)) << "SIGTERM should end the loop like closing the window";
    // Unhandled, SIGTERM would kill the process. A normal exit with 0 shows that the loop saw the
    // quit and main returned.
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 0);
    EXPECT_EQ(program.Out(), "");
}

// The last argument turns what into the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drivers, HeadlessTest,
    ::testing::Values(HeadlessCase{"offscreen", {{"SDL_VIDEODRIVER", "offscreen"}}},
                      HeadlessCase{"dummy_software",
                                   {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}}}),
    [](const ::testing::TestParamInfo<HeadlessCase>& p) { return std::string(p.param.what); });

// Where there is no display the program says so at once: asked for X11, in
// SDL's words; asked for nothing, where SDL would fall back to a driver that
// shows nothing, in its own.
struct NoDisplayCase {
    const char* what;
    // With nullopt the program is started with no driver asked for, as in the case none_asked_for.
    std::optional<std::string> driver;  // SDL_VIDEODRIVER
    const char* line;                   // the error line; null: any of Init's, in SDL's words
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.what; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ReportsTheFailedInitAndExitsWithOne) {
    if (access("/dev/dri", F_OK) == 0) GTEST_SKIP() << "SDL may find a display on the console here (KMSDRM)";
    // Wayland clients look for their socket in XDG_RUNTIME_DIR, so a desktop session around the
    // test could otherwise supply a display.
    Process program({GRAINFALL_EXE}, Headless({{"SDL_VIDEODRIVER", GetParam().driver}, {"XDG_RUNTIME_DIR", std::nullopt}}));
    ASSERT_TRUE(program.WaitFor(5)) << "it should end at once";
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 1);
    // The program's own sentence can be compared in full. SDL's wording belongs to SDL, so there
    // the check is left to ExpectErrorLine with the name of the failing step.
    if (GetParam().line != nullptr) {
        EXPECT_EQ(program.Out(), GetParam().line);
    } else {
        ExpectErrorLine(program.Out(), "CSDL::Init");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"x11_asked_for", "x11", nullptr},
                      NoDisplayCase{"none_asked_for", std::nullopt,
                                    "Error in CSDL::Init : No display found (open it on a desktop or over ssh -X; from "
                                    "its source, ./run.sh shows it on a virtual display)\n"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& p) { return std::string(p.param.what); });

// ---- failures injected into the real program ----

struct FaultCase {
    // A call's name, with an optional result after a colon, as in SDL_Init:-1; alloc stands for a
    // failing allocation.
    const char* fail;  // what the probe makes fail
    const char* line;  // what the program must print
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.fail; }

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

// The probe gets its orders and the path of its log through the environment. The test then checks
// the exit and the printed line, and reads in the log what was called from the failure on.
TEST_P(FaultTest, PrintsOneLineExitsWithOneAndCallsNothingMore) {
    const FaultCase& c = GetParam();
    // The process id keeps test processes that run at the same time from sharing a log.
    const std::string log = ::testing::TempDir() + "grainfall-probe-" + std::to_string(getpid()) + ".log";
    std::remove(log.c_str());
    Process program({GRAINFALL_EXE}, Headless({{"SDL_VIDEODRIVER", "dummy"},
                                               {"SDL_RENDER_DRIVER", "software"},
                                               {"GRAINFALL_PROBE_FAIL", c.fail},
                                               {"GRAINFALL_PROBE_LOG", log}}));
    ASSERT_TRUE(program.WaitFor(20)) << "the program should end at the failure";
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 1);
    EXPECT_EQ(program.Out(), std::string(c.line) + "\n");
    EXPECT_EQ(program.Err(), "");

    const std::string calls = ReadFile(log);
    // Removed before the assertions that follow, which may leave the test early.
    std::remove(log.c_str());
    std::string failing = c.fail;
    // Cuts SDL_Init:-1 down to SDL_Init, the name as logged. Without a colon find returns npos and
    // the whole text stays.
    failing = failing.substr(0, failing.find(':'));
    // The newline in the search stops a name from matching the start of a longer one, and rfind
    // takes the last such call. A log ending in SDL_RenderCopy, SDL_GetError leaves just the
    // SDL_GetError line in after.
    const std::size_t at = calls.rfind(failing + "\n");
    ASSERT_NE(at, std::string::npos) << "the failing call was never made; calls:\n" << calls;
    const std::string after = calls.substr(at + failing.size() + 1);
    EXPECT_TRUE(after.empty() || after == "SDL_GetError\n")
        << "only the error text may be asked for after " << failing << "; then came:\n" << after;
    // Searches the whole log, not just the part after the failure: a failed run exits without the
    // normal shutdown.
    EXPECT_EQ(calls.find("SDL_Quit"), std::string::npos);
}

// SDL_Init is made to return both -1 and 1, so any result other than 0 has to count as a failure.
INSTANTIATE_TEST_SUITE_P(
    Calls, FaultTest,
    ::testing::Values(FaultCase{"SDL_Init:-1", "Error in CSDL::Init : injected by the test"},
                      FaultCase{"SDL_Init:1", "Error in CSDL::Init : injected by the test"},
                      FaultCase{"SDL_CreateWindow", "Error in CSDL::CreateWindow : injected by the test"},
                      FaultCase{"SDL_CreateRenderer", "Error in CSDL::CreateRenderer : injected by the test"},
                      FaultCase{"SDL_CreateTexture", "Error in CSDL::CreateTexture : injected by the test"},
                      FaultCase{"SDL_UpdateTexture", "Error in CSDL::UpdateTexture : injected by the test"},
                      FaultCase{"SDL_RenderCopy", "Error in CSDL::RenderCopy : injected by the test"},
                      FaultCase{"alloc", "Error in CScreen::CreateBuffer : Out of memory"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) {
        std::string name = p.param.fail;
        // Test names can't hold a colon or a minus. SDL_Init:-1 becomes SDL_Init__1 and SDL_Init:1
        // becomes SDL_Init_1, so the two stay distinct. The cast is needed because isalnum is
        // undefined for negative values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// ---- in a real window ----

// A capture that failed, the window gone for a moment, comes back empty; a
// picture of another size is no frame either. The judge must say so, not
// read past the picture's end.
TEST(FrameSequenceTest, APictureOfAnotherSizeIsNoFrame) {
    // One sequence serves all three pictures, so K() staying at 1 shows that a refused picture
    // doesn't move the search forward.
    FrameSequence frames;
    // Empty, tiny, and one row short. The pixel vector is exactly as long as the stated size, so a
    // judge that assumed a full frame would run off its end.
    for (const auto& [width, height] : {std::pair{0, 0}, {1, 1}, {FIELD_SIZE, FIELD_SIZE - 1}}) {
        xwin::Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
        EXPECT_FALSE(frames.Matches(picture)) << width << " x " << height;
        EXPECT_FALSE(frames.SeekTo(picture)) << width << " x " << height;
        EXPECT_EQ(frames.K(), 1) << "after a picture of " << width << " x " << height;
    }
}

TEST_F(WindowTest, IsA600By600WindowTitledGrainfall5) {
    const xwin::Info info = xwin::GetInfo(display_->X(), window_);
    EXPECT_EQ(info.title, "Grainfall 5");
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.height, 600);
    EXPECT_TRUE(info.mapped);
}

TEST_F(WindowTest, ShowsFramesOfThePileThatAdvance) {
    const std::vector<int> seen = FramesSeen(3);
    ASSERT_EQ(seen.size(), 3u);
    // The values are frame numbers, and the strict comparison means two screenshots of the same
    // frame fail.
    EXPECT_LT(seen[0], seen[1]) << "the pile should advance between screenshots";
    EXPECT_LT(seen[1], seen[2]) << "the pile should advance between screenshots";
}

TEST_F(WindowTest, MouseAndKeysChangeNothingButProgress) {
    constexpr int SHOTS = 4;
    int moves = 0;
    // FramesSeen runs this once per shot, so input keeps arriving between the screenshots: 4 times
    // 50 moves.
    const std::vector<int> seen = FramesSeen(SHOTS, [&] {
        // A failed ASSERT leaves just the lambda, not the test, and skips ++moves. The total
        // checked below then falls short of 200.
        for (int i = 0; i < 50; ++i, ++moves) {
            // The remainders keep the pointer inside the window and scatter it: step 7 goes to
            // (259, 37), step 17 to (29, 347).
            ASSERT_TRUE(xwin::MovePointer(display_->X(), window_, (i * 37) % 600, (i * 91) % 600));
            ASSERT_TRUE(xwin::TapKey(display_->X(), i % 2 ? "space" : "q"));
        }
    });
    EXPECT_EQ(moves, SHOTS * 50);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(SHOTS));
    EXPECT_LT(seen.front(), seen.back());
    EXPECT_TRUE(program_->Running());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithZero) {
    Sleep(1);
    // Sends the message a window manager sends when the user closes a window. SDL makes a quit
    // event of it, so the program leaves by its normal way out, with status 0 and no output.
    xwin::SendDeleteWindow(display_->X(), window_);
    ASSERT_TRUE(program_->WaitFor(5)) << "the program should end within a few seconds of the close";
    EXPECT_TRUE(program_->Exited());
    EXPECT_EQ(program_->ExitStatus(), 0);
    EXPECT_EQ(program_->Out(), "");
    EXPECT_EQ(program_->Err(), "");
}

}  // namespace
