// xwin: find, inspect, photograph, poke and close a window by its title.
//
//   xwin answers                exits 0 where the display (DISPLAY) answers
//   xwin find TITLE [SECONDS]   prints the window's id once it is mapped
//   xwin info ID                prints "WIDTHxHEIGHT mapped|unmapped TITLE"
//   xwin shot ID FILE.png       saves what the window shows
//   xwin close ID               sends WM_DELETE_WINDOW, as a close button does

#include "xwin.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: xwin answers | find TITLE [SECONDS] | info ID | shot ID FILE.png | close ID\n");
    return 2;
}

bool SavePng(const xwin::Picture& picture, const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_BGRA;  // 0x00RRGGBB words, little-endian: B, G, R, unused
    std::vector<std::uint32_t> opaque(picture.pixels);
    for (std::uint32_t& p : opaque) p |= 0xFF000000u;
    return png_image_write_to_file(&image, path, 0, opaque.data(), 0, nullptr) != 0;
}

Window ParseId(const char* text) { return static_cast<Window>(std::strtoul(text, nullptr, 0)); }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command != "answers" && argc < 3) return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xwin: cannot open display\n");
        return 1;
    }
    int status = 0;
    if (command == "find") {
        const Window w = xwin::FindWindow(display, argv[2], argc > 3 ? std::atof(argv[3]) : 10.0);
        if (w == 0) status = 1;
        else std::printf("0x%lx\n", w);
    } else if (command == "info") {
        const xwin::Info info = xwin::GetInfo(display, ParseId(argv[2]));
        std::printf("%dx%d %s %s\n", info.width, info.height, info.mapped ? "mapped" : "unmapped",
                    info.title.c_str());
    } else if (command == "shot" && argc > 3) {
        status = SavePng(xwin::Capture(display, ParseId(argv[2])), argv[3]) ? 0 : 1;
    } else if (command == "close") {
        xwin::SendDeleteWindow(display, ParseId(argv[2]));
    } else if (command != "answers") {  // which needs no more than the display opened
        status = Usage();
    }
    XCloseDisplay(display);
    return status;
}
