// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/y4m_writer.h"

#include <cstdio>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/picture_rows.h"

extern "C" {
#include <libavutil/rational.h>
}

// The constructor writes the stream header, each picture follows as a FRAME line and its I420
// rows, and Finish() commits the file after the last one.
Y4mWriter::Y4mWriter(const std::string& path, const VideoLayout& layout) : m_file(path) {
    // The header takes the rate as a ratio of whole numbers: 25.0 becomes 25:1, with neither term
    // above 1 << 30.
    const AVRational rate = av_d2q(layout.frameRate, 1 << 30);
    char header[128];
    std::snprintf(header, sizeof header, "YUV4MPEG2 W%d H%d F%d:%d Ip A0:0 C420jpeg\n", layout.width, layout.height,
                  rate.num, rate.den);
    m_file.Write(header);
}

void Y4mWriter::OnPicture(const Picture& picture) {
    m_file.Write("FRAME\n");
    ForEachI420Row(picture, [this](const std::uint8_t* row, int length) { m_file.Write(row, static_cast<std::size_t>(length)); });
    m_pictureWritten = true;
}

void Y4mWriter::Finish() {
    // This only warns: the file is committed either way.
    if (!m_pictureWritten) PrintText(stderr, "qel-decode: no picture was decoded; %s holds none\n", m_file.Path().c_str());
    m_file.Commit();
}
