#pragma once

#include <cstddef>
#include <cstdint>

// The least a pass can cost: one streaming read and write of `count` cells,
// each plus `add`, and one write of `pixels` words of `fill`, in address
// order, with the widest vectors this processor has.
void StreamFloor(std::int32_t* cells, std::size_t count, std::int32_t add, std::uint32_t* pixels,
                 std::size_t pixelCount, std::uint32_t fill);
