// Times a build of Grainfall to the pile at rest, in a window on a virtual X
// display of its own: starts the command, photographs the window over and
// over, and prints the seconds from the start until the window first shows
// the pile at rest. Then closes the window as a user does.
//
//   time_to_rest PATH [ARGUMENTS...]   (/usr/bin/env VAR=VALUE ... in front sets variables)

#include "catalog.h"
#include "field.h"
#include "process.h"
#include "view.h"
#include "virtual_display.h"
#include "xwin.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// What the window shows once the pile is at rest, as xwin captures it.
std::vector<std::uint32_t> PictureAtRest() {
    struct Field {
        Grid g;
    };
    auto field = std::make_unique<Field>();
    field->g[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
    while (!AtRest(field->g)) Chosen().sweep.run(field->g);
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    Chosen().paint.run(field->g, palette, pixels.data());
    std::vector<std::uint32_t> picture(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::memcpy(&picture[i], &pixels[i], sizeof picture[i]);
        picture[i] &= 0xFFFFFFu;
    }
    return picture;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: time_to_rest COMMAND...\n");
        return 2;
    }
    const std::vector<std::uint32_t> rest = PictureAtRest();
    VirtualDisplay display;
    if (!display.Ok()) {
        std::fprintf(stderr, "time_to_rest: could not start Xvfb\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    Process program(std::vector<std::string>(argv + 1, argv + argc), {{"DISPLAY", display.Name()}});
    const double limit = 600;
    Window window = xwin::FindWindow(display.X(), "Grainfall 5", 60);
    bool atRest = false;
    while (!atRest && program.Running() && Since(start) < limit) {
        // SDL may replace its first window: look again whenever it is gone.
        const xwin::Picture picture = window != 0 ? xwin::Capture(display.X(), window) : xwin::Picture{};
        if (picture.pixels.empty()) window = xwin::FindWindow(display.X(), "Grainfall 5", 1);
        atRest = picture.pixels == rest;
        if (!atRest) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!atRest) {
        std::fprintf(stderr, "time_to_rest: no picture of the pile at rest: %s\n%s%s",
                     program.Running() ? "timed out" : ("the program ended with " + std::to_string(program.ExitStatus())).c_str(), program.Out().c_str(),
                     program.Err().c_str());
        return 1;
    }
    std::printf("%.2f\n", Since(start));
    xwin::SendDeleteWindow(display.X(), window);
    program.WaitFor(30);
    return 0;
}
