// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Scaling/<stream>-x<N>: N decoders through the plug-in, each on its own
// thread with its own copy of the stream, against one of them decoding alone
// in turn with them, in wall-clock ("wall") and processor time ("cpu"). The
// ratio of the pass times is N x one decoder's rate over the aggregate rate;
// its target holds up to one decoder per processor.
#pragma once

#include <vector>

#include "bench/declared_comparison.h"

// Returns the comparisons, in order.
std::vector<DeclaredComparison> RegisterScalingBenchmarks();
