/*
 * Drives the real program in a window on a virtual display and compares its screenshots with
 * frames computed here. Start brings up the display, then the process, then waits for a window
 * without black pixels. From there CaptureFrame takes pictures and FrameSequence sweeps its own
 * field forward until a frame equals the picture. That position is shared by successive captures
 * and never moves back past a match, so the pictures must appear in program order. The free
 * functions prepare environments and check error output.
 */
#include "program_harness.h"

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Env ProgramEnv(Env env) {
    // These entries replace any the caller set under the same names; the rest of env is kept.
    env["LD_PRELOAD"] = SDL_PROBE_LIB;
    env["GRAINFALL_PROBE_KEEP_MODULES"] = "1";
    // AddressSanitizer normally refuses to start when another library is loaded ahead of its
    // runtime, as a preloaded one is; this turns that check off.
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=1";
    env["LSAN_OPTIONS"] = "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0";
    return env;
}

Env Headless(Env env) {
    // An empty optional removes the variable, so that the program does not inherit the display of
    // whoever runs the tests.
    env["DISPLAY"] = std::nullopt;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    return ProgramEnv(env);
}

void ExpectErrorLine(const std::string& out, const std::string& wrapper, const std::string& end) {
    const std::string start = "Error in " + wrapper + " : ";
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(out.rfind(start, 0), 0u) << "stdout was: " << out;
    EXPECT_GT(out.size(), start.size() + end.size()) << "SDL's reason is missing; stdout was: " << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "exactly one line; stdout was: " << out;
    // The min keeps the start position from wrapping below zero when the output is shorter than
    // the expected ending.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), end.size())), end) << "stdout was: " << out;
}

// ---- FrameSequence ----

FrameSequence::FrameSequence() : field_(SeededAfter(0)), painted_(FIELD_SIZE * FIELD_SIZE) {
    FillPalette(palette_);
    // Frame 1 is the field after 16 * 1 - 1 = 15 sweeps, matching the initial k_ of 1. Each later
    // frame adds 16, so frame 2 comes after 31.
    Advance(15);
}

bool FrameSequence::AtRestNow() const { return AtRest(field_->g); }

bool FrameSequence::SeekTo(const xwin::Picture& picture) {
    if (picture.pixels.size() != painted_.size()) return false;
    // A picture that is no frame leaves the sequence where it was.
    const int k = k_;
    auto saved = std::make_unique<Field>();
    std::memcpy(saved->g, field_->g, sizeof(Grid));
    // Three frames at rest are tried before giving up: if the pile first rests at frame 100, then
    // 100, 101 and 102 are compared. The current frame is tested before advancing, so a repeated
    // picture keeps its number.
    for (int restFrames = 0; restFrames < 3;) {
        if (Matches(picture)) return true;
        if (AtRest(field_->g)) ++restFrames;
        Advance(16);
        ++k_;
    }
    // Field and number must go back together. The painted pixels need no restoring, since Matches
    // and Difference repaint before reading them.
    field_ = std::move(saved);
    k_ = k;
    return false;
}

std::string FrameSequence::Difference(const xwin::Picture& picture) {
    if (picture.pixels.size() != painted_.size()) {
        return "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
    }
    Paint();
    // The bounds start inside out, so the first differing pixel sets all four.
    int count = 0, left = FIELD_SIZE, right = -1, top = FIELD_SIZE, bottom = -1;
    for (int y = 0; y < FIELD_SIZE; ++y)
        for (int x = 0; x < FIELD_SIZE; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * FIELD_SIZE + x);
            std::uint32_t word;
            std::memcpy(&word, &painted_[i], sizeof word);
            // The mask drops alpha, which the captured pixels do not carry.
            if ((word & 0xFFFFFFu) == picture.pixels[i]) continue;
            ++count;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::to_string(count) + " pixels differ from frame " + std::to_string(k_) + ", within x " +
           std::to_string(left) + ".." + std::to_string(right) + " and y " + std::to_string(top) + ".." +
           std::to_string(bottom);
}

void FrameSequence::Advance(int sweeps) {
    // Leaves k_ alone; the caller has to keep it in step.
    for (int i = 0; i < sweeps; ++i) Chosen().sweep.run(field_->g);
}

void FrameSequence::Paint() {
    Chosen().paint.run(field_->g, palette_, painted_.data());
}

