// Preloaded into the real grainfall executable by tests. Controlled by the
// environment:
//   GRAINFALL_PROBE_LOG=FILE      appends the name of every SDL call made
//   GRAINFALL_PROBE_FAIL=NAME[:R] makes SDL function NAME fail (returning R,
//                                 default -1, or null for handles); NAME
//                                 "alloc" fails the pixel buffer's allocation
//   GRAINFALL_PROBE_KEEP_MODULES=1  makes dlclose a no-op, so that leak
//                                 reports can still name unloaded libraries
//   GRAINFALL_PROBE_FRAMES=FILE   appends "NANOSECONDS HASH" for every frame
//                                 uploaded, timed from when the process started
//   GRAINFALL_PROBE_IDLE=FILE     keeps in FILE a time (steady clock, in
//                                 nanoseconds) by which every event sent to
//                                 the program had been taken (see SDL_PollEvent)
// Built without sanitizers, so that it can be preloaded into any build.

#include <SDL.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

constexpr const char* INJECTED = "injected by the test";
// The pixel buffer is the only allocation this large the program makes.
constexpr std::size_t BUFFER_BYTES_AT_LEAST = 1 << 20;

// The file named by environment `variable`, opened for writing with the
// extra `flags`; -1 when the variable is unset or the file cannot be opened.
int OpenNamedBy(const char* variable, int flags) {
    const char* path = std::getenv(variable);
    return path != nullptr ? open(path, O_WRONLY | O_CREAT | flags, 0644) : -1;
}

void Log(const char* name) {
    static int fd = OpenNamedBy("GRAINFALL_PROBE_LOG", O_APPEND);
    if (fd < 0) return;
    char line[64];
    const std::size_t n = std::strlen(name);
    if (n + 1 > sizeof line) return;
    std::memcpy(line, name, n);
    line[n] = '\n';
    if (write(fd, line, n + 1) < 0) fd = -1;
}

bool injectedFailure = false;

// True when `name` is to fail; `result` then holds what it returns.
bool ShouldFail(const char* name, int* result = nullptr) {
    const char* wanted = std::getenv("GRAINFALL_PROBE_FAIL");
    if (wanted == nullptr) return false;
    const std::size_t n = std::strlen(name);
    if (std::strncmp(wanted, name, n) != 0 || (wanted[n] != '\0' && wanted[n] != ':')) return false;
    if (result != nullptr) *result = wanted[n] == ':' ? std::atoi(wanted + n + 1) : -1;
    injectedFailure = true;
    return true;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

const auto started = std::chrono::steady_clock::now();

std::uint64_t Hash(const void* data, std::size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        h = (h ^ word) * 0xFF51AFD7ED558CCDu;
        h ^= h >> 32;
    }
    return h;
}

void LogFrame(SDL_Texture* texture, const void* pixels, int pitch) {
    static std::FILE* out = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        const char* path = std::getenv("GRAINFALL_PROBE_FRAMES");
        if (path != nullptr) out = std::fopen(path, "w");
    }
    if (out == nullptr) return;
    int height = 0;
    Real<int (*)(SDL_Texture*, Uint32*, int*, int*, int*)>("SDL_QueryTexture")(texture, nullptr, nullptr,
                                                                               nullptr, &height);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
    std::fprintf(out, "%lld %016" PRIx64 "\n", static_cast<long long>(ns.count()),
                 Hash(pixels, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height)));
    std::fflush(out);
}

long long SteadyNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Overwrites the file with `time`: a test waits for a time later than its
// last event was sent to know that the queue has been drained.
void NoteIdle(long long time) {
    static int fd = OpenNamedBy("GRAINFALL_PROBE_IDLE", O_TRUNC);
    if (fd < 0) return;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%020lld\n", time);
    if (n <= 0 || pwrite(fd, line, static_cast<std::size_t>(n), 0) < 0) fd = -1;
}

}  // namespace

