#include "tools/qel-decode/y4m_writer.h"

#include <cstdio>
#include <stdexcept>

#include "tools/qel-decode/picture_rows.h"

extern "C" {
#include <libavutil/rational.h>
}

Y4mWriter::Y4mWriter(const std::string& path, double frameRate) : m_file(path), m_frameRate(frameRate) {}

void Y4mWriter::OnPicture(const Picture& picture) {
    if (!m_headerWritten) {
        const AVRational rate = av_d2q(m_frameRate, 1 << 30);
        char header[128];
        std::snprintf(header, sizeof header, "YUV4MPEG2 W%d H%d F%d:%d Ip A0:0 C420jpeg\n", picture.width,
                      picture.height, rate.num, rate.den);
        m_file.Write(header);
        m_headerWritten = true;
    }
    m_file.Write("FRAME\n");
    ForEachI420Row(picture, [this](const std::uint8_t* row, int length) { m_file.Write(row, static_cast<std::size_t>(length)); });
}

void Y4mWriter::Finish() {
    if (!m_headerWritten) throw std::runtime_error("no picture was decoded; " + m_file.Path() + " not written");
    m_file.Commit();
}
