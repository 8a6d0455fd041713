// The presentation layer against the fake SDL: what reaches SDL, in which
// order and with which arguments, and how failures end the process.

#include "CColor.h"
#include "CEvents.h"
#include "CSDL.h"
#include "CScreen.h"
#include "color_word.h"
#include "child.h"
#include "fake_sdl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using Args = std::vector<std::int64_t>;

// Puts a pointer into the integer form the recorded arguments have, so that handles and plain
// numbers can stand side by side in one Args list.
std::int64_t P(const void* p) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p)); }

// The screen and events objects outlive a single test, so the fixture replaces both before each
// test and releases whatever buffer the test leaves behind.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        screen = CScreen();
        events = CEvents();
    }
    void TearDown() override {
        // Tests that never call Close still own a buffer here. After Close, or where no buffer was
        // made, the pointer is null and delete[] does nothing.
        delete[] screen.pixels;
        screen.pixels = nullptr;
    }
    // An open canvas with its buffer, the calls that made it forgotten.
    void Open(int w, int h) {
        // The order matters: CreateBuffer needs the renderer and the size that Init stores. Reset
        // comes last, so that the first call a test provokes has index 0.
        screen.Init("t", w, h);
        screen.CreateBuffer();
        fake::Reset();
    }
    static void ExpectCall(std::size_t i, const std::string& name, const Args& args) {
        // A failed ASSERT returns from this helper only, and the test goes on. The check keeps the
        // lines below from indexing past the recorded calls; a test that cares about surplus calls
        // must compare the size itself.
        ASSERT_LT(i, fake::Calls().size()) << "expected call " << i << " to be " << name;
        EXPECT_EQ(fake::Calls()[i].name, name) << "call " << i;
        EXPECT_EQ(fake::Calls()[i].args, args) << "arguments of " << name;
    }
};

TEST_F(ScreenTest, InitStartsSdlThenCreatesTheWindowAndAnAcceleratedRenderer) {
    screen.Init("Grainfall 5", 600, 400);
    ASSERT_EQ(fake::Calls().size(), 5u);
    // Flags are compared as raw numbers, so a changed constant or an added flag fails here even if
    // the code still compiles against SDL's names.
    ExpectCall(0, "SDL_Init", {0x21});
    ExpectCall(1, "SDL_GetCurrentVideoDriver", {});
    ExpectCall(2, "SDL_GetHint", {});
    // String arguments are recorded in text and not in args, which is why the hint's name and the
    // window title are checked apart from ExpectCall.
    EXPECT_EQ(fake::Calls()[2].text, "SDL_VIDEODRIVER");
    ExpectCall(3, "SDL_CreateWindow", {0x1FFF0000, 0x1FFF0000, 600, 400, 0x4});
    EXPECT_EQ(fake::Calls()[3].text, "Grainfall 5");
    ExpectCall(4, "SDL_CreateRenderer", {P(fake::Window()), -1, 0x2});
    EXPECT_EQ(screen.width, 600);
    EXPECT_EQ(screen.height, 400);
    EXPECT_EQ(screen.window, fake::Window());
    EXPECT_EQ(screen.renderer, fake::Renderer());
    EXPECT_EQ(screen.pixels, nullptr) << "Init must not create the buffer";
}

TEST_F(ScreenTest, CreateBufferMakesAStaticArgbTextureAndATransparentBlackBuffer) {
    screen.Init("t", 7, 5);
    fake::Reset();
    screen.CreateBuffer();
    ASSERT_EQ(fake::Calls().size(), 1u);
    // The unequal sides, 7 and 5, make a swapped width and height fail. The handle must be the
    // renderer that Init obtained.
    ExpectCall(0, "SDL_CreateTexture", {P(fake::Renderer()), 0x16362004, 0, 7, 5});
    EXPECT_EQ(screen.texture, fake::Texture());
    ASSERT_NE(screen.pixels, nullptr);
    for (int i = 0; i < 7 * 5; ++i) {
        // A new buffer is all zero bits, alpha included. That differs from CColor(), which is
        // opaque black, 0xFF000000.
        ASSERT_EQ(Word(screen.pixels[i]), 0x00000000u) << "pixel " << i << " after CreateBuffer";
    }
}