// Each wrapper logs, fails if asked, and otherwise calls SDL.
#define PROBE_INT(name, params, args)                                    \
    extern "C" int name params {                                         \
        Log(#name);                                                      \
        int result = 0;                                                  \
        if (ShouldFail(#name, &result)) return result;                   \
        return Real<int(*) params>(#name) args;                          \
    }
#define PROBE_HANDLE(type, name, params, args)                           \
    extern "C" type* name params {                                       \
        Log(#name);                                                      \
        if (ShouldFail(#name)) return nullptr;                           \
        return Real<type*(*) params>(#name) args;                        \
    }
#define PROBE_VOID(name, params, args)                                   \
    extern "C" void name params {                                        \
        Log(#name);                                                      \
        Real<void(*) params>(#name) args;                                \
    }

PROBE_INT(SDL_Init, (Uint32 flags), (flags))
PROBE_VOID(SDL_Quit, (void), ())
PROBE_HANDLE(SDL_Window, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, Uint32 f),
             (t, x, y, w, h, f))
PROBE_VOID(SDL_DestroyWindow, (SDL_Window * w), (w))
PROBE_HANDLE(SDL_Renderer, SDL_CreateRenderer, (SDL_Window * w, int i, Uint32 f), (w, i, f))
PROBE_VOID(SDL_DestroyRenderer, (SDL_Renderer * r), (r))
PROBE_INT(SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 R, Uint8 G, Uint8 B, Uint8 A),
          (r, R, G, B, A))
PROBE_INT(SDL_RenderClear, (SDL_Renderer * r), (r))
PROBE_INT(SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d),
          (r, t, s, d))
PROBE_VOID(SDL_RenderPresent, (SDL_Renderer * r), (r))
PROBE_HANDLE(SDL_Texture, SDL_CreateTexture, (SDL_Renderer * r, Uint32 f, int a, int w, int h),
             (r, f, a, w, h))
extern "C" int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* r, const void* p, int pitch) {
    Log("SDL_UpdateTexture");
    int result = 0;
    if (ShouldFail("SDL_UpdateTexture", &result)) return result;
    LogFrame(t, p, pitch);
    return Real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture")(t, r, p, pitch);
}
PROBE_VOID(SDL_DestroyTexture, (SDL_Texture * t), (t))
PROBE_VOID(SDL_Delay, (Uint32 ms), (ms))

// Not logged: it is called once per pass, and "no call after the failure"
// is about the calls that make or release things.
//
// SDL ends every poll cycle with one empty return, taken from its own queue
// without asking the window system for more: an empty poll alone says nothing
// about what is still on its way. The poll after it does ask; if that one is
// empty too, everything that had arrived by the time of the first was taken.
extern "C" int SDL_PollEvent(SDL_Event* event) {
    static long long emptyAt = 0;  // when the poll before returned empty; 0 if it did not
    const int got = Real<int (*)(SDL_Event*)>("SDL_PollEvent")(event);
    if (got != 0) {
        emptyAt = 0;
        return got;
    }
    if (emptyAt != 0) NoteIdle(emptyAt);
    emptyAt = SteadyNanoseconds();
    return got;
}

extern "C" const char* SDL_GetError(void) {
    Log("SDL_GetError");
    if (injectedFailure) return INJECTED;
    return Real<const char* (*)(void)>("SDL_GetError")();
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    if (size >= BUFFER_BYTES_AT_LEAST) {
        Log("alloc");
        if (ShouldFail("alloc")) return nullptr;
    }
    using NewFn = void* (*)(std::size_t, const std::nothrow_t&);
    return Real<NewFn>("_ZnamRKSt9nothrow_t")(size, tag);
}

extern "C" int dlclose(void* handle) {
    const char* keep = std::getenv("GRAINFALL_PROBE_KEEP_MODULES");
    if (keep != nullptr && std::strcmp(keep, "1") == 0) return 0;
    return Real<int (*)(void*)>("dlclose")(handle);
}
