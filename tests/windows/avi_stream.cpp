// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/avi_stream.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/com/media_types.h"

namespace {

// Reads a whole AVI file into memory and extracts the format and packets of its first stream.
// ReadAviStream checks the RIFF header, then AviParser walks the chunks in file order and fills
// the caller's AviStream. The order matters: strh gives the kind and rate that strf handling
// relies on, and data chunks are ignored until a format has been accepted.
std::uint32_t Le32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

class AviParser {
public:
    explicit AviParser(AviStream& out) : m_out(out) {}

    // Walks the chunks in [data, end), descending into lists; the packets are
    // the chunks of stream 00 (00dc, 00wb).
    void Walk(const std::uint8_t* data, const std::uint8_t* end) {
        while (end - data >= 8) {
            const std::uint32_t id = Le32(data), size = Le32(data + 4);
            const std::uint8_t* body = data + 8;
            // Compared with the bytes left before any pointer is advanced, so a size running past
            // the end stops this level; packets already read are kept.
            if (size > static_cast<std::size_t>(end - body)) return;
            if (id == MakeFourCC("LIST") && size >= 4) {
                // The first 4 bytes of a list body are its type, not a chunk.
                Walk(body + 4, body + size);
            } else if (id == MakeFourCC("strh") && size >= 28 && m_streams++ == 0) {
                m_video = Le32(body) == MakeFourCC("vids");
                m_scale = Le32(body + 20);
                m_rate = Le32(body + 24);
            } else if (id == MakeFourCC("strf") && m_streams == 1 && !m_haveFormat) {
                m_haveFormat = m_video ? ReadVideoFormat(body, size) : ReadAudioFormat(body, size);
            } else if (m_haveFormat && (id & 0xFFFF) == (MakeFourCC("00dc") & 0xFFFF) && size > 0) {
                AddPacket(body, size);
            }
            // Chunks are padded to an even length: a body of 5 bytes moves data on by 8 + 5 + 1 =
            // 14.
            data = body + size + (size & 1);
        }
    }

    bool complete() const { return m_haveFormat; }

private:
    bool ReadVideoFormat(const std::uint8_t* body, std::uint32_t size) {
        // m_scale divides the rate below, so zero is refused here.
        if (size < sizeof(BITMAPINFOHEADER) || m_scale == 0) return false;
        BITMAPINFOHEADER header;
        std::memcpy(&header, body, sizeof(header));
        StreamInfo& stream = m_out.stream;
        stream.kind = kStreamKindVideo;
        stream.width = header.biWidth;
        stream.height = header.biHeight;
        stream.frameRate = static_cast<double>(m_rate) / m_scale;
        stream.compression = header.biCompression;
        stream.bitCount = header.biBitCount;
        m_out.codecPrivate.assign(body + sizeof(header), body + size);
        return true;
    }

    bool ReadAudioFormat(const std::uint8_t* body, std::uint32_t size) {
        if (size < sizeof(WAVEFORMATEX)) return false;
        WAVEFORMATEX wave;
        std::memcpy(&wave, body, sizeof(wave));
        // The byte rate is the divisor for audio times in AddPacket, and the cbSize extra bytes
        // must lie inside the chunk before they are copied.
        if (wave.nAvgBytesPerSec == 0 || sizeof(wave) + wave.cbSize > size) return false;
        StreamInfo& stream = m_out.stream;
        stream.kind = kStreamKindAudio;
        stream.sampleRate = static_cast<std::int32_t>(wave.nSamplesPerSec);
        stream.channels = wave.nChannels;
        stream.bitsPerSample = wave.wBitsPerSample;
        stream.blockAlign = wave.nBlockAlign;
        stream.avgBytesPerSec = static_cast<std::int32_t>(wave.nAvgBytesPerSec);
        m_out.codecPrivate.assign(body + sizeof(wave), body + sizeof(wave) + wave.cbSize);
        return true;
    }

    // With scale 1 and rate 25, the third picture has index 2 and gets 2 * 10000000 / 25 = 800000,
    // or 80 ms. Audio at 16000 bytes per second gets 5000000 after 8000 bytes. Times come from
    // running totals, so rounding does not build up.
    void AddPacket(const std::uint8_t* body, std::uint32_t size) {
        // Video: one frame per chunk. Audio: constant bit rate, timed by bytes.
        const std::int64_t timestamp =
            m_video ? static_cast<std::int64_t>(m_out.packets.size()) * 10000000 * m_scale / m_rate
                    : m_audioBytes * 10000000 / m_out.stream.avgBytesPerSec;
        // Added after the timestamp is worked out, so a packet is timed by the bytes before it and
        // the first starts at 0.
        m_audioBytes += size;
        m_out.packets.push_back({{body, body + size}, timestamp});
    }

    AviStream& m_out;
    int m_streams = 0;
    bool m_video = false;
    bool m_haveFormat = false;
    std::uint32_t m_scale = 0, m_rate = 0;
    std::int64_t m_audioBytes = 0;
};

}  // namespace

std::optional<AviStream> ReadAviStream(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that could not be opened gives no bytes and is refused by the size test, which also
    // covers the reads at 0 and 8.
    if (bytes.size() < 12 || Le32(bytes.data()) != MakeFourCC("RIFF") || Le32(bytes.data() + 8) != MakeFourCC("AVI "))
        return std::nullopt;
    AviStream stream{};
    AviParser parser(stream);
    parser.Walk(bytes.data() + 12, bytes.data() + bytes.size());
    if (!parser.complete() || stream.packets.empty()) return std::nullopt;
    return stream;
}
