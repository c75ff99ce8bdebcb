// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams the reliability tests decode: every codec the ffmpeg
// command-line tool encodes for the plug-in, at an even and an odd size (or a
// mono and a stereo rate), generated at test time into a fixture folder.
#pragma once

#include <string>
#include <vector>

#include "tests/support/described_stream.h"
#include "tests/support/ffmpeg_fixture.h"

struct GeneratedStream {
    std::string name;  // codec and size, for messages
    DescribedStream stream;
};

// 16 streams of 8 codecs (12 pictures or half a second each); empty when
// ffmpeg fails.
std::vector<GeneratedStream> GenerateStreams(const fixtures::FixtureFolder& folder);
