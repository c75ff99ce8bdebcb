// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoded pictures as a YUV4MPEG2 stream (4:2:0, progressive, constant rate)
// of the stream's size. A stream that yields no picture gives a file with
// the header alone.
#pragma once

#include <string>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"
#include "tools/qel-decode/output_layout.h"

class Y4mWriter : public OutputSink {
public:
    Y4mWriter(const std::string& path, const VideoLayout& layout);
    void OnPicture(const Picture& picture) override;
    void Finish() override;

private:
    OutputFile m_file;
    bool m_pictureWritten = false;
};
