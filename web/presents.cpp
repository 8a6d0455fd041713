#include "presents.h"

#include "context.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
int __real_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* destination);
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
}

namespace {

// A rectangle the program passed, or none (the whole of it).
struct KeptRect {
    bool given = false;
    SDL_Rect rect{};
    KeptRect() = default;
    explicit KeptRect(const SDL_Rect* from) : given(from != nullptr), rect(from != nullptr ? *from : SDL_Rect{}) {}
    const SDL_Rect* get() const { return given ? &rect : nullptr; }
};

struct KeptUpdate {
    bool kept = false;
    SDL_Texture* texture = nullptr;
    KeptRect rect;
    const void* pixels = nullptr;
    int pitch = 0;
};
struct KeptCopy {
    bool kept = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    KeptRect source, destination;
};

KeptUpdate update;
KeptCopy copy;
SDL_Renderer* presenter = nullptr;
std::vector<unsigned char> lastPicture;
// Whether the canvas shows lastPicture: the last present drawn was compared,
// and the renderer has not been made again since.
bool showsLastPicture = false;
unsigned drawnAtRebuild = 0;
std::string failure;  // SDL's error from the last drawn present that failed

int Rows(const KeptUpdate& u) {
    if (u.rect.given) return u.rect.rect.h;
    int h = 0;
    return SDL_QueryTexture(CurrentTexture(u.texture), nullptr, nullptr, nullptr, &h) == 0 ? h : 0;
}

// The first of `size` bytes at which `a` and `b` differ, or `size`; word by
// word (the library's memcmp goes byte by byte in WebAssembly).
std::size_t FirstDifference(const unsigned char* a, const unsigned char* b, std::size_t size) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    std::size_t at = 0;
    for (; at + WORD <= size; at += WORD) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + at, WORD);
        std::memcpy(&y, b + at, WORD);
        if (x != y) break;
    }
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

// Whether the pixels of `u` differ from the last picture compared, which
// they then become: from the first byte that differs on.
bool Differs(const KeptUpdate& u) {
    const int rows = Rows(u);
    if (rows <= 0 || u.pitch <= 0) return true;
    const std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(u.pitch);
    const auto* bytes = static_cast<const unsigned char*>(u.pixels);
    if (lastPicture.size() != size) {
        lastPicture.assign(bytes, bytes + size);
        return true;
    }
    const std::size_t from = FirstDifference(lastPicture.data(), bytes, size);
    if (from == size) return false;
    std::memcpy(lastPicture.data() + from, bytes + from, size - from);
    return true;
}

void Fail() {
    if (failure.empty()) failure = SDL_GetError();
}

void LetGo() {
    update = {};
    copy = {};
}

}  // namespace

int KeepUpdate(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (!failure.empty()) {
        SDL_SetError("%s", failure.c_str());
        return -1;
    }
    update = {true, texture, KeptRect(rect), pixels, pitch};
    return 0;
}

void KeepCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination) {
    copy = {true, renderer, texture, KeptRect(source), KeptRect(destination)};
}

void KeepPresent(SDL_Renderer* renderer) { presenter = renderer; }

PictureChange DrawKeptPresent(bool compare) {
    PictureChange change = PICTURE_UNCOMPARED;
    if (update.kept) {
        if (compare) change = Differs(update) ? PICTURE_CHANGED : PICTURE_SAME;
        const bool shown = showsLastPicture && drawnAtRebuild == RebuildCount();
        showsLastPicture = compare;
        drawnAtRebuild = RebuildCount();
        if (change == PICTURE_SAME && shown) {
            LetGo();
            return PICTURE_SHOWN;
        }
        if (__real_SDL_UpdateTexture(CurrentTexture(update.texture), update.rect.get(), update.pixels, update.pitch) < 0)
            Fail();
    }
    if (copy.kept && __real_SDL_RenderCopy(CurrentRenderer(copy.renderer), CurrentTexture(copy.texture),
                                           copy.source.get(), copy.destination.get()) < 0)
        Fail();
    __real_SDL_RenderPresent(CurrentRenderer(presenter));
    LetGo();
    return change;
}
