// Judges screenshots of the program against the frames it may show, for the
// browser test: reads lines "X Y PATH" from standard input, in the order the
// screenshots were taken, each the PNG file at PATH with the canvas's top left
// corner at (X, Y) in it, and answers each with one line:
//   frame K            it is frame K, at or after the frame before
//   frame K at-rest    ... and frame K shows the pile at rest
//   blank              every pixel is black: nothing presented yet
//   none: WHY          no frame from the one before on
// Frame K is the field after 16K - 1 sweeps, painted by the oracle's rules.

#include "program_harness.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <sstream>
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

// The canvas's square at (x, y) in `whole`; empty where it does not fit.
xwin::Picture Cut(const xwin::Picture& whole, int x, int y) {
    if (x < 0 || y < 0 || x + FIELD_SIZE > whole.width || y + FIELD_SIZE > whole.height) return {};
    xwin::Picture canvas{FIELD_SIZE, FIELD_SIZE, {}};
    canvas.pixels.reserve(static_cast<std::size_t>(FIELD_SIZE * FIELD_SIZE));
    for (int row = y; row < y + FIELD_SIZE; ++row) {
        const auto start = whole.pixels.begin() + static_cast<std::ptrdiff_t>(row) * whole.width + x;
        canvas.pixels.insert(canvas.pixels.end(), start, start + FIELD_SIZE);
    }
    return canvas;
}

std::string Judge(FrameSequence& frames, const std::string& line) {
    std::istringstream words(line);
    int x = 0, y = 0;
    std::string path;
    if (!(words >> x >> y >> std::ws) || !std::getline(words, path)) return "none: no \"X Y PATH\" in " + line;
    const xwin::Picture whole = ReadPng(path);
    if (whole.pixels.empty()) return "none: " + path + " is no PNG";
    const xwin::Picture picture = Cut(whole, x, y);
    if (picture.pixels.empty()) {
        return "none: no canvas at " + std::to_string(x) + ", " + std::to_string(y) + " in a picture of " +
               std::to_string(whole.width) + " x " + std::to_string(whole.height);
    }
    if (std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return p == 0; }))
        return "blank";
    const std::string difference = frames.Difference(picture);
    if (!frames.SeekTo(picture)) return "none: " + difference;
    return "frame " + std::to_string(frames.K()) + (frames.AtRestNow() ? " at-rest" : "");
}

}  // namespace

int main() {
    FrameSequence frames;
    for (std::string line; std::getline(std::cin, line);) std::cout << Judge(frames, line) << std::endl;
    return 0;
}
