#pragma once

// A stand-in for the SDL library, linked into unit tests in its place. It
// records every call with its arguments, hands out scripted events and can
// make any call fail.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fake {

struct Call {
    std::string name;                // "SDL_CreateWindow"
    std::vector<std::int64_t> args;  // integers and pointers, in SDL's order
    std::string text;                // the window title, where there is one
};

// Forgets every call, failure, event and upload; objects made stay as they are.
void Reset();

const std::vector<Call>& Calls();
std::vector<std::string> CallNames();
int CountCalls(const std::string& name);

// From now on `name` fails: functions that return a handle return null, the
// others return `result`. SDL_GetError then answers `error`.
void Fail(const std::string& name, int result, const std::string& error);

// The video driver SDL_GetCurrentVideoDriver names (null: none started;
// "x11" unless set), and the SDL_VIDEODRIVER that SDL_GetHint answers (null:
// not set, unless set). Reset keeps them.
void SetVideoDriver(const char* current, const char* asked);

// SDL_PollEvent hands these out in order, one per call. An idle entry makes
// that call find no event; an empty queue also finds none.
void QueueEvent(const SDL_Event& event);
void QueueIdle(int count = 1);
void QueueQuit();
void QueueMotion(int x, int y);
std::size_t PendingEvents();

// Every buffer handed to SDL_UpdateTexture, copied when it was handed over.
const std::vector<std::vector<std::uint32_t>>& Uploads();
// Poll calls made before each upload.
const std::vector<int>& PollsBeforeUpload();

// The handles the fake gives out.
SDL_Window* Window();
SDL_Renderer* Renderer();
SDL_Texture* Texture();

// At exit, writes the names of all recorded calls, one per line, to the file
// at `path`. For tests that watch a process end through exit().
void WriteCallNamesAtExit(const std::string& path);

}  // namespace fake
