// make_icons: draws the program's icon in every size kept, as
//   FOLDER/hicolor/SIZExSIZE/apps/ICON_NAME.png   installed on the desktop
//   FOLDER/web/icon-SIZE.png                     named by the page's manifest
// Run from the build folder: ./tools/icons/make_icons ../data/icons

#include "icon.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool SavePng(const std::vector<std::uint8_t>& rgba, int size, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (const KeptIcon& icon : KeptIcons(argv[1])) {
        std::filesystem::create_directories(std::filesystem::path(icon.path).parent_path());
        if (!SavePng(MakeIcon(icon.size), icon.size, icon.path)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", icon.path.c_str());
            return 1;
        }
        std::printf("%s\n", icon.path.c_str());
    }
    return 0;
}
