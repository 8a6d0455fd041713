// The icons kept in data/icons are what make_icons draws from the program's
// pile today: a change to the field, the palette or the drawing shows here.

#include "icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

class IconTest : public ::testing::TestWithParam<int> {};

TEST_P(IconTest, KeptIconIsWhatTheToolDraws) {
    const int size = GetParam();
    const std::string path = IconPath(ICONS_FOLDER, size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << path << ": " << image.message;
    ASSERT_EQ(image.width, static_cast<png_uint_32>(size)) << path;
    ASSERT_EQ(image.height, static_cast<png_uint_32>(size)) << path;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> kept(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, kept.data(), 0, nullptr), 0) << path << ": " << image.message;

    const std::vector<std::uint8_t> drawn = MakeIcon(size);
    ASSERT_EQ(kept.size(), drawn.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], drawn[i]) << path << " differs at pixel (" << i / 4 % static_cast<std::size_t>(size)
                                     << ", " << i / 4 / static_cast<std::size_t>(size) << ") channel " << i % 4
                                     << "; run make_icons to draw the icons again";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, ::testing::ValuesIn(ICON_SIZES));

}  // namespace
