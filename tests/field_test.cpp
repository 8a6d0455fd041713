// The program's field: seeding, and its first sweep with the kernel the
// program chose.

#include "field.h"
#include "oracle.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedFieldTest, ZeroesTheFieldPutsTheGrainsOnTheSeedAndKeepsTheBorder) {
    // Every inner element starts nonzero, the smallest being 8 at [1][1], so one that SeedField
    // failed to clear would show.
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j) grid[i][j] = i * 7 + j;
    SeedField();
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j) {
            const bool border = i == 0 || j == 0 || i == GRID_SIZE - 1 || j == GRID_SIZE - 1;
            const std::int32_t expected = border ? i * 7 + j : (i == 300 && j == 300 ? 400000 : 0);
            ASSERT_EQ(grid[i][j], expected) << "element [" << i << "][" << j << "]";
        }
}

TEST(FirstSweepTest, MatchesTheWorkedExample) {
    // Clears the border as well, which SeedField leaves alone: the grid is shared, and the test
    // above leaves numbers there.
    for (auto& column : grid)
        for (auto& cell : column) cell = 0;
    SeedField();
    TopplePass();
    Grid& g = grid;
    // The seed hands 100000 to each neighbour, then gets 25000 back from each of the two visited
    // after it.
    EXPECT_EQ(At(g, 299, 299), 50000);
    EXPECT_EQ(At(g, 298, 299), 100000);
    EXPECT_EQ(At(g, 299, 298), 100000);
    EXPECT_EQ(At(g, 300, 300), 9374);
    // The first value is 6250 back from (301, 299) plus 12500 from (300, 300).
    const std::int32_t along[] = {18750, 6249, 1954, 587, 172, 49, 13, 5, 1, 0};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(At(g, 300 + k, 299), along[k]) << "row 299 at x = " << 300 + k;
        EXPECT_EQ(At(g, 299, 300 + k), along[k]) << "column 299 at y = " << 300 + k;
    }
    int nonZero = 0;
    // Runs from -1 to FIELD_SIZE to take in the border, so grains that strayed there would be
    // caught.
    for (int x = -1; x <= FIELD_SIZE; ++x)
        for (int y = -1; y <= FIELD_SIZE; ++y) {
            if (At(g, x, y) == 0) continue;
            ++nonZero;
            EXPECT_TRUE(x >= 298 && x <= 309 && y >= 298 && y <= 309)
                << "grains at (" << x << ", " << y << ")";
            EXPECT_EQ(At(g, x, y), At(g, y, x)) << "not symmetric at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(nonZero, 111);
    EXPECT_EQ(Total(g), START_GRAINS);
}

}  // namespace
