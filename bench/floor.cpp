#include "floor.h"

namespace {

// One clone for each of these instruction sets, the widest the processor runs
// chosen when the program starts, as the kernels are; GCC makes vector code
// of both loops in each. (Clang calls the clones only from this file.)
#if defined(__x86_64__) && defined(__ELF__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void Stream(std::int32_t* cells, std::size_t count, std::int32_t add, std::uint32_t* pixels, std::size_t pixelCount,
            std::uint32_t fill) {
    for (std::size_t i = 0; i < count; ++i) cells[i] += add;
    for (std::size_t i = 0; i < pixelCount; ++i) pixels[i] = fill;
}

}  // namespace

void StreamFloor(std::int32_t* cells, std::size_t count, std::int32_t add, std::uint32_t* pixels,
                 std::size_t pixelCount, std::uint32_t fill) {
    Stream(cells, count, add, pixels, pixelCount, fill);
}
