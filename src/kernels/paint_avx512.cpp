// The block paint in 16-lane vectors, built for AVX-512: one permute looks up
// sixteen pixels.
#define PAINT_LANES 16
#define PAINT_KERNEL PaintBlocks16Avx512
#include "paint_blocks.inc"
