/*
 * Computes the reference fields and pictures by the plain rules. SeededAfter puts the starting
 * grains into one cell of a zeroed field and sweeps it; OraclePaint turns such a field into
 * pixels. Field cells sit at an offset of one, so grains leaving an edge cell land in a border
 * that no sweep visits.
 */
#include "oracle.h"

std::unique_ptr<Field> NewField() { return std::make_unique<Field>(); }

void OracleSweep(Grid& g) {
    for (int y = 0; y < FIELD_SIZE; ++y) {
        for (int x = 0; x < FIELD_SIZE; ++x) {
            std::int32_t& c = g[x + 1][y + 1];
            const std::int32_t v = c;
            const std::int32_t q = v / 4;
            g[x][y + 1] += q;
            g[x + 2][y + 1] += q;
            // With v = 9, q is 2: each neighbour gets 2 and 1 stays. The right and lower
            // neighbours come later in the same sweep and already see these grains, so the
            // visiting order affects the result.
            c = v - 4 * q;
            g[x + 1][y] += q;
            g[x + 1][y + 2] += q;
        }
    }
}

void OraclePaint(const Grid& g, const CColor* palette, CColor* pixels) {
    for (int y = 0; y < FIELD_SIZE; ++y) {
        for (int x = 0; x < FIELD_SIZE; ++x) {
            const std::int32_t v = g[x + 1][y + 1];
            pixels[y * FIELD_SIZE + x] = palette[v <= 4 ? v : 4];
        }
    }
}

std::unique_ptr<Field> SeededAfter(int sweeps) {
    auto f = NewField();
    f->g[SEED_X + 1][SEED_Y + 1] = START_GRAINS;
    for (int i = 0; i < sweeps; ++i) OracleSweep(f->g);
    return f;
}

std::int64_t Total(const Grid& g) {
    std::int64_t total = 0;
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j) total += g[i][j];
    return total;
}
