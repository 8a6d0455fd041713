#include "CColor.h"
#include "CEvents.h"
#include "CScreen.h"
#include "catalog.h"
#include "field.h"
#include "grid.h"
#include "kernels.h"
#include "view.h"

#include <SDL.h>  // on Windows, SDL's entry wrapper calls this main

#include <cstdint>

namespace {

constexpr const char* TITLE = "Grainfall 5";

void PaintField(const CColor (&palette)[PALETTE_SIZE]);

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
    screen.Init(TITLE, FIELD_SIZE, FIELD_SIZE);
    screen.CreateBuffer();
    screen.Clear(CColor(0, 0, 0, 255));
    SeedField();
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::uint32_t passes = 0;

    // A pass paints the field as it stood before its sweep: the first
    // pass's picture is painted here, and each pass then paints, after its
    // sweep, the picture of the pass after it.
    PaintField(palette);
    while (!events.QuitRequested()) {
        if (CountPass(passes)) screen.Present();
        events.Poll();
        TopplePass();
        PaintField(palette);
    }

    screen.Close();
    return 0;
}

namespace {

// Every cell into its pixel, through the palette, by the kernel chosen for
// this processor.
void PaintField(const CColor (&palette)[PALETTE_SIZE]) { Chosen().paint.run(grid, palette, screen.pixels); }

}  // namespace
