#pragma once
// The one switch for the SSE2 paths of the drawing code. A build with -DTOYSHOP_NO_SIMD (or for a
// processor without SSE2, such as an ARM device's) takes the portable paths, which give the same bits.
#if defined(__SSE2__) && !defined(TOYSHOP_NO_SIMD)
#define TOYSHOP_SSE2 1
#include <emmintrin.h>
#else
#define TOYSHOP_SSE2 0
#endif
