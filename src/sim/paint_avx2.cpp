// Builds two painting kernels, blocks in 8 lanes and bytes, from shared bodies.
#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocksAvx2
#include "paint.inc"

#define BYTES_KERNEL PaintBytesAvx2
#include "paint_bytes.inc"
