// The 8-lane wavefront again, built for AVX-512VL: the same vectors, but 32
// registers instead of 16 and one-instruction lane shifts.
#define WAVEFRONT_LANES 8
#define WAVEFRONT_KERNEL SweepWavefrontAvx512
#include "wavefront.inc"
