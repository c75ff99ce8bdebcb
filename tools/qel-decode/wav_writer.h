// Decoded audio as a RIFF WAVE file of interleaved 16-bit PCM at the
// stream's rate and channel count. A stream that yields no audio gives a
// file without samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"
#include "tools/qel-decode/output_layout.h"

class WavWriter : public OutputSink {
public:
    WavWriter(const std::string& path, const AudioLayout& layout);
    void OnAudio(const AudioBlock& block) override;
    void Finish() override;

private:
    static constexpr std::size_t kHeaderSize = 44;
    // The header for what has been written so far.
    std::array<std::uint8_t, kHeaderSize> Header() const;

    OutputFile m_file;
    AudioLayout m_layout;
    std::uint32_t m_dataBytes = 0;
};
