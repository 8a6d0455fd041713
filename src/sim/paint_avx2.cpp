#define PAINT_LANES 8
#define PAINT_KERNEL PaintBlocksAvx2
#include "paint.inc"
