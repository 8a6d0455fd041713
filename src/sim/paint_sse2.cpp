// Builds the block painting kernel from the shared body in 4 lanes.
#define PAINT_LANES 4
#define PAINT_KERNEL PaintBlocksSse2
#include "paint.inc"
