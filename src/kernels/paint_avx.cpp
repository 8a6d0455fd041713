// The 4-lane kernels again, built for AVX: on processors that split 256-bit
// vectors in two, the byte paint in 128 bits beats the one in 256.
#define PAINT_LANES 4
#define PAINT_KERNEL PaintBlocks4Avx
#include "paint_blocks.inc"

#define BYTES_KERNEL PaintBytes4Avx
#include "paint_bytes.inc"
