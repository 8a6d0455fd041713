/*
 * Draws the kept present and hands control to the browser when pacing.js says that either is due.
 * Presented sets a flag, which YieldIfDue reads and then clears.
 */
#include "pacing.h"

#include "presents.h"

#include <SDL.h>
#include <emscripten.h>

extern "C" {
// pacing.js
void grainfall_pacing_start(void);
int grainfall_yield_due(int presented);  // 0, or what to yield for
int grainfall_draw_due(int until);
int grainfall_compare_due(void);
void grainfall_yield(int until);
void grainfall_presented(void);
void grainfall_drawn(double milliseconds, int change);  // a PictureChange
}

namespace {
bool presented = false;  // since the program last asked whether to yield
constexpr int FOR_A_TASK = 1;  // as pacing.js names them

void Draw() {
    const double start = emscripten_get_now();
    const PictureChange change = DrawKeptPresent(grainfall_compare_due() != 0);
    grainfall_drawn(emscripten_get_now() - start, change);
}
}  // namespace

void StartPacing() {
    // Stops SDL from yielding by itself under Asyncify; the override priority also beats an
    // environment setting.
    SDL_SetHintWithPriority(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0", SDL_HINT_OVERRIDE);
    grainfall_pacing_start();
}

void YieldNow() {
    presented = false;
    grainfall_yield(FOR_A_TASK);
}

void YieldIfDue() {
    const int until = grainfall_yield_due(presented ? 1 : 0);
    // Needs a present since the last ask, and comes before the yield so that the browser gets the
    // new picture.
    if (presented && grainfall_draw_due(until) != 0) Draw();
    presented = false;
    if (until != 0) grainfall_yield(until);
}

void Presented() {
    grainfall_presented();
    presented = true;
}
