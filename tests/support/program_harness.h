#pragma once

// What the tests of the real executable share: its environment, the frames
// it may show, and a fixture that runs it in a window on a virtual display.

// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "oracle.h"
#include "process.h"
#include "view.h"
#include "virtual_display.h"
#include "xwin.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Env = std::map<std::string, std::optional<std::string>>;

void Sleep(double seconds);
std::string ReadFile(const std::string& path);

// Every run of the real program has the probe preloaded, inactive unless a
// test asks for more. Under LeakSanitizer it keeps the graphics libraries
// that SDL unloads mapped, so that their own leaks can be told from ours
// and suppressed by name.
Env ProgramEnv(Env env);
// The same without any display.
Env Headless(Env env = {});

// That the program printed exactly one line, "Error in WRAPPER : " and SDL's
// reason, ending in `end` ("\r\n" from a Windows console program).
void ExpectErrorLine(const std::string& out, const std::string& wrapper, const std::string& end = "\n");

// The frames the program may show, in order: the field after 16k - 1 sweeps.
class FrameSequence {
public:
    FrameSequence();
    int K() const { return k_; }
    bool AtRestNow() const;  // the current frame shows the pile at rest
    // Moves on to the first frame at or after the current one that equals
    // `picture`; false when none does before the pile has been at rest for
    // a while.
    bool SeekTo(const xwin::Picture& picture);
    // How `picture` differs from the current frame, for failure messages.
    std::string Difference(const xwin::Picture& picture);
    bool Matches(const xwin::Picture& picture);  // equals the current frame

private:
    void Advance(int sweeps);
    void Paint();  // the current field into painted_

    std::unique_ptr<Field> field_;
    CColor palette_[PALETTE_SIZE];
    std::vector<CColor> painted_;
    int k_ = 1;
};

// The program in a window of its own on a virtual X display, with its first
// frame on screen.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Start(Env extra);
    // The program's command line and environment: the Linux build, with the
    // probe preloaded.
    virtual std::vector<std::string> Command() const;
    virtual Env Environment(Env extra) const;
    // Until the first presentation the window shows only black.
    bool WaitForFirstFrame();
    // A screenshot that shows one of the frames from the current one on; the
    // last of a few tries if none does. A capture can catch the window while
    // the X server is still drawing a frame into it, so one that matches no
    // frame is taken again before it counts as a failure.
    xwin::Picture CaptureFrame();
    // Screenshots one second apart, each checked to be one of the frames.
    std::vector<int> FramesSeen(int shots, const std::function<void()>& between = [] {});
    static void ExpectOnlyPaletteColours(const xwin::Picture& picture);

    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<Process> program_;
    Window window_ = 0;
    FrameSequence frames_;
};