TEST_F(ScreenTest, ClearWithABufferFillsItAndCallsNothing) {
    Open(7, 5);
    // Since CreateBuffer leaves zeros, finding 0xFF000000 in each element proves that Clear wrote
    // all of them, the alpha byte too.
    screen.Clear(CColor());
    EXPECT_TRUE(fake::Calls().empty()) << "Clear with a buffer must not touch SDL";
    for (int i = 0; i < 7 * 5; ++i) ASSERT_EQ(Word(screen.pixels[i]), 0xFF000000u) << "pixel " << i;
    // Four different components expose any mix-up of channels: red 1, green 2, blue 3 and alpha 4
    // must give 0x04010203.
    screen.Clear(CColor(1, 2, 3, 4));
    for (int i = 0; i < 7 * 5; ++i) ASSERT_EQ(Word(screen.pixels[i]), 0x04010203u) << "pixel " << i;
}

TEST_F(ScreenTest, ClearWithoutABufferUsesTheRenderersDrawColour) {
    screen.Init("t", 7, 5);
    fake::Reset();
    screen.Clear(CColor(10, 20, 30, 40));
    ASSERT_EQ(fake::Calls().size(), 2u);
    // SDL takes the components as red, green, blue, alpha, the reverse of blue, green, red in
    // memory. The colour has to be set first, because SDL_RenderClear fills with the current draw
    // colour.
    ExpectCall(0, "SDL_SetRenderDrawColor", {P(fake::Renderer()), 10, 20, 30, 40});
    ExpectCall(1, "SDL_RenderClear", {P(fake::Renderer())});
    EXPECT_EQ(screen.pixels, nullptr);
}

TEST_F(ScreenTest, PresentUploadsTheWholeBufferCopiesItAndPresents) {
    Open(7, 5);
    screen.Clear(CColor(1, 2, 3));
    // In a 7 by 5 buffer (6, 4) is element 4 * 7 + 6 = 34, the last of 35. Marking it lets the
    // front and back of the upload show that the whole buffer arrived.
    screen.SetPixel(6, 4, CColor(9, 9, 9));
    screen.Present();
    ASSERT_EQ(fake::Calls().size(), 3u);
    // The 0 is a null rectangle, meaning the whole texture. The pitch is in bytes: 7 pixels of 4
    // bytes make 28.
    ExpectCall(0, "SDL_UpdateTexture", {P(fake::Texture()), 0, P(screen.pixels), 7 * 4});
    ExpectCall(1, "SDL_RenderCopy", {P(fake::Renderer()), P(fake::Texture()), 0, 0});
    ExpectCall(2, "SDL_RenderPresent", {P(fake::Renderer())});
    ASSERT_EQ(fake::Uploads().size(), 1u);
    ASSERT_EQ(fake::Uploads()[0].size(), 7u * 5u);
    EXPECT_EQ(fake::Uploads()[0].front(), 0xFF010203u);
    EXPECT_EQ(fake::Uploads()[0].back(), 0xFF090909u);
}

TEST_F(ScreenTest, PresentWithoutABufferOnlyPresents) {
    screen.Init("t", 7, 5);
    fake::Reset();
    // With no buffer there is no texture to upload or copy. What Clear drew straight through the
    // renderer only has to be presented.
    screen.Present();
    ASSERT_EQ(fake::Calls().size(), 1u);
    ExpectCall(0, "SDL_RenderPresent", {P(fake::Renderer())});
}

TEST_F(ScreenTest, CloseReleasesBufferTextureRendererWindowThenQuits) {
    Open(7, 5);
    screen.Close();
    // Each object goes before the one it was made from: the texture belongs to the renderer and
    // the renderer to the window. SDL_Quit comes last, as it shuts down what the others rely on.
    EXPECT_EQ(fake::CallNames(), (std::vector<std::string>{"SDL_DestroyTexture", "SDL_DestroyRenderer",
                                                           "SDL_DestroyWindow", "SDL_Quit"}));
    ExpectCall(0, "SDL_DestroyTexture", {P(fake::Texture())});
    ExpectCall(1, "SDL_DestroyRenderer", {P(fake::Renderer())});
    ExpectCall(2, "SDL_DestroyWindow", {P(fake::Window())});
    // Close must null the pointer as well as free the buffer; TearDown deletes it again, and a
    // stale value would be freed twice.
    EXPECT_EQ(screen.pixels, nullptr);
}

