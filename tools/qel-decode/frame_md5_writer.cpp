// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/frame_md5_writer.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "platform/com/time_units.h"
#include "tools/qel-decode/picture_rows.h"

namespace {

// Writes a text file of stream descriptions followed by one checksum line per output. The
// constructor writes the header; OnPicture and OnAudio then feed their bytes to the shared digest,
// and WriteLine closes it, which readies it for the next output. Finish commits the file and has
// to come last. Format builds each piece in a fixed buffer and cuts off text beyond 255
// characters.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

// A picture's duration is rounded to the nearest unit: 24 pictures per second give 416,667.
// Without video it is 0 and goes unused.
FrameMd5Writer::FrameMd5Writer(const std::string& path, const OutputLayout& layout)
    : m_file(path),
      m_layout(layout),
      m_frameDuration(layout.video ? std::llround(static_cast<double>(kTimeUnitsPerSecond) / layout.video->frameRate) : 0) {
    std::string header = "#format: frame checksums\n#version: 2\n#hash: MD5\n";
    if (m_layout.video) {
        const int index = m_layout.VideoIndex();
        // The time base matches the 100-ns units of the timestamps, so they are printed
        // unconverted.
        header += Format("#tb %d: 1/10000000\n#media_type %d: video\n#codec_id %d: rawvideo\n", index, index, index);
        header += Format("#dimensions %d: %dx%d\n", index, m_layout.video->width, m_layout.video->height);
    }
    if (m_layout.audio) {
        const int index = m_layout.AudioIndex();
        header += Format("#tb %d: 1/10000000\n#media_type %d: audio\n#codec_id %d: pcm_s16le\n", index, index, index);
        header += Format("#sample_rate %d: %d\n#channels %d: %d\n", index, m_layout.audio->sampleRate, index,
                         m_layout.audio->channels);
    }
    header += "#stream#, dts,        pts, duration,     size, hash\n";
    m_file.Write(header);
}

void FrameMd5Writer::OnPicture(const Picture& picture) {
    ForEachI420Row(picture, [this](const std::uint8_t* row, int length) { m_md5.Update(row, static_cast<std::size_t>(length)); });
    // The size is computed from the dimensions, with odd ones rounded up for chroma: 3x3 gives 9 +
    // 2 * 2 * 2 = 17 bytes.
    WriteLine(m_layout.VideoIndex(), picture.timestamp, m_frameDuration, I420Size(picture));
}

void FrameMd5Writer::OnAudio(const AudioBlock& block) {
    m_md5.Update(block.samples, static_cast<std::size_t>(ByteSize(block)));
    WriteLine(m_layout.AudioIndex(), block.timestamp, block.duration, ByteSize(block));
}

void FrameMd5Writer::Finish() { m_file.Commit(); }

// Call this only after all of an output's bytes are in the digest. An absent timestamp is printed
// as -1.
void FrameMd5Writer::WriteLine(int stream, std::int64_t timestamp, std::int64_t duration, int size) {
    m_file.Write(Format("%d, %10" PRId64 ", %10" PRId64 ", %8" PRId64 ", %8d, %s\n", stream, timestamp, timestamp,
                        duration, size, m_md5.FinishHex().c_str()));
}
