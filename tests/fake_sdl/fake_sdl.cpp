/*
 * Implements the SDL functions a program calls on top of one process-wide state, so that it runs
 * with no display and leaves a trace to check. Tests script that state through namespace fake;
 * each SDL function first records its call, then answers from the script, or with success or a
 * fixed handle. Uploads also copy their pixels and note how many polls came before them. The state
 * has no lock, so calls must not overlap across threads.
 */
#include "fake_sdl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <cstdio>
#include <optional>

namespace fake {
namespace {

struct Failure {
    int result;
    std::string error;
};

struct State {
    std::vector<Call> calls;
    std::map<std::string, Failure> failures;
    // An empty optional is an idle entry: it uses up one poll and yields no event.
    std::deque<std::optional<SDL_Event>> events;
    std::vector<std::vector<std::uint32_t>> uploads;
    std::vector<int> pollsBeforeUpload;
    std::string error;
    // Height of the last texture created; SDL_UpdateTexture is given a pitch but no height, and
    // needs this to size its copy.
    int textureHeight = 0;
    std::string exitPath;
    std::optional<std::string> videoDriver = "x11", askedDriver;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& S() {
    static State state;
    return state;
}

// Distinct, recognisable, never dereferenced.
char windowObject, rendererObject, textureObject;

// Lets handles and plain integers share one argument list; tests compare these values and never
// turn them back into pointers.
std::int64_t P(const void* p) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p)); }

void Record(const char* name, std::vector<std::int64_t> args, std::string text = {}) {
    S().calls.push_back(Call{name, std::move(args), std::move(text)});
}

// The result `name` gives: its failure result when it is set to fail.
bool Failing(const char* name, int* result = nullptr) {
    auto it = S().failures.find(name);
    if (it == S().failures.end()) return false;
    // Set when the failing call is made, not when Fail is called; a later success leaves it in
    // place, as only another failure or Reset replaces it.
    S().error = it->second.error;
    if (result != nullptr) *result = it->second.result;
    return true;
}

// Failing writes the result only for a scripted failure, so the initial 0, SDL's success value,
// stands otherwise.
int IntResult(const char* name) {
    int result = 0;
    return Failing(name, &result) ? result : 0;
}

void DumpCalls() {
    if (S().exitPath.empty()) return;
    std::FILE* file = std::fopen(S().exitPath.c_str(), "wb");
    if (file == nullptr) return;
    for (const Call& c : S().calls) std::fprintf(file, "%s\n", c.name.c_str());
    std::fclose(file);
}

}  // namespace

void Reset() {
    // The texture made before a reset still exists; only the record is new.
    State kept = std::move(S());
    // Assigning a whole new State clears every field, so whatever must survive has to be put back
    // by hand below; without that the video driver would return to "x11".
    S() = State{};
    S().exitPath = std::move(kept.exitPath);
    S().textureHeight = kept.textureHeight;
    S().videoDriver = std::move(kept.videoDriver);
    S().askedDriver = std::move(kept.askedDriver);
}

// A live reference: later SDL calls append to it, which can invalidate iterators, and Reset
// empties it.
const std::vector<Call>& Calls() { return S().calls; }

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const Call& c : S().calls) names.push_back(c.name);
    return names;
}

int CountCalls(const std::string& name) {
    return static_cast<int>(std::count_if(S().calls.begin(), S().calls.end(),
                                          [&](const Call& c) { return c.name == name; }));
}

void Fail(const std::string& name, int result, const std::string& error) {
    S().failures[name] = Failure{result, error};
}

void SetVideoDriver(const char* current, const char* asked) {
    // Null is turned into an empty optional here because a std::string must not be built from a
    // null pointer.
    S().videoDriver = current != nullptr ? std::optional<std::string>(current) : std::nullopt;
    S().askedDriver = asked != nullptr ? std::optional<std::string>(asked) : std::nullopt;
}

void QueueEvent(const SDL_Event& event) { S().events.emplace_back(event); }

// QueueIdle(2) and then QueueQuit() make two polls return 0 and the third return 1 with the quit
// event.
void QueueIdle(int count) {
    for (int i = 0; i < count; ++i) S().events.emplace_back(std::nullopt);
}

void QueueQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    QueueEvent(e);
}

void QueueMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 7;
    e.motion.yrel = -7;
    QueueEvent(e);
}

// Idle entries count too.
std::size_t PendingEvents() { return S().events.size(); }

const std::vector<std::vector<std::uint32_t>>& Uploads() { return S().uploads; }
const std::vector<int>& PollsBeforeUpload() { return S().pollsBeforeUpload; }

