// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole programs against each other: qel-decode with no output option
// ("plugin": start-up, loading and registration, demuxing, decoding through
// the plug-in, the summary) against qel-direct-decode ("direct": the same
// file read by libavformat and decoded by libavcodec's own loop), one
// benchmark per stream, Process/<stream>/side-by-side. The two run in turn;
// each figure is the fastest run's processor time (user and system) as the
// kernel accounts it to the child. Process/wmv2-1280x720-windows/side-by-side
// puts the Windows build ("windows": qel-decode.exe under Wine, from
// QEL_BENCH_WINDOWS_DECODE, with QEL_BENCH_WINDOWS_PLUGIN) against this one
// ("linux": qel-decode), so that a slow Windows build (one without FFmpeg's
// assembly, say) shows; without those variables it is not measured.
#pragma once

#include <vector>

#include "bench/declared_comparison.h"

// Returns the comparisons, in order.
std::vector<DeclaredComparison> RegisterProcessBenchmarks();