TEST_F(ScreenTest, CloseWithoutABufferLeavesTexturesAlone) {
    screen.Init("t", 7, 5);
    fake::Reset();
    screen.Close();
    // Only CreateBuffer makes a texture, so after Init alone Close must not pass SDL a texture
    // that was never created.
    EXPECT_EQ(fake::CallNames(),
              (std::vector<std::string>{"SDL_DestroyRenderer", "SDL_DestroyWindow", "SDL_Quit"}));
}

TEST_F(ScreenTest, SetPixelWritesRowAfterRow) {
    Open(600, 2);
    const CColor mark(1, 2, 3, 4);
    struct Case {
        int x, y, index;
    };
    // The cases are the ends of both rows. The index is y * 600 + x, so (599, 0) is element 599,
    // (0, 1) follows it at 600, and (599, 1) is the last at 1199.
    for (const Case c : {Case{0, 0, 0}, Case{599, 0, 599}, Case{0, 1, 600}, Case{599, 1, 1199}}) {
        // Clearing for each case removes the previous mark, so that exactly one element may differ
        // from opaque black.
        screen.Clear(CColor());
        screen.SetPixel(c.x, c.y, mark);
        for (int i = 0; i < 1200; ++i) {
            ASSERT_EQ(Word(screen.pixels[i]), i == c.index ? 0x04010203u : 0xFF000000u)
                << "SetPixel(" << c.x << ", " << c.y << ") should write element " << c.index
                << " only; element " << i << " differs";
        }
    }
    EXPECT_TRUE(fake::Calls().empty()) << "SetPixel must not touch SDL";
}

TEST(ColorTest, BytesAreBlueGreenRedAlphaAndTheWordIsArgb) {
    struct Case {
        CColor color;
        std::uint32_t word;
    };
    // The last case builds a colour from a whole word: 0x80402010 has alpha 0x80, red 0x40, green
    // 0x20 and blue 0x10, and must come back unchanged.
    for (const Case c : {Case{CColor(), 0xFF000000u}, Case{CColor(255, 0, 0, 255), 0xFFFF0000u},
                         Case{CColor(1, 2, 3, 4), 0x04010203u},
                         Case{CColor(0x80402010u), 0x80402010u}}) {
        EXPECT_EQ(Word(c.color), c.word);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&c.color);
        // On a little-endian machine the lowest byte of 0xAARRGGBB comes first in memory, hence
        // blue at offset 0 and alpha at offset 3.
        EXPECT_EQ(bytes[0], c.color.blue);
        EXPECT_EQ(bytes[1], c.color.green);
        EXPECT_EQ(bytes[2], c.color.red);
        EXPECT_EQ(bytes[3], c.color.alpha);
    }
    const CColor red(255, 0, 0, 255);
    // The loop above compares bytes with the members' own values; this array fixes the layout with
    // literal bytes, independent of the member names.
    const unsigned char expected[4] = {0, 0, 255, 255};
    EXPECT_EQ(std::memcmp(&red, expected, 4), 0) << "red must lie in memory as 0, 0, 255, 255";
}

// ---- failures ----

struct FailureCase {
    const char* sdlName;     // the SDL function made to fail
    int result;              // what it returns when it is not a handle
    const char* wrapper;     // the name in the report
    std::function<void()> run;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// its output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.sdlName << " -> " << c.result; }

class CheckedCallTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CheckedCallTest, ReportsOnStandardOutputAndExitsWithOne) {
    const FailureCase& c = GetParam();
    // A failing wrapper ends the process, so the whole scenario runs in a child, and the parent
    // judges it by exit status, output and recorded call names.
    const ChildResult r = RunInChild([&] {
        fake::Reset();
        screen = CScreen();
        fake::Fail(c.sdlName, c.result, "the fake says no");
        c.run();
    });
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string("Error in ") + c.wrapper + " : the fake says no\n");
    EXPECT_EQ(r.err, "");
    // Calls before the failing one are legitimate and are cut off. For SDL_CreateWindow the rest
    // must be exactly that name and SDL_GetError, which also rules out any cleanup such as
    // SDL_Quit.
    const std::string tail = r.calls.substr(r.calls.find(c.sdlName));
    EXPECT_EQ(tail, std::string(c.sdlName) + "\nSDL_GetError\n")
        << "nothing but the error text may be asked for after the failing call; calls were:\n"
        << r.calls;
}

