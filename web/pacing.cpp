#include "pacing.h"

#include <SDL.h>
#include <emscripten.h>

extern "C" {
// pacing.js
int grainfall_yield_due(int presented);
void grainfall_wait_for_frame(void);
void grainfall_presented(double milliseconds);
}

namespace {
double presentStart = 0;  // when the frame being presented began to upload
bool presented = false;   // since the program last asked whether to yield
}  // namespace

void TurnOffSdlSleep() { SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE); }

void YieldIfDue() {
    const bool due = grainfall_yield_due(presented ? 1 : 0) != 0;
    presented = false;
    if (due) grainfall_wait_for_frame();
}

void PresentStarts() { presentStart = emscripten_get_now(); }

void PresentEnds() {
    grainfall_presented(emscripten_get_now() - presentStart);
    presented = true;
}
