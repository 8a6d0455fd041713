#define WAVEFRONT_LANES 4
#define WAVEFRONT_KERNEL SweepWavefrontSse2
#include "wavefront.inc"