// Serves the cases below, which run outside ScreenTest and so cannot use its Open. It keeps the
// recorded calls, since the test needs the failing one among them.
void OpenWithBuffer() {
    screen.Init("t", 4, 4);
    screen.CreateBuffer();
}

// Functions that return a handle fail with 0, a null pointer, and the others with a negative
// number. SDL_Init is also tried with 1, because any result other than 0 counts as its failure.
INSTANTIATE_TEST_SUITE_P(
    EveryCheckedWrapper, CheckedCallTest,
    ::testing::Values(
        FailureCase{"SDL_Init", -1, "CSDL::Init", [] { screen.Init("t", 4, 4); }},
        FailureCase{"SDL_Init", 1, "CSDL::Init", [] { screen.Init("t", 4, 4); }},
        FailureCase{"SDL_CreateWindow", 0, "CSDL::CreateWindow", [] { screen.Init("t", 4, 4); }},
        FailureCase{"SDL_CreateRenderer", 0, "CSDL::CreateRenderer", [] { screen.Init("t", 4, 4); }},
        FailureCase{"SDL_SetRenderDrawColor", -1, "CSDL::SetRenderDrawColor",
                    [] {
                        // There is deliberately no CreateBuffer here: with a buffer Clear only
                        // fills memory and would never reach the renderer calls that are to fail.
                        screen.Init("t", 4, 4);
                        screen.Clear(CColor());
                    }},
        FailureCase{"SDL_RenderClear", -1, "CSDL::RenderClear",
                    [] {
                        screen.Init("t", 4, 4);
                        screen.Clear(CColor());
                    }},
        FailureCase{"SDL_CreateTexture", 0, "CSDL::CreateTexture", OpenWithBuffer},
        FailureCase{"SDL_UpdateTexture", -1, "CSDL::UpdateTexture",
                    [] {
                        // Present uploads and copies only when a buffer exists, so the upload and
                        // copy cases must create one first.
                        OpenWithBuffer();
                        screen.Present();
                    }},
        FailureCase{"SDL_RenderCopy", -1, "CSDL::RenderCopy", [] {
                        OpenWithBuffer();
                        screen.Present();
                    }}));

struct AllocationCase {
    const char* what;
    std::int32_t side;
    std::uint64_t headroom;  // address space the child may map beyond what it has; 0: no limit
};

void PrintTo(const AllocationCase& c, std::ostream* os) { *os << c.what; }

