// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Checks shared by the end-to-end tests. What the plug-in delivers is
// compared with everything the reference decoded except what only its drain
// at the end of the stream gave: the host has no end-of-stream call, so a
// picture held back for reordering and the audio decoders' last frames stay
// inside the decoder.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/e2e/decode_runs.h"

namespace e2e {

// Whether the reference decoded anything besides what only its drain gave:
// what the plug-in can deliver of the stream.
bool DeliversAnything(const Decoded& reference);
// qel-decode decoded nothing and said so: exit 1 and one line.
void ExpectNothingDecoded(const Decoded& plugin);

// Same pictures in the same order (their MD5s) with the same timestamps, all
// but the drained ones.
void ExpectSamePictures(const Decoded& plugin, const Decoded& reference);

// Same samples, all but the drained ones.
void ExpectSameSamples(const Decoded& plugin, const Decoded& reference);

struct SampleDifferences {
    std::size_t compared = 0;
    std::size_t differing = 0;
    int largest = 0;
};
// Over the samples both have.
SampleDifferences CompareSamples(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// Peak signal-to-noise ratio of b against a in dB (infinite when equal).
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace e2e
