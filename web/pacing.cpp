#include "pacing.h"

#include <SDL.h>
#include <emscripten.h>

extern "C" {
// pacing.js
int grainfall_yield_due(int presented);
void grainfall_yield(int show_picture);
void grainfall_presented(double milliseconds);
}

namespace {
double presentStart = 0;  // when the frame being presented began to upload
bool presented = false;   // since the program last asked whether to yield
bool unshown = false;     // presented since the program last yielded
}  // namespace

void TurnOffSdlSleep() { SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE); }

void YieldNow() {
    presented = false;
    grainfall_yield(unshown ? 1 : 0);
    unshown = false;
}

void YieldIfDue() {
    if (grainfall_yield_due(presented ? 1 : 0) != 0) YieldNow();
    presented = false;
}

void PresentStarts() { presentStart = emscripten_get_now(); }

void PresentEnds() {
    grainfall_presented(emscripten_get_now() - presentStart);
    presented = true;
    unshown = true;
}