#ifndef _WIN32
// The bytes of address space this process has mapped.
rlim_t MappedBytes() {
    // The first number in statm is the total size of the process in pages, so it is multiplied by
    // the page size. An abort here ends the child by a signal, which the test sees as exited being
    // false.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) std::abort();
    std::fclose(statm);
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

void LimitAddressSpace(std::uint64_t headroom) {
    // The limit covers what is already mapped, so the headroom is added to it. Where the hard
    // limit is finite, an unprivileged process may not raise it to infinity; setrlimit then fails
    // and the child aborts.
    const rlimit limit{MappedBytes() + headroom, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
}
#endif

class AllocationFailureTest : public ::testing::TestWithParam<AllocationCase> {};

TEST_P(AllocationFailureTest, IsReportedLikeAnSdlFailure) {
    const AllocationCase& c = GetParam();
#ifdef _WIN32
    // Only the case that needs a limit is skipped. The one with headroom 0 fails by its sheer size
    // and runs on Windows too.
    if (c.headroom != 0) GTEST_SKIP() << "no limit on the address space to set on Windows";
#endif
    const ChildResult r = RunInChild([&] {
#ifndef _WIN32
        // Set inside the child, because the limit would otherwise stay in force for the rest of
        // the test program.
        if (c.headroom != 0) LimitAddressSpace(c.headroom);
#endif
        fake::Reset();
        screen = CScreen();
        // The window is the fake's, so even these sizes get through Init, and the first thing to
        // fail is the buffer.
        screen.Init("t", c.side, c.side);
        screen.CreateBuffer();
    });
    EXPECT_TRUE(r.exited) << "an allocation failure must not end the process abnormally";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error in CScreen::CreateBuffer : Out of memory\n");
    EXPECT_EQ(r.err, "");
    // Like a failed SDL call, a failed allocation ends the process without closing SDL.
    EXPECT_EQ(r.calls.find("SDL_Quit"), std::string::npos) << r.calls;
}

// 46340 * 46340 is 2,147,395,600, just within a signed 32-bit integer, so the first case fails for
// want of memory and not through its pixel count. At 4 bytes a pixel the second needs nearly 2^64
// bytes, beyond the 2^63 - 1 that a 64-bit pointer difference can express.
INSTANTIATE_TEST_SUITE_P(
    Buffers, AllocationFailureTest,
    ::testing::Values(
        // 8.6 GB of pixels where the process may map no more than 1 GB more.
        AllocationCase{"beyond the address space", 46340, std::uint64_t{1} << 30},
        // (2^31 - 1)^2 pixels: larger than any object can be.
        AllocationCase{"beyond any object", std::numeric_limits<std::int32_t>::max(), 0}));

// Where SDL finds no display it starts video on a driver that shows nothing:
// a failure of Init, unless that driver was asked for.
struct DisplayCase {
    const char* what;
    const char* driver;  // as SDL_GetCurrentVideoDriver names it
    const char* asked;   // SDL_VIDEODRIVER, or null
    bool fails;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.what; }

class NoDisplayTest : public ::testing::TestWithParam<DisplayCase> {
protected:
    // Puts the fake back on a driver that counts as a display, with no hint set, for the tests
    // that follow.
    void TearDown() override { fake::SetVideoDriver("x11", nullptr); }
};

TEST_P(NoDisplayTest, InitFailsOnlyWhereNothingCanBeShownUnasked) {
    const DisplayCase& c = GetParam();
    const ChildResult r = RunInChild([&] {
        fake::Reset();
        fake::SetVideoDriver(c.driver, c.asked);
        screen = CScreen();
        screen.Init("t", 4, 4);
    });
    EXPECT_TRUE(r.exited);
    if (c.fails) {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out,
                  "Error in CSDL::Init : No display found (open it on a desktop or over ssh -X; from its source, "
                  "./run.sh shows it on a virtual display)\n");
        // The driver has to be checked before the window is created, so that a refused start never
        // asks for one.
        EXPECT_EQ(r.calls.find("SDL_CreateWindow"), std::string::npos) << r.calls;
    } else {
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "");
        // Reaching the renderer shows that Init ran to its end; status 0 comes from the child's
        // body returning normally.
        EXPECT_NE(r.calls.find("SDL_CreateRenderer"), std::string::npos) << r.calls;
    }
}

// An empty hint counts as not asking. The drivers that do show something pass without a hint. The
// last argument builds test names from the what field, so those must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplayTest,
    ::testing::Values(DisplayCase{"offscreen_unasked", "offscreen", nullptr, true},
                      DisplayCase{"dummy_unasked", "dummy", nullptr, true},
                      DisplayCase{"offscreen_asked_for_empty", "offscreen", "", true},
                      DisplayCase{"offscreen_asked_for", "offscreen", "offscreen", false},
                      DisplayCase{"dummy_asked_for", "dummy", "dummy", false},
                      DisplayCase{"x11", "x11", nullptr, false},
                      DisplayCase{"wayland", "wayland", nullptr, false},
                      DisplayCase{"kmsdrm_console", "KMSDRM", nullptr, false},
                      DisplayCase{"windows", "windows", nullptr, false}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) { return std::string(p.param.what); });

