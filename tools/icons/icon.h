#pragma once

// The program's icon: its own pile at rest, painted with its palette, the
// empty field around it transparent.

#include <cstdint>
#include <string>
#include <vector>

// The sizes installed on the desktop, each in the hicolor folder that names
// it; and the sizes the web page's manifest names, for phones' home screens.
constexpr int ICON_SIZES[] = {48, 128, 256};
constexpr int WEB_ICON_SIZES[] = {192, 512};

// An icon of `size` x `size` pixels, row after row, four bytes each in the
// order red, green, blue, alpha.
std::vector<std::uint8_t> MakeIcon(int size);

// Where the icon of `size` lies under `folder`: hicolor/SIZExSIZE/apps/, named
// by the program's id.
std::string IconPath(const std::string& folder, int size);

struct KeptIcon {
    int size;
    std::string path;
};
// Every icon kept under `folder`: the desktop's, then the page's (web/icon-SIZE.png).
std::vector<KeptIcon> KeptIcons(const std::string& folder);
