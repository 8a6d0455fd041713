#pragma once

// Frame pacing for the page (pacing.js). The program runs as one long call:
// the browser shows a picture, or hands SDL an event, only while the
// program has given it control.

// Before SDL starts: SDL's own sleep after every present goes (YieldIfDue
// takes its place), and the page's visibility is watched from here on.
void StartPacing();

// Draws the present just made where the browser may show it, then sleeps
// (Asyncify) until the browser has drawn its next frame, done what waits
// (such as answering a tap), shown a hidden page or let a still picture
// rest, where pacing.js says it is time.
void YieldIfDue();

// For a task, whatever the time: around the steps of start-up.
void YieldNow();

// A present of the program's, kept until YieldIfDue draws it or lets it go.
void Presented();
