// Builds the wavefront sweep from the shared body in 8 lanes.
#define WAVEFRONT_LANES 8
#define WAVEFRONT_KERNEL SweepWavefrontAvx2
#include "wavefront.inc"
