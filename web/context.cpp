/*
 * Remembers the arguments the renderer and the texture were created with, so that both can be
 * created again when the WebGL context returns. RebuildIfRestored replaces the real objects, while
 * CurrentRenderer and CurrentTexture turn the program's handles into the live ones. After a
 * rebuild the program's handle points at a destroyed object, so it serves here as a key to compare
 * and must be translated before it reaches SDL.
 */
#include "context.h"

extern "C" {
SDL_Renderer* __real_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags);
void __real_SDL_DestroyRenderer(SDL_Renderer* renderer);
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
void __real_SDL_DestroyTexture(SDL_Texture* texture);

// context.js
void grainfall_watch_context(void);
int grainfall_context_restored(void);
void grainfall_keep_canvas_handlers(void);
void grainfall_put_back_canvas_handlers(void);
void grainfall_context_rebuilt(int rebuilt);
}

namespace {

// The program makes one renderer and one texture: each as it was made, the
// handle the program holds, and what that handle stands for now.
struct KeptRenderer {
    SDL_Window* window = nullptr;
    int index = 0;
    Uint32 flags = 0;
    SDL_Renderer* held = nullptr;
    SDL_Renderer* current = nullptr;
};
struct KeptTexture {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_Texture* held = nullptr;
    SDL_Texture* current = nullptr;
};
KeptRenderer renderer;
KeptTexture texture;
unsigned rebuilds = 0;

void MakeAgain() {
    // The texture goes first: SDL_DestroyRenderer also frees its renderer's textures, which would
    // leave this pointer dangling.
    if (texture.current != nullptr) __real_SDL_DestroyTexture(texture.current);
    texture.current = nullptr;
    __real_SDL_DestroyRenderer(renderer.current);
    renderer.current = __real_SDL_CreateRenderer(renderer.window, renderer.index, renderer.flags);
    // With no texture held, just the renderer is remade. The held handles stay as they are, since
    // the program goes on passing them.
    if (renderer.current != nullptr && texture.held != nullptr)
        texture.current = __real_SDL_CreateTexture(renderer.current, texture.format, texture.access, texture.w, texture.h);
}

}  // namespace

SDL_Renderer* CreateKeptRenderer(SDL_Window* window, int index, Uint32 flags) {
    SDL_Renderer* made = __real_SDL_CreateRenderer(window, index, flags);
    if (made != nullptr) {
        renderer = {window, index, flags, made, made};
        grainfall_watch_context();
    }
    return made;
}

SDL_Texture* CreateKeptTexture(SDL_Renderer* held, Uint32 format, int access, int w, int h) {
    SDL_Texture* made = __real_SDL_CreateTexture(CurrentRenderer(held), format, access, w, h);
    if (made != nullptr) texture = {format, access, w, h, made, made};
    return made;
}

bool RebuildIfRestored() {
    // True here means that nothing had to be rebuilt.
    if (renderer.current == nullptr || grainfall_context_restored() == 0) return true;
    // Deleting SDL's GL context takes every handler SDL set on the canvas
    // off it (Emscripten's GL layer does that); they are put back after.
    grainfall_keep_canvas_handlers();
    MakeAgain();
    // Counted even when the rebuild fails, since the old contents are gone either way.
    ++rebuilds;
    grainfall_put_back_canvas_handlers();
    const bool rebuilt = renderer.current != nullptr && (texture.held == nullptr || texture.current != nullptr);
    grainfall_context_rebuilt(rebuilt ? 1 : 0);
    return rebuilt;
}

unsigned RebuildCount() { return rebuilds; }

// If the program holds A and a rebuild made B, A gives B; a handle not recorded here comes back
// unchanged.
SDL_Renderer* CurrentRenderer(SDL_Renderer* held) { return held == renderer.held ? renderer.current : held; }

SDL_Texture* CurrentTexture(SDL_Texture* held) { return held == texture.held ? texture.current : held; }

void DestroyKeptTexture(SDL_Texture* held) {
    __real_SDL_DestroyTexture(CurrentTexture(held));
    // Forgetting the texture keeps a later rebuild from making it again.
    if (held == texture.held) texture = {};
}

void DestroyKeptRenderer(SDL_Renderer* held) {
    __real_SDL_DestroyRenderer(CurrentRenderer(held));
    if (held == renderer.held) renderer = {};
}
