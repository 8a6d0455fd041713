// The icons kept in data/icons are what make_icons draws from the program's
// pile today: a change to the field, the palette or the drawing shows here.

#include "icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

// The pixels of the PNG at `path`, as MakeIcon gives them; empty if it cannot
// be read or is not `size` pixels square.
std::vector<std::uint8_t> ReadIcon(const std::string& path, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool square = image.width == static_cast<png_uint_32>(size) && image.height == image.width;
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0 || !square) return {};
    return pixels;
}

// One test for every size: drawing the pile takes its whole run to rest,
// minutes under the sanitizers.
TEST(IconTest, EveryKeptIconIsWhatTheToolDraws) {
    for (const auto& [size, path] : KeptIcons(ICONS_FOLDER)) {
        const std::vector<std::uint8_t> kept = ReadIcon(path, size), drawn = MakeIcon(size);
        ASSERT_EQ(kept.size(), drawn.size()) << path << " should be a PNG of " << size << " x " << size << " pixels";
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(kept[i], drawn[i]) << path << " differs at pixel (" << i / 4 % static_cast<std::size_t>(size)
                                         << ", " << i / 4 / static_cast<std::size_t>(size) << ") channel " << i % 4
                                         << "; make_icons draws the icons again";
    }
}

}  // namespace
