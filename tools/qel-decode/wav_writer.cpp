// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/wav_writer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "tools/qel-decode/console_text.h"

namespace {

// Writes PCM samples behind a header whose two size fields are known only at the end. The
// constructor writes a header for no audio, OnAudio appends samples and counts them in
// m_dataBytes, and Finish writes the header again over the first before committing the file. This
// works because the header's length depends only on the channel count, which stays fixed.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kPlainFormatSize = 16;
constexpr std::uint32_t kExtensibleFormatSize = 40;
constexpr std::uint16_t kExtensionSize = 22;
// KSDATAFORMAT_SUBTYPE_PCM as stored: {00000001-0000-0010-8000-00AA00389B71}.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint32_t kBitsPerSample = 16;

// Stores the low byte first whatever the host's byte order, and drops all above the low 16 bits.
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
    // Subtracts from the limit instead of adding up the sizes, as a 32-bit sum could wrap round
    // and pass the test.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - Header().size() - m_dataBytes)
        throw std::runtime_error(m_file.Path() + ": more audio than a WAV file can hold");
    // The samples are little-endian already, as WAV stores them.
    m_file.Write(block.samples, bytes);
    m_dataBytes += bytes;
}

void WavWriter::Finish() {
    if (m_dataBytes == 0) PrintText(stderr, "qel-decode: no audio was decoded; %s holds none\n", m_file.Path().c_str());
    const auto header = Header();
    m_file.WriteAt(0, header.data(), header.size());
    m_file.Commit();
}

std::vector<std::uint8_t> WavWriter::Header() const {
    const bool extensible = m_layout.channels > 2;
    const std::uint32_t formatSize = extensible ? kExtensibleFormatSize : kPlainFormatSize;
    // 20 bytes hold the RIFF head and the start of the format chunk, 8 the head of the data chunk:
    // 20 + 16 + 8 = 44, or 20 + 40 + 8 = 68 when extensible.
    std::vector<std::uint8_t> header(20 + formatSize + 8);
    const auto channels = static_cast<std::uint32_t>(m_layout.channels);
    // Bytes for one sample of every channel: stereo gives 4, so at 44100 Hz the byte rate below is
    // 176400.
    const std::uint32_t blockAlign = kBitsPerSample / 8 * channels;
    std::copy_n("RIFF", 4, header.begin());
    // The RIFF size leaves out its own 8-byte head: 36 plus the audio bytes for the plain header.
    Put32(&header[4], static_cast<std::uint32_t>(header.size() - 8) + m_dataBytes);
    std::copy_n("WAVEfmt ", 8, header.begin() + 8);
    Put32(&header[16], formatSize);
    std::uint8_t* format = &header[20];
    Put16(format, extensible ? kFormatExtensible : kFormatPcm);
    Put16(format + 2, channels);
    Put32(format + 4, static_cast<std::uint32_t>(m_layout.sampleRate));
    Put32(format + 8, static_cast<std::uint32_t>(m_layout.sampleRate) * blockAlign);
    Put16(format + 12, blockAlign);
    Put16(format + 14, kBitsPerSample);
    if (extensible) {
        Put16(format + 16, kExtensionSize);
        Put16(format + 18, kBitsPerSample);  // every bit is valid
        Put32(format + 20, m_layout.channelMask);
        std::copy_n(kPcmSubFormat, sizeof(kPcmSubFormat), format + 24);
    }
    std::uint8_t* data = format + formatSize;
    std::copy_n("data", 4, data);
    Put32(data + 4, m_dataBytes);
    return header;
}
