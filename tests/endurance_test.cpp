// The real program over a long run: thousands of passes under valgrind, and
// a whole run to rest in a real window while mouse and key events pour in.

#include "program_harness.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "grainfall-" + std::to_string(getpid()) + "-" + name;
}

// Frames the program has uploaded, from the probe's log: one line each.
int FramesUploaded(const std::string& log) {
    const std::string text = ReadFile(log);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until the program has uploaded `frames` frames; false if it stops
// first or `seconds` pass.
bool WaitForFrames(Process& program, const std::string& log, int frames, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.5) {
        if (FramesUploaded(log) >= frames) return true;
        if (!program.Running()) return false;
        Sleep(0.5);
    }
    return false;
}

long long SteadyNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// A time, on the same clock, by which the program had taken every event that
// had reached it, from the probe's file; 0 before there is one.
long long LastIdle(const std::string& file) { return std::atoll(ReadFile(file).c_str()); }

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

TEST(MemcheckTest, ThousandsOfHeadlessPassesTouchNothingAmissAndLoseNothingOfOurs) {
#ifdef GRAINFALL_SANITIZED
    GTEST_SKIP() << "valgrind cannot run a sanitized build; the sanitizers check it instead";
#endif
    if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "valgrind is not installed";
    constexpr int PASSES = 4000;
    const std::string frames = TempPath("memcheck-frames.log");
    const std::string report = TempPath("memcheck.log");
    Process program({"/usr/bin/valgrind", "--error-exitcode=99", "--leak-check=full",
                     "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
                     "--suppressions=" VALGRIND_SUPPRESSIONS, "--log-file=" + report, GRAINFALL_EXE},
                    Headless({{"SDL_VIDEODRIVER", "dummy"},
                              {"SDL_RENDER_DRIVER", "software"},
                              {"GRAINFALL_PROBE_FRAMES", frames}}));
    ASSERT_TRUE(WaitForFrames(program, frames, PASSES / 16, 900))
        << "it should present " << PASSES / 16 << " frames; valgrind said:\n" << ReadFile(report);
    program.Signal(SIGTERM);  // SDL turns this into a quit event
    ASSERT_TRUE(program.WaitFor(120));
    const std::string log = ReadFile(report);
    std::printf("passes under memcheck: at least %d\n", FramesUploaded(frames) * 16);
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 0) << log;
    EXPECT_NE(log.find("ERROR SUMMARY: 0 errors"), std::string::npos) << log;
    std::remove(frames.c_str());
    std::remove(report.c_str());
}

// The long run with Mesa's shader cache empty, as on a machine's first run,
// and filled by a run before.
struct CacheCase {
    const char* what;
    bool warm;
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.what; }

class LongRunTest : public WindowTest, public ::testing::WithParamInterface<CacheCase> {
protected:
    void SetUp() override {
        const std::string cache = TempPath(std::string("mesa-cache-") + GetParam().what);
        ASSERT_EQ(std::system(("rm -rf '" + cache + "' && mkdir -p '" + cache + "'").c_str()), 0);
        if (GetParam().warm) {
            Start({{"GRAINFALL_PROBE_FRAMES", frameLog_}, {"XDG_CACHE_HOME", cache}});
            ASSERT_TRUE(WaitForFrames(*program_, frameLog_, FIRST_FRAMES, 60)) << "the run that fills the cache";
            xwin::SendDeleteWindow(display_->X(), window_);
            ASSERT_TRUE(program_->WaitFor(30));
            WindowTest::TearDown();
            std::remove(frameLog_.c_str());
            frames_ = FrameSequence();
        }
        Start({{"GRAINFALL_PROBE_FRAMES", frameLog_}, {"GRAINFALL_PROBE_IDLE", idleLog_}, {"XDG_CACHE_HOME", cache}});
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::remove(frameLog_.c_str());
        std::remove(idleLog_.c_str());
    }
    // Pointer moves over the window, each to a new place, and with `keys`
    // a key tap after every fifth. Without keys the moves go out in one burst.
    void Flood(int moves, bool keys) {
        for (int i = 0; i < moves; ++i, ++sent_) {
            xwin::MovePointer(display_->X(), window_, (sent_ * 37) % 600, (sent_ * 91 + 1) % 600, keys);
            if (keys && i % 5 == 0) {
                xwin::TapKey(display_->X(), i % 2 ? "space" : "Escape");
                sent_ += 2;
            }
        }
    }
    xwin::Picture Shot() {
        const int k = frames_.K();
        const xwin::Picture picture = CaptureFrame();
        ExpectOnlyPaletteColours(picture);
        EXPECT_TRUE(frames_.Matches(picture))
            << "a screenshot is no frame at or after frame " << k << "; " << frames_.Difference(picture);
        return picture;
    }
    // What the program holds once start-up is over: after its first frames,
    // when the renderer has done its first work (compiled its shaders, made
    // its threads), once two readings a second apart agree; or the last
    // reading, if they never do.
    long SettledKilobytes() {
        EXPECT_TRUE(WaitForFrames(*program_, frameLog_, FIRST_FRAMES, 120)) << "its first frames";
        long before = ResidentKilobytes(program_->Pid());
        for (int tries = 0; tries < 10; ++tries) {
            Sleep(1);
            const long now = ResidentKilobytes(program_->Pid());
            if (std::labs(now - before) <= SETTLED_KB) return now;
            before = now;
        }
        return before;
    }

