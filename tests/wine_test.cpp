// The Windows build under Wine, judged as the Linux program is: in a window
// on a virtual X display, every screenshot a frame of the oracle's until the
// pile is at rest, closed as a user does; and its one error line.

#include "program_harness.h"

#include <cstdio>

namespace {

const std::vector<std::string> PROGRAM = {WINE, WINDOWS_BUILD "/grainfall.exe"};

// Wine in the Windows build's own prefix, quiet.
Env WineEnv(Env env) {
    env["WINEPREFIX"] = WINDOWS_BUILD "/wine";
    env["WINEDEBUG"] = "-all";
    env["WAYLAND_DISPLAY"] = std::nullopt;
    return env;
}

// Ends every process of the prefix, and its server: one that a run before
// left would still hold the display it started with.
void StopWine() {
    Process server({WINESERVER, "-k"}, WineEnv({}));
    server.WaitFor(30);
}

class WineTest : public ::testing::Test {
protected:
    void SetUp() override { StopWine(); }
    void TearDown() override { StopWine(); }
};

// A Windows console program ends its lines with "\r\n".
TEST_F(WineTest, WithNoUsableVideoDriverPrintsTheInitErrorLineAndExitsWithOne) {
    Process program(PROGRAM, WineEnv({{"SDL_VIDEODRIVER", "nonesuch"}, {"DISPLAY", std::nullopt}}));
    ASSERT_TRUE(program.WaitFor(60));
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 1);
    ExpectErrorLine(program.Out(), "CSDL::Init", "\r\n");
}

// Under Wine, SDL's default Direct3D renderer runs on software OpenGL, slowly;
// these two are what a test can wait for.
class WineWindowTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StopWine();
        Start({{"SDL_RENDER_DRIVER", GetParam()}});
    }
    void TearDown() override {
        WindowTest::TearDown();
        StopWine();
    }
    std::vector<std::string> Command() const override { return PROGRAM; }
    Env Environment(Env extra) const override { return WineEnv(std::move(extra)); }
};

TEST_P(WineWindowTest, ShowsTheFramesOfThePileUntilItIsAtRestAndClosesWithZero) {
    const xwin::Info info = xwin::GetInfo(display_->X(), window_);
    EXPECT_EQ(info.title, "Grainfall 5");
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.height, 600);

    // Every screenshot is a frame at or after the one before.
    const double limit = 300;
    int shots = 0;
    for (double waited = 0; !frames_.AtRestNow() && waited < limit && !HasFailure(); waited += 0.5, ++shots) {
        const int k = frames_.K();
        const xwin::Picture picture = CaptureFrame();
        ExpectOnlyPaletteColours(picture);
        ASSERT_TRUE(frames_.Matches(picture))
            << "screenshot " << shots << " is no frame at or after frame " << k << "; "
            << frames_.Difference(picture);
        Sleep(0.5);
    }
    ASSERT_TRUE(frames_.AtRestNow()) << "no frame of the pile at rest within " << limit << " s";
    std::printf("screenshots until the frame at rest (frame %d): %d\n", frames_.K(), shots);
    const int rest = frames_.K();
    Sleep(1);
    EXPECT_TRUE(frames_.Matches(CaptureFrame())) << "the picture at rest changed";
    EXPECT_EQ(frames_.K(), rest);

    xwin::SendDeleteWindow(display_->X(), window_);
    ASSERT_TRUE(program_->WaitFor(30)) << "the close should end the program";
    EXPECT_TRUE(program_->Exited());
    EXPECT_EQ(program_->ExitStatus(), 0);
    EXPECT_EQ(program_->Out(), "");
}

INSTANTIATE_TEST_SUITE_P(Renderers, WineWindowTest, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
