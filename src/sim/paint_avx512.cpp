// The 8-wide blocks again, built for AVX-512VL (32 registers).
#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocksAvx512
#include "paint.inc"