    static constexpr int FIRST_FRAMES = 64;
    static constexpr long SETTLED_KB = 64;
    std::string frameLog_ = TempPath("long-run-frames.log");
    std::string idleLog_ = TempPath("long-run-idle.log");
    int sent_ = 0;
};

TEST_P(LongRunTest, ReachesRestUnderAFloodOfEventsAndClosesWithEventsQueued) {
    const double limit = 900;  // seconds until the pile must be at rest
    const pid_t pid = program_->Pid();
    const long startKb = SettledKilobytes();
    long peakKb = startKb;
    double waited = 0;
    for (; !frames_.AtRestNow() && waited < limit && !HasFailure(); waited += 0.25) {
        Flood(100, true);
        Shot();
        peakKb = std::max(peakKb, ResidentKilobytes(pid));
        Sleep(0.25);
    }
    ASSERT_TRUE(frames_.AtRestNow()) << "no frame of the pile at rest within " << limit << " s";
    const int restFrame = frames_.K();
    for (int i = 0; i < 8; ++i) {  // and it stays so
        Flood(100, true);
        Shot();
        EXPECT_EQ(frames_.K(), restFrame) << "the frame at rest changed";
        peakKb = std::max(peakKb, ResidentKilobytes(pid));
        Sleep(0.25);
    }
    std::printf("events sent (moves, key presses and releases): %d; resident memory: %ld kB once started, %ld kB at the most\n", sent_,
                startKb, peakKb);
#ifndef GRAINFALL_SANITIZED  // ASan holds freed memory in quarantine: its RSS grows by design
    EXPECT_LE(peakKb, startKb + 2048) << "resident memory grew after start-up";
#endif

    // Let the queue drain first: on a slow machine (or a sanitized build) the
    // floods above can outrun the program. Once it has found its queue empty
    // after everything sent had reached it, nothing sent so far is left.
    XSync(display_->X(), False);
    const long long sentAt = SteadyNanoseconds();
    bool drained = false;
    for (double spent = 0; !drained && spent < 600; spent += 0.1) {
        drained = LastIdle(idleLog_) > sentAt;
        if (!drained) Sleep(0.1);
    }
    ASSERT_TRUE(drained) << "the program never found its event queue empty";

    // A burst of pointer moves, then the close: each queued event costs a pass.
    constexpr int QUEUED = 3000;
    Flood(QUEUED, false);
    XFlush(display_->X());
    const int framesBefore = FramesUploaded(frameLog_);
    xwin::SendDeleteWindow(display_->X(), window_);
    ASSERT_TRUE(program_->WaitFor(60)) << "the close should end the program";
    const int passesAfter = (FramesUploaded(frameLog_) - framesBefore) * 16;
    std::printf("passes between the close and the end: about %d, for %d events queued\n", passesAfter,
                QUEUED);
    EXPECT_TRUE(program_->Exited());
    EXPECT_EQ(program_->ExitStatus(), 0);
    EXPECT_LE(passesAfter, QUEUED + 16 * 40) << "more passes than the queued events explain";
    // Some of the burst is taken while it is still arriving; without any
    // queued ahead, the close would be taken within a pass or two.
    EXPECT_GE(passesAfter, QUEUED / 10) << "the close should have waited behind the queued events";
    EXPECT_EQ(program_->Out(), "");
}

INSTANTIATE_TEST_SUITE_P(ShaderCache, LongRunTest,
                         ::testing::Values(CacheCase{"empty", false}, CacheCase{"filled", true}),
                         [](const ::testing::TestParamInfo<CacheCase>& p) { return std::string(p.param.what); });

}  // namespace
