#pragma once

// Frame pacing for the page (pacing.js). The program runs as one long call:
// the browser shows a picture, or hands SDL an event, only while the
// program has given it control.

// SDL's own sleep after every present, a setTimeout(0) that browsers clamp
// to 4 ms or more, goes; YieldIfDue takes its place.
void TurnOffSdlSleep();

// Once a frame's time has passed since the browser last drew and the program
// has presented, sleeps (Asyncify) until the browser has drawn its next
// frame, which shows that present; else, once the program has had the
// browser for a slice of time with no present, only until the browser has
// done what waits, such as answering a tap (pacing.js).
void YieldIfDue();

// For a task, whatever the time: around the steps of start-up that take
// long on a slow processor, each then a task of its own.
void YieldNow();

// A present, from the upload of its pixels to the return of SDL_RenderPresent.
void PresentStarts();
void PresentEnds();
