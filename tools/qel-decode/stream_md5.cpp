// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/stream_md5.h"

#include <cstdio>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/picture_rows.h"

// Feeds pictures, row by row, and audio blocks into two separate running digests, so the way
// samples are split into blocks does not matter. Finish prints a line for each stream in the
// layout, even one that delivered nothing.
void StreamMd5::OnPicture(const Picture& picture) {
    ForEachI420Row(picture, [this](const std::uint8_t* row, int length) { m_video.Update(row, static_cast<std::size_t>(length)); });
}

void StreamMd5::OnAudio(const AudioBlock& block) {
    m_audio.Update(block.samples, static_cast<std::size_t>(ByteSize(block)));
}

void StreamMd5::Finish() {
    if (m_layout.video) PrintText(stdout, "%s  video\n", m_video.FinishHex().c_str());
    if (m_layout.audio) PrintText(stdout, "%s  audio\n", m_audio.FinishHex().c_str());
    std::fflush(stdout);
}
