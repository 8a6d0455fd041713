#pragma once

// Frame pacing for the page (pacing.js). The program runs as one long call:
// the browser shows a picture, or hands SDL an event, only while the
// program has given it control.

// SDL's own sleep after every present goes; YieldIfDue takes its place.
void TurnOffSdlSleep();

// Sleeps (Asyncify) until the browser has drawn its next frame or done what
// waits, such as answering a tap, where pacing.js says it is time.
void YieldIfDue();

// For a task, whatever the time: around the steps of start-up.
void YieldNow();

// A present, from the upload of its pixels to the return of SDL_RenderPresent.
void PresentStarts();
void PresentEnds();
