// Decoded audio as a RIFF WAVE file of interleaved 16-bit PCM.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"

class WavWriter : public OutputSink {
public:
    explicit WavWriter(const std::string& path);
    void OnAudio(const AudioBlock& block) override;
    void Finish() override;

private:
    static constexpr std::size_t kHeaderSize = 44;
    // The header for what has been written so far.
    std::array<std::uint8_t, kHeaderSize> Header() const;

    OutputFile m_file;
    int m_channels = 0;
    int m_sampleRate = 0;
    std::uint32_t m_dataBytes = 0;
};
