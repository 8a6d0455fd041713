// The program's own passes alone, from the seeded field to the pile at rest:
// each pass sweeps and paints with the pass kernel the program runs, into a
// buffer, with no window and no SDL. Prints one line,
//   passes P seconds S
// with P the passes up to the first frame that shows the pile at rest and S
// the time they took. Built natively and with Emscripten, as the page's own
// passes run under node (bench/page_times.sh).

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    CScreen canvas = CanvasOver(pixels.data());
    SeedField();

    // Whether the pile is at rest is asked once a frame, outside the time.
    std::chrono::steady_clock::duration busy{};
    std::uint32_t passes = 0;
    bool atRest = false;
    while (!atRest) {
        const auto start = std::chrono::steady_clock::now();
        do {
            TopplePassAndPaint(palette, canvas);
        } while (!CountPass(passes));
        busy += std::chrono::steady_clock::now() - start;
        atRest = AtRest(grid);
    }
    std::printf("passes %u seconds %.3f\n", passes, std::chrono::duration<double>(busy).count());
    return 0;
}
