// Line drawing, pixel offsets and read-back on the canvas's buffer.

#include "CColor.h"
#include "CScreen.h"
#include "color_word.h"
#include "fake_sdl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;

// Changed compares whole words, so the two colours must differ as words; here they differ in every
// channel.
const CColor BACKGROUND(0x11, 0x22, 0x33, 0x44);
const CColor INK(0xAA, 0xBB, 0xCC, 0x00);  // alpha 0: stored as it is, never blended

class CanvasTest : public ::testing::Test {
protected:
    // The first Reset starts from an empty call log; the second drops the calls that opening made,
    // so a test can claim that drawing reached SDL with nothing. TearDown deletes only the buffer
    // the canvas holds at the end, so call this once per test.
    void Open(int w, int h) {
        fake::Reset();
        screen = CScreen();
        screen.Init("t", w, h);
        screen.CreateBuffer();
        screen.Clear(BACKGROUND);
        fake::Reset();
    }
    // The canvas is a global that the next test reuses, so the pointer is nulled along with the
    // delete.
    void TearDown() override {
        delete[] screen.pixels;
        screen.pixels = nullptr;
    }
    // The pixels that no longer hold the background.
    static std::set<Pixel> Changed() {
        std::set<Pixel> changed;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                const std::uint32_t w = Word(screen.GetPixel(x, y));
                if (w == Word(BACKGROUND)) continue;
                // A pixel in a third colour, a blended one for example, fails here and is still
                // counted as changed.
                EXPECT_EQ(w, Word(INK)) << "pixel (" << x << ", " << y << ") holds neither colour";
                changed.insert({x, y});
            }
        }
        return changed;
    }
};

// The pixels are listed from the start of the line to its end, but they are compared as a set, so
// drawing order and repeated writes are not checked.
struct LineCase {
    int x0, y0, x1, y1;
    std::vector<Pixel> pixels;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x0 << "," << c.y0 << ")->(" << c.x1 << "," << c.y1 << ")";
}

class LineExampleTest : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineExampleTest, SetsExactlyTheseAndNoOtherPixels) {
    const LineCase& c = GetParam();
    Open(8, 8);
    screen.Line(c.x0, c.y0, c.x1, c.y1, INK);
    EXPECT_EQ(Changed(), std::set<Pixel>(c.pixels.begin(), c.pixels.end()));
    EXPECT_TRUE(fake::Calls().empty()) << "Line must not touch SDL";
}

// Halves decide several of these. From (0,0) to (2,1), step 1 lies at y = 0.5 and goes to 1, away
// from the start; from (2,1) back, the same half goes to 0. A line and its reverse can thus
// differ. The last case shows that a line whose ends coincide sets no pixel.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LineExampleTest,
    ::testing::Values(
        LineCase{0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        LineCase{0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        LineCase{2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
        LineCase{0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        LineCase{1, 2, 0, 0, {{1, 2}, {0, 1}, {0, 0}}},
        LineCase{4, 1, 0, 3, {{4, 1}, {3, 2}, {2, 2}, {1, 3}, {0, 3}}},
        LineCase{3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        LineCase{5, 1, 2, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        LineCase{1, 4, 1, 1, {{1, 4}, {1, 3}, {1, 2}, {1, 1}}},
        LineCase{3, 3, 3, 3, {}}));

// The pixel the closed form puts at step k of a line.
Pixel ClosedForm(int x0, int y0, int x1, int y1, int k) {
    // The longer axis moves one pixel per step, and the shorter one moves k * short / long,
    // rounded to nearest with halves away from the start. From (0,0) to (5,2) at k = 2 this gives
    // (2*2*2 + 5) / 10 = 1, so (2,1). Equal ends would divide by zero, so callers must leave them
    // out.
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    // Rounding works on absolute lengths and the sign is applied afterwards, because integer
    // division truncates towards zero and would round negative directions differently.
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax >= ay) return {x0 + k * sx, y0 + sy * ((2 * k * ay + ax) / (2 * ax))};
    return {x0 + sx * ((2 * k * ax + ay) / (2 * ay)), y0 + k * sy};
}

TEST_F(CanvasTest, EveryLineOnASmallCanvasFollowsTheClosedForm) {
    constexpr int N = 12;
    Open(N, N);
    for (int x0 = 0; x0 < N; ++x0)
        for (int y0 = 0; y0 < N; ++y0)
            for (int x1 = 0; x1 < N; ++x1)
                for (int y1 = 0; y1 < N; ++y1) {
                    // Neither branch of the closed form can take equal ends.
                    if (x0 == x1 && y0 == y1) continue;
                    screen.Clear(BACKGROUND);
                    screen.Line(x0, y0, x1, y1, INK);
                    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
                    std::set<Pixel> expected;
                    for (int k = 0; k <= steps; ++k) expected.insert(ClosedForm(x0, y0, x1, y1, k));
                    // This checks the expectation itself: the longer axis differs at each step, so
                    // no two steps may share a pixel.
                    ASSERT_EQ(expected.size(), static_cast<std::size_t>(steps) + 1);
                    ASSERT_EQ(Changed(), expected)
                        << "line (" << x0 << "," << y0 << ")->(" << x1 << "," << y1 << ")";
                    ASSERT_TRUE(expected.count({x0, y0}) && expected.count({x1, y1}));
                }
}

TEST_F(CanvasTest, GetPixelReturnsTheStoredColourUnblended) {
    Open(8, 8);
    screen.Line(0, 0, 7, 0, INK);
    EXPECT_EQ(Word(screen.GetPixel(3, 0)), Word(INK)) << "alpha 0 must be stored, not blended";
    EXPECT_EQ(Word(screen.GetPixel(3, 1)), Word(BACKGROUND));
    // The four bytes of this word all differ, so exchanged channels would show.
    screen.SetPixel(2, 5, CColor(0x12345678u));
    EXPECT_EQ(Word(screen.GetPixel(2, 5)), 0x12345678u);
    EXPECT_TRUE(fake::Calls().empty()) << "nothing reaches SDL before Present";
}

TEST_F(CanvasTest, OffsetCountsRowAfterRow) {
    // Width and height differ, so exchanging them would show: the last pixel is 399 * 600 + 599 =
    // 239999.
    Open(600, 400);
    EXPECT_EQ(screen.Offset(0, 0), 0);
    EXPECT_EQ(screen.Offset(0, 1), 600);
    EXPECT_EQ(screen.Offset(599, 0), 599);
    EXPECT_EQ(screen.Offset(599, 399), 600 * 400 - 1);
}

}  // namespace
