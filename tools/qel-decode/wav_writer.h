// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoded audio as a RIFF WAVE file of interleaved 16-bit PCM at the
// stream's rate and channel count. A stream that yields no audio gives a
// file without samples. Up to two channels the header is the canonical 44
// bytes of plain PCM; above two it is WAVE_FORMAT_EXTENSIBLE (68 bytes) with
// the layout's channel mask, as the format asks, so that a player need not
// guess the speakers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"
#include "tools/qel-decode/output_layout.h"

class WavWriter : public OutputSink {
public:
    WavWriter(const std::string& path, const AudioLayout& layout);
    void OnAudio(const AudioBlock& block) override;
    void Finish() override;

private:
    // The header for what has been written so far.
    std::vector<std::uint8_t> Header() const;

    OutputFile m_file;
    AudioLayout m_layout;
    std::uint32_t m_dataBytes = 0;
};
