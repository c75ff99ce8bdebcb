// Whole programs against each other: qel-decode with no output option
// ("plugin": start-up, loading and registration, demuxing, decoding through
// the plug-in, the summary) against qel-direct-decode ("direct": the same
// file read by libavformat and decoded by libavcodec's own loop), one
// benchmark per stream, Process/<stream>/side-by-side. The two run in turn;
// each figure is the fastest run's processor time (user and system) as the
// kernel accounts it to the child.
#pragma once

#include <string>
#include <vector>

// Returns the names registered, in order.
std::vector<std::string> RegisterProcessBenchmarks();