TEST(CheckedCallTest, AZeroFromSdlInitIsSuccess) {
    fake::Reset();
    // An error text is set although the result is 0, which shows that the result alone decides and
    // the text is not consulted.
    fake::Fail("SDL_Init", 0, "not an error");
    screen = CScreen();
    screen.Init("t", 4, 4);
    EXPECT_EQ(fake::CountCalls("SDL_CreateWindow"), 1) << "Init must go on after a result of 0";
    EXPECT_EQ(fake::CountCalls("SDL_GetError"), 0);
}

// ---- events ----

struct PollCase {
    const char* what;
    // Run by the test after Reset, so that the entries go into a fresh queue and not in while the
    // table is being built.
    std::function<void()> queue;
    bool quit;
    int mouseX, mouseY;
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.what; }

class PollTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollTest, TakesOneEventAndUpdatesOnlyWhatItConcerns) {
    const PollCase& c = GetParam();
    fake::Reset();
    events = CEvents();
    // Starting values other than the 0 of a new CEvents, so that an event that wrongly cleared the
    // position would be noticed. Cases that expect 5 and 6 expect it untouched.
    events.mouseX = 5;
    events.mouseY = 6;
    c.queue();
    fake::QueueQuit();  // a second event, which one Poll must leave queued
    const std::size_t queued = fake::PendingEvents();
    events.Poll();
    EXPECT_EQ(fake::CountCalls("SDL_PollEvent"), 1);
    // An idle entry counts as well: in the case with nothing pending, Poll uses it up and must not
    // reach the quit waiting behind it.
    EXPECT_EQ(fake::PendingEvents(), queued - 1) << "Poll must take exactly one entry";
    EXPECT_EQ(events.QuitRequested(), c.quit);
    EXPECT_EQ(events.mouseX, c.mouseX);
    EXPECT_EQ(events.mouseY, c.mouseY);
}

SDL_Event EventOfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    // The key event carries Q, so the key press case also shows that this key does not request
    // quitting.
    if (type == SDL_KEYDOWN) e.key.keysym.sym = SDLK_q;
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    Events, PollTest,
    ::testing::Values(
        PollCase{"nothing pending", [] { fake::QueueIdle(); }, false, 5, 6},
        PollCase{"quit", [] { fake::QueueQuit(); }, true, 5, 6},
        PollCase{"mouse motion", [] { fake::QueueMotion(123, 456); }, false, 123, 456},
        PollCase{"key press", [] { fake::QueueEvent(EventOfType(SDL_KEYDOWN)); }, false, 5, 6},
        PollCase{"window event", [] { fake::QueueEvent(EventOfType(SDL_WINDOWEVENT)); }, false, 5, 6},
        PollCase{"button press", [] { fake::QueueEvent(EventOfType(SDL_MOUSEBUTTONDOWN)); }, false,
                 5, 6}));

TEST(PollSequenceTest, MotionAheadOfQuitDelaysTheQuitByOnePollAndQuitStays) {
    fake::Reset();
    events = CEvents();
    EXPECT_EQ(events.mouseX, 0);
    EXPECT_FALSE(events.QuitRequested());
    fake::QueueMotion(10, 20);
    fake::QueueQuit();
    fake::QueueMotion(30, 40);
    // Each Poll handles one entry: the first moves the mouse to (10, 20), the second sets quit and
    // leaves the position alone, the third moves to (30, 40), and the fourth finds nothing.
    events.Poll();
    EXPECT_FALSE(events.QuitRequested());
    EXPECT_EQ(events.mouseX, 10);
    events.Poll();
    EXPECT_TRUE(events.QuitRequested());
    EXPECT_EQ(events.mouseY, 20);
    events.Poll();
    events.Poll();  // queue empty
    EXPECT_TRUE(events.QuitRequested()) << "once set, the quit flag stays set";
    EXPECT_EQ(events.mouseX, 30);
}

TEST(DelayTest, PassesTheMillisecondsToSdl) {
    fake::Reset();
    events.Delay(250);
    ASSERT_EQ(fake::Calls().size(), 1u);
    EXPECT_EQ(fake::Calls()[0].name, "SDL_Delay");
    EXPECT_EQ(fake::Calls()[0].args, Args{250});
}

}  // namespace
