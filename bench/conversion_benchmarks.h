// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Rgb24ToPlanar and Yuy2ToPlanar against libyuv, libswscale and memcpy of
// their source, at several picture sizes. Names: <conversion>/<WxH>/<who>.
// "ours-<tier>" and "libyuv-<tier>" are the two libraries limited to one
// instruction set (C, SSSE3, AVX2, AVX512: each tier the processor has), each
// of ours labelled with the path that ran; every tier of ours is compared
// with libyuv's of the same tier, and the fastest with libswscale and memcpy.
// Bytes are those of the source.
#pragma once

#include <vector>

#include "bench/declared_comparison.h"

// Returns the comparisons, in order.
std::vector<DeclaredComparison> RegisterConversionBenchmarks();
