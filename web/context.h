#pragma once

// A WebGL context the browser takes back and gives back is empty, and SDL's
// renderer does not know. So the renderer and the texture are kept as the
// program made them, and made again behind the handles the program holds
// once the context is back; the next present uploads the whole canvas.
// context.js listens to the canvas and tells the page.

#include <SDL.h>

SDL_Renderer* CreateKeptRenderer(SDL_Window* window, int index, Uint32 flags);
SDL_Texture* CreateKeptTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);

// Makes the renderer and the texture again if the browser has given the
// context back since they were made; false, with SDL's error set, when that
// failed.
bool RebuildIfRestored();

// How many times they have been made again: what was drawn before is gone.
unsigned RebuildCount();

// What a handle the program holds stands for now.
SDL_Renderer* CurrentRenderer(SDL_Renderer* held);
SDL_Texture* CurrentTexture(SDL_Texture* held);

void DestroyKeptTexture(SDL_Texture* held);
void DestroyKeptRenderer(SDL_Renderer* held);
