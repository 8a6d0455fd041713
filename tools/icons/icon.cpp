#include "icon.h"

#include "catalog.h"
#include "field.h"
#include "view.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// The square of field cells the icon shows: the pile at rest spans cells 68
// to 530 each way, and a little room is left around it.
constexpr int CROP_FIRST = 60;
constexpr int CROP_SIZE = 480;

// Cell (x, y) of the crop, as the program paints it.
struct Cell {
    CColor color;
    bool outside;  // an empty cell that the pile does not enclose
};

// Marks the empty cells reachable from the crop's edge through empty cells.
void MarkOutside(std::vector<Cell>& cells, const std::vector<bool>& empty) {
    std::vector<int> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= CROP_SIZE || y >= CROP_SIZE) return;
        const int i = y * CROP_SIZE + x;
        if (!empty[static_cast<std::size_t>(i)] || cells[static_cast<std::size_t>(i)].outside) return;
        cells[static_cast<std::size_t>(i)].outside = true;
        todo.push_back(i);
    };
    for (int k = 0; k < CROP_SIZE; ++k) {
        visit(k, 0);
        visit(k, CROP_SIZE - 1);
        visit(0, k);
        visit(CROP_SIZE - 1, k);
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % CROP_SIZE, y = i / CROP_SIZE;
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
}

// The seeded pile at rest, painted as the program paints it, cropped.
std::vector<Cell> PileAtRest() {
    SeedField();
    while (!AtRest(grid)) TopplePass();
    CColor palette[PALETTE_SIZE];
    FillPalette(palette);
    std::vector<CColor> pixels(FIELD_SIZE * FIELD_SIZE);
    Chosen().paint.run(grid, palette, pixels.data());

    std::vector<Cell> cells(CROP_SIZE * CROP_SIZE);
    std::vector<bool> empty(cells.size());
    for (int y = 0; y < CROP_SIZE; ++y)
        for (int x = 0; x < CROP_SIZE; ++x) {
            const auto i = static_cast<std::size_t>(y * CROP_SIZE + x);
            cells[i].color = pixels[static_cast<std::size_t>((CROP_FIRST + y) * FIELD_SIZE + CROP_FIRST + x)];
            empty[i] = grid[CROP_FIRST + x + 1][CROP_FIRST + y + 1] == 0;
        }
    MarkOutside(cells, empty);
    return cells;
}

// How much of cell c lies in the span [from, to), both in 1/size of a cell.
std::int64_t Overlap(int c, int size, std::int64_t from, std::int64_t to) {
    return std::max<std::int64_t>(0, std::min<std::int64_t>(to, (c + 1) * size) - std::max<std::int64_t>(from, c * size));
}

// Rounds a / b to the nearest integer, b > 0 and a >= 0.
std::uint8_t RoundedRatio(std::int64_t a, std::int64_t b) { return static_cast<std::uint8_t>((2 * a + b) / (2 * b)); }

// Icon pixel (ix, iy) into p: the average of the cells it covers, by area, in
// whole numbers so that every machine draws the same. The cells outside the
// pile are transparent and lend it no colour.
void IconPixel(const std::vector<Cell>& pile, int size, int ix, int iy, std::uint8_t* p) {
    // Pixel i covers cells from i * CROP_SIZE / size to (i + 1) * CROP_SIZE / size.
    const std::int64_t x0 = std::int64_t(ix) * CROP_SIZE, x1 = x0 + CROP_SIZE;
    const std::int64_t y0 = std::int64_t(iy) * CROP_SIZE, y1 = y0 + CROP_SIZE;
    std::int64_t rgb[3] = {}, covered = 0;
    for (int y = int(y0 / size); y * std::int64_t(size) < y1; ++y)
        for (int x = int(x0 / size); x * std::int64_t(size) < x1; ++x) {
            const Cell& c = pile[static_cast<std::size_t>(y * CROP_SIZE + x)];
            if (c.outside) continue;
            const std::int64_t w = Overlap(x, size, x0, x1) * Overlap(y, size, y0, y1);
            rgb[0] += w * c.color.red;
            rgb[1] += w * c.color.green;
            rgb[2] += w * c.color.blue;
            covered += w;
        }
    for (int k = 0; k < 3 && covered > 0; ++k) p[k] = RoundedRatio(rgb[k], covered);
    p[3] = RoundedRatio(255 * covered, std::int64_t(CROP_SIZE) * CROP_SIZE);
}

}  // namespace

std::vector<std::uint8_t> MakeIcon(int size) {
    static const std::vector<Cell> pile = PileAtRest();
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size * 4));
    for (int iy = 0; iy < size; ++iy)
        for (int ix = 0; ix < size; ++ix) IconPixel(pile, size, ix, iy, &icon[static_cast<std::size_t>((iy * size + ix) * 4)]);
    return icon;
}

std::string IconPath(const std::string& folder, int size) {
    const std::string side = std::to_string(size);
    return folder + "/hicolor/" + side + "x" + side + "/apps/" + GRAINFALL_APP_ID + ".png";
}

std::vector<KeptIcon> KeptIcons(const std::string& folder) {
    std::vector<KeptIcon> icons;
    for (const int size : ICON_SIZES) icons.push_back({size, IconPath(folder, size)});
    for (const int size : WEB_ICON_SIZES) icons.push_back({size, folder + "/web/icon-" + std::to_string(size) + ".png"});
    return icons;
}
