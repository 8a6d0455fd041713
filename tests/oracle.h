#pragma once

// The program's rules written as plainly as they are stated, with no regard
// for speed. Every faster sweep and paint is compared with these.

#include "CColor.h"
#include "field.h"
#include "grid.h"

#include <cstdint>
#include <memory>

// A grid of its own, on the heap, zeroed.
struct Field {
    Grid g;
};
std::unique_ptr<Field> NewField();

// y in the outer loop, x in the inner, in place, q = v / 4.
void OracleSweep(Grid& g);

// Row after row, each cell's count through the palette, 4 and above as 4.
void OraclePaint(const Grid& g, const CColor* palette, CColor* pixels);

// The seeded field after `sweeps` sweeps of the oracle.
std::unique_ptr<Field> SeededAfter(int sweeps);

// Cell (x, y) of the field; -1 and FIELD_SIZE reach the border.
inline std::int32_t& At(Grid& g, int x, int y) { return g[x + 1][y + 1]; }

std::int64_t Total(const Grid& g);
