// Judges screenshots of the program against the frames it may show, for the
// browser test: reads the paths of PNG files from standard input, one a line,
// in the order they were taken, and answers each with one line:
//   frame K            it is frame K, at or after the frame before
//   frame K at-rest    ... and frame K shows the pile at rest
//   blank              every pixel is black: nothing presented yet
//   none: WHY          no frame from the one before on
// Frame K is the field after 16K - 1 sweeps, painted by the oracle's rules.

#include "program_harness.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// 0x00RRGGBB words, as xwin captures them; empty if the file is no PNG.
xwin::Picture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    xwin::Picture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) return {};
    for (std::uint32_t& p : picture.pixels) p &= 0xFFFFFFu;
    return picture;
}

std::string Judge(FrameSequence& frames, const std::string& path) {
    const xwin::Picture picture = ReadPng(path);
    if (picture.pixels.empty()) return "none: " + path + " is no PNG";
    if (std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return p == 0; }))
        return "blank";
    const std::string difference = frames.Difference(picture);
    if (!frames.SeekTo(picture)) return "none: " + difference;
    return "frame " + std::to_string(frames.K()) + (frames.AtRestNow() ? " at-rest" : "");
}

}  // namespace

int main() {
    FrameSequence frames;
    for (std::string path; std::getline(std::cin, path);) std::cout << Judge(frames, path) << std::endl;
    return 0;
}
