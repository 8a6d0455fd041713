// Builds the block and byte paints for AVX2, eight lanes each.
#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocks8Avx2
#include "paint_blocks.inc"

#define BYTES_KERNEL PaintBytes8Avx2
#include "paint_bytes.inc"