SDL_Window* Window() { return reinterpret_cast<SDL_Window*>(&windowObject); }
SDL_Renderer* Renderer() { return reinterpret_cast<SDL_Renderer*>(&rendererObject); }
SDL_Texture* Texture() { return reinterpret_cast<SDL_Texture*>(&textureObject); }

void WriteCallNamesAtExit(const std::string& path) {
    // Touching the state before registering the handler matters: exit work runs in reverse order,
    // so DumpCalls runs while the state still exists.
    S().exitPath = path;
    std::atexit(DumpCalls);
}

}  // namespace fake

using fake::P;
using fake::Record;

extern "C" {

int SDL_Init(Uint32 flags) {
    Record("SDL_Init", {flags});
    return fake::IntResult("SDL_Init");
}

void SDL_Quit(void) { Record("SDL_Quit", {}); }

const char* SDL_GetCurrentVideoDriver(void) {
    Record("SDL_GetCurrentVideoDriver", {});
    const auto& driver = fake::S().videoDriver;
    // The pointer stays good only until SetVideoDriver or Reset replaces the string.
    return driver ? driver->c_str() : nullptr;
}

const char* SDL_GetHint(const char* name) {
    Record("SDL_GetHint", {}, name);
    const auto& asked = fake::S().askedDriver;
    return std::strcmp(name, SDL_HINT_VIDEODRIVER) == 0 && asked ? asked->c_str() : nullptr;
}

const char* SDL_GetError(void) {
    Record("SDL_GetError", {});
    return fake::S().error.c_str();
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    Record("SDL_CreateWindow", {x, y, w, h, flags}, title);
    return fake::Failing("SDL_CreateWindow") ? nullptr : fake::Window();
}

void SDL_DestroyWindow(SDL_Window* window) { Record("SDL_DestroyWindow", {P(window)}); }

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    Record("SDL_CreateRenderer", {P(window), index, flags});
    return fake::Failing("SDL_CreateRenderer") ? nullptr : fake::Renderer();
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) { Record("SDL_DestroyRenderer", {P(renderer)}); }

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Record("SDL_SetRenderDrawColor", {P(renderer), r, g, b, a});
    return fake::IntResult("SDL_SetRenderDrawColor");
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    Record("SDL_RenderClear", {P(renderer)});
    return fake::IntResult("SDL_RenderClear");
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                   const SDL_Rect* dst) {
    Record("SDL_RenderCopy", {P(renderer), P(texture), P(src), P(dst)});
    return fake::IntResult("SDL_RenderCopy");
}

void SDL_RenderPresent(SDL_Renderer* renderer) { Record("SDL_RenderPresent", {P(renderer)}); }

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    Record("SDL_CreateTexture", {P(renderer), format, access, w, h});
    if (fake::Failing("SDL_CreateTexture")) return nullptr;
    // Reached only on success, so a failed creation keeps the earlier height.
    fake::S().textureHeight = h;
    return fake::Texture();
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    Record("SDL_UpdateTexture", {P(texture), P(rect), P(pixels), pitch});
    // Pitch is in bytes and a pixel takes 4: a pitch of 2400 and a height of 600 give 600 * 600 =
    // 360000 words. The rectangle is recorded but does not limit the copy, so the caller's buffer
    // must hold pitch times height bytes.
    const std::size_t words =
        static_cast<std::size_t>(pitch / 4) * static_cast<std::size_t>(fake::S().textureHeight);
    std::vector<std::uint32_t> copy(words);
    std::memcpy(copy.data(), pixels, words * sizeof(std::uint32_t));
    fake::S().uploads.push_back(std::move(copy));
    // Counts polls since the last Reset, those that found no event included.
    fake::S().pollsBeforeUpload.push_back(fake::CountCalls("SDL_PollEvent"));
    return fake::IntResult("SDL_UpdateTexture");
}

void SDL_DestroyTexture(SDL_Texture* texture) { Record("SDL_DestroyTexture", {P(texture)}); }

int SDL_PollEvent(SDL_Event* event) {
    Record("SDL_PollEvent", {P(event)});
    auto& queue = fake::S().events;
    if (queue.empty()) return 0;
    std::optional<SDL_Event> next = queue.front();
    queue.pop_front();
    // The idle entry is already popped, so a loop that polls until 0 stops here, and the next poll
    // goes on with the entries behind it.
    if (!next) return 0;
    *event = *next;
    return 1;
}

// Returns at once, so tests spend no time waiting.
void SDL_Delay(Uint32 ms) { Record("SDL_Delay", {ms}); }

}  // extern "C"
