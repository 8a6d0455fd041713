#pragma once

// The browser may take a page's WebGL context back (after a GPU reset, or,
// on a phone, when the page goes to the background or memory runs short)
// and give it back later, empty: every texture, shader and buffer made on
// it is gone, and SDL's renderer does not know. So the web build keeps the
// renderer and the texture as the program made them, and once the browser
// has given the context back makes them again, behind the handles the
// program holds. The next present uploads the whole canvas: the picture goes
// on from where the pile is. context.js listens to the canvas and tells the
// page.

#include <SDL.h>

SDL_Renderer* CreateKeptRenderer(SDL_Window* window, int index, Uint32 flags);
SDL_Texture* CreateKeptTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);

// Makes the renderer and the texture again if the browser has given the
// context back since they were made; false, with SDL's error set, when that
// failed.
bool RebuildIfRestored();

// What a handle the program holds stands for now.
SDL_Renderer* CurrentRenderer(SDL_Renderer* held);
SDL_Texture* CurrentTexture(SDL_Texture* held);

void DestroyKeptTexture(SDL_Texture* held);
void DestroyKeptRenderer(SDL_Renderer* held);
