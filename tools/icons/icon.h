#pragma once

// The program's icon: its own pile at rest, painted with its palette, the
// empty field around it transparent.

#include <cstdint>
#include <string>
#include <vector>

// The sizes installed, each in the hicolor folder that names it.
constexpr int ICON_SIZES[] = {48, 128, 256};

// An icon of `size` x `size` pixels, row after row, four bytes each in the
// order red, green, blue, alpha.
std::vector<std::uint8_t> MakeIcon(int size);

// Where the icon of `size` lies under `folder`: hicolor/SIZExSIZE/apps/, named
// by the program's id.
std::string IconPath(const std::string& folder, int size);