bool FrameSequence::Matches(const xwin::Picture& picture) {
    // A capture that failed (the window gone for a moment) is empty.
    if (picture.pixels.size() != painted_.size()) return false;
    Paint();
    for (std::size_t i = 0; i < painted_.size(); ++i) {
        std::uint32_t word;
        std::memcpy(&word, &painted_[i], sizeof word);
        if ((word & 0xFFFFFFu) != picture.pixels[i]) return false;
    }
    return true;
}

// ---- WindowTest ----

void WindowTest::SetUp() { Start({}); }

void WindowTest::Start(Env extra) {
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->Ok()) << "could not start Xvfb";
    extra["DISPLAY"] = display_->Name();
    extra["WAYLAND_DISPLAY"] = std::nullopt;
    // Both calls are virtual, so a derived fixture can run another command through the same steps.
    program_ = std::make_unique<Process>(Command(), Environment(extra));
    window_ = xwin::FindWindow(display_->X(), "Grainfall 5", 60);
    ASSERT_NE(window_, 0u) << "no window titled \"Grainfall 5\" appeared; stdout: " << program_->Out()
                           << " stderr: " << program_->Err();
    ASSERT_TRUE(WaitForFirstFrame()) << "nothing was ever presented";
}

std::vector<std::string> WindowTest::Command() const { return {GRAINFALL_EXE}; }

Env WindowTest::Environment(Env extra) const {
    extra["SDL_VIDEODRIVER"] = "x11";
    return ProgramEnv(std::move(extra));
}

void WindowTest::TearDown() {
    // The program goes first, so that it does not lose its X server while still running.
    program_.reset();
    display_.reset();
}

bool WindowTest::WaitForFirstFrame() {
    // Generous: a sanitized build on a loaded machine takes a while to start.
    for (int tries = 0; tries < 1200; ++tries) {
        const xwin::Picture picture = xwin::Capture(display_->X(), window_);
        if (picture.pixels.empty()) {
            // SDL may replace its first window by one with a visual the
            // renderer can use: look for the window again.
            window_ = xwin::FindWindow(display_->X(), "Grainfall 5", 1);
            continue;
        }
        // Black is not in the palette, so a single black pixel means the first frame is not
        // completely on screen.
        if (std::find(picture.pixels.begin(), picture.pixels.end(), 0u) == picture.pixels.end()) {
            return true;
        }
        // While the window stays black, 1200 tries with this pause add up to at least 60 seconds.
        Sleep(0.05);
    }
    return false;
}

xwin::Picture WindowTest::CaptureFrame() {
    xwin::Picture picture;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        picture = xwin::Capture(display_->X(), window_);
        const std::string difference = frames_.Difference(picture);
        if (frames_.SeekTo(picture)) return picture;
        std::fprintf(stderr, "capture %d matched no frame: %s\n", attempt, difference.c_str());
        Sleep(0.05);
    }
    return picture;
}

std::vector<int> WindowTest::FramesSeen(int shots, const std::function<void()>& between) {
    std::vector<int> seen;
    for (int i = 0; i < shots; ++i) {
        const int k = frames_.K();
        const xwin::Picture picture = CaptureFrame();
        EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(FIELD_SIZE * FIELD_SIZE));
        // A picture of the wrong size ends the series, as nothing after it could be compared.
        if (picture.pixels.size() != static_cast<std::size_t>(FIELD_SIZE * FIELD_SIZE)) break;
        ExpectOnlyPaletteColours(picture);
        // After a successful capture the sequence already stands at the matching frame. If all
        // tries failed it stayed at frame k, and the mismatch is reported here.
        EXPECT_TRUE(frames_.Matches(picture))
            << "screenshot " << i << " is no frame at or after frame " << k << "; " << frames_.Difference(picture);
        // The numbers never decrease, but may repeat when two shots show the same frame.
        seen.push_back(frames_.K());
        between();
        Sleep(1);
    }
    return seen;
}

void WindowTest::ExpectOnlyPaletteColours(const xwin::Picture& picture) {
    const std::set<std::uint32_t> palette = {0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF0000, 0xFFFFFF};
    std::set<std::uint32_t> other;
    for (std::uint32_t p : picture.pixels)
        if (!palette.count(p)) other.insert(p);
    // The message is evaluated only on failure, when the set has at least one element to show.
    EXPECT_TRUE(other.empty()) << other.size() << " colours outside the palette, such as " << std::hex
                               << *other.begin();
}
