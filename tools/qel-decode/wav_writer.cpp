/*
 * Streams samples to the file behind a header that is written twice. The constructor writes one
 * with a data size of zero to reserve the space, OnAudio appends samples and counts their bytes,
 * and Finish overwrites the header with the final sizes before committing, so it has to come last.
 */
#include "tools/qel-decode/wav_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::uint16_t kFormatPcm = 1;

// Stores the low 16 bits, low byte first whatever the host's order: 0x1234 becomes 34 12.
void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, const AudioLayout& layout) : m_file(path), m_layout(layout) {
    const auto header = Header();
    m_file.Write(header.data(), header.size());
}

void WavWriter::OnAudio(const AudioBlock& block) {
    const auto bytes = static_cast<std::uint32_t>(ByteSize(block));
    // Subtracting from the limit avoids a sum that could wrap. It also keeps the RIFF size below,
    // 36 + m_dataBytes, within 32 bits.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - kHeaderSize - m_dataBytes)
        throw std::runtime_error(m_file.Path() + ": more audio than a WAV file can hold");
    // The samples are little-endian already, as WAV stores them.
    m_file.Write(block.samples, bytes);
    m_dataBytes += bytes;
}

void WavWriter::Finish() {
    if (m_dataBytes == 0) std::fprintf(stderr, "qel-decode: no audio was decoded; %s holds none\n", m_file.Path().c_str());
    const auto header = Header();
    m_file.WriteAt(0, header.data(), header.size());
    m_file.Commit();
}

std::array<std::uint8_t, WavWriter::kHeaderSize> WavWriter::Header() const {
    std::array<std::uint8_t, kHeaderSize> header{};
    const std::uint32_t blockAlign = 2 * static_cast<std::uint32_t>(m_layout.channels);
    std::copy_n("RIFF", 4, header.begin());
    Put32(&header[4], static_cast<std::uint32_t>(kHeaderSize - 8) + m_dataBytes);
    std::copy_n("WAVEfmt ", 8, header.begin() + 8);
    Put32(&header[16], 16);
    Put16(&header[20], kFormatPcm);
    Put16(&header[22], static_cast<std::uint32_t>(m_layout.channels));
    Put32(&header[24], static_cast<std::uint32_t>(m_layout.sampleRate));
    // Bytes per second: 48000 Hz stereo has blocks of 4 bytes, giving 192000.
    Put32(&header[28], static_cast<std::uint32_t>(m_layout.sampleRate) * blockAlign);
    Put16(&header[32], blockAlign);
    Put16(&header[34], 16);
    std::copy_n("data", 4, header.begin() + 36);
    Put32(&header[40], m_dataBytes);
    return header;
}
