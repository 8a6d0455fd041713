#include "CColor.h"
#include "CEvents.h"
#include "CScreen.h"
#include "field.h"
#include "paint.h"

#include <SDL.h>  // on Windows, SDL's entry wrapper calls this main

#include <cstdint>

namespace {
constexpr const char* TITLE = "Grainfall 5";
}

int main(int, char*[]) {
    screen.Init(TITLE, FIELD_SIZE, FIELD_SIZE);
    screen.CreateBuffer();
    screen.Clear(CColor(0, 0, 0, 255));
    SeedField();
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::uint32_t passes = 0;

    while (!events.QuitRequested()) {
        PaintField(palette);
        if (CountPass(passes)) screen.Present();
        events.Poll();
        TopplePass();
    }

    screen.Close();
    return 0;
}
