// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoding whole streams through the plug-in (its descriptor table, driven by
// the host program's loop) against libavcodec's own loop on the same build:
// one benchmark per stream, Decode/<stream>/side-by-side, that measures three
// contenders in turn: "plugin"; "direct", libavcodec's send/receive loop; and
// "direct+output", the same loop also making the output the plug-in hands
// over (YV12 planes, 16-bit PCM). Streams (bench/benchmark_streams.h) are
// read into memory first; every pass starts from the first packet after a
// flush.
// The plug-in's heap allocations per Feed/Fetch in steady state are counted
// too, apart for its own code and for the decoder object behind it.
#pragma once

#include <vector>

#include "bench/declared_comparison.h"

// Returns the comparisons, in order: against "direct" (the target for video)
// and "direct+output" (the target for audio).
std::vector<DeclaredComparison> RegisterDecodeBenchmarks();
