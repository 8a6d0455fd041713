// The block paint in 4-lane vectors, 128 bits, for any processor.
#define PAINT_LANES 4
#define PAINT_KERNEL PaintBlocks4
#include "paint_blocks.inc"
