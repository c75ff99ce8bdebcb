// Decoding whole streams through the plug-in (its descriptor table, driven by
// the host program's loop) against libavcodec's own loop on the same build:
// one benchmark per stream, Decode/<stream>/side-by-side, that measures three
// contenders in turn: "plugin"; "direct", libavcodec's send/receive loop; and
// "direct+output", the same loop also making the output the plug-in hands
// over (YV12 planes, 16-bit PCM). Streams are read into memory first; every
// pass starts from the first packet after a flush. Where the files are found:
//   QEL_BENCH_MEDIA  folder of the streams bench/run generates
//   QEL_SHARED_DIR   the shared folder with media/ (default ../shared)
// The plug-in's heap allocations per Feed/Fetch in steady state are counted
// too, apart for its own code and for the decoder object behind it.
#pragma once

#include <string>
#include <vector>

// Returns the names registered, in order.
std::vector<std::string> RegisterDecodeBenchmarks();
