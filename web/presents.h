#pragma once

// The program's presents, as a compositor takes them: each is kept, not
// drawn, and only one the browser may show is put on the canvas (or into
// the GL texture). A present's pixels are the program's own buffer, which
// holds that picture until the program paints again, after its next poll:
// so a present is drawn at that poll or never.

#include <SDL.h>

// A texture update, a copy to the renderer and a present of the program's,
// kept. KeepUpdate answers -1, with SDL's error set, when the last drawn
// present failed: the program hears of it at its next present.
int KeepUpdate(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
void KeepCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination);
void KeepPresent(SDL_Renderer* renderer);

// Draws the kept present with SDL's own calls and lets it go. With `compare`,
// answers whether its picture differs from the last one compared (which it
// then becomes): PICTURE_CHANGED or PICTURE_SAME; else PICTURE_UNCOMPARED.
// The same picture as the one on the canvas is not drawn again
// (PICTURE_SHOWN): the canvas shows it as it is.
enum PictureChange { PICTURE_SAME = 0, PICTURE_CHANGED = 1, PICTURE_UNCOMPARED = 2, PICTURE_SHOWN = 3 };
PictureChange DrawKeptPresent(bool compare);
