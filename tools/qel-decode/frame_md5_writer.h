// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --framemd5: one line per picture and per audio block in the style of
// ffmpeg's framemd5 muxer, with times in the plug-in's 100-ns units:
//   stream#, dts, pts, duration, size, md5
// dts and pts both carry the output's timestamp; a picture's duration is
// one frame period of the stream's rate.
#pragma once

#include <cstdint>
#include <string>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/md5.h"
#include "tools/qel-decode/output_file.h"
#include "tools/qel-decode/output_layout.h"

class FrameMd5Writer : public OutputSink {
public:
    FrameMd5Writer(const std::string& path, const OutputLayout& layout);
    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    void Finish() override;

private:
    void WriteLine(int stream, std::int64_t timestamp, std::int64_t duration, int size);

    OutputFile m_file;
    OutputLayout m_layout;
    std::int64_t m_frameDuration;
    Md5 m_md5;
};
