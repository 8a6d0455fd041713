#include "pacing.h"

#include <SDL.h>
#include <emscripten.h>

extern "C" {
// pacing.js
int grainfall_yield_due(int presented);  // 0, or what to yield for
void grainfall_yield(int until);
void grainfall_presented(double milliseconds);
}

namespace {
double presentStart = 0;  // when the frame being presented began to upload
bool presented = false;   // since the program last asked whether to yield
constexpr int FOR_A_TASK = 1;  // as pacing.js names them
}  // namespace

void TurnOffSdlSleep() { SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE); }

void YieldNow() {
    presented = false;
    grainfall_yield(FOR_A_TASK);
}

void YieldIfDue() {
    const int until = grainfall_yield_due(presented ? 1 : 0);
    presented = false;
    if (until != 0) grainfall_yield(until);
}

void PresentStarts() { presentStart = emscripten_get_now(); }

void PresentEnds() {
    grainfall_presented(emscripten_get_now() - presentStart);
    presented = true;
}
