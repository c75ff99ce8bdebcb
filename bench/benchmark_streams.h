// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams the decoding benchmarks decode, read into memory once and kept
// for every repetition, with the plug-in's descriptor for each. Where the
// files are found:
//   QEL_BENCH_MEDIA  folder of the streams bench/run generates
//   QEL_SHARED_DIR   the shared folder with media/ (default ../shared)
#pragma once

#include <span>
#include <string>

#include "bench/demuxed_stream.h"
#include "qelwmsdk/host_records.h"

extern "C" {
#include <libavutil/avutil.h>
}

struct StreamCase {
    const char* name;
    const char* folderVariable;  // environment variable naming the folder
    const char* defaultFolder;
    const char* file;
    AVMediaType type;
};

std::span<const StreamCase> BenchmarkStreams();

std::string PathOf(const StreamCase& stream);
const DemuxedStream& Demuxed(const StreamCase& stream);
// Throws when the plug-in has no decoder for the stream.
const DecoderInfo& DescriptorFor(const DemuxedStream& stream);

// Processor time of this thread: passes measured side by side should not be
// charged for the time the thread was not running.
double ThreadSeconds();
