// Decoded pictures as a YUV4MPEG2 stream (4:2:0, progressive, constant rate).
#pragma once

#include <string>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"

class Y4mWriter : public OutputSink {
public:
    Y4mWriter(const std::string& path, double frameRate);
    void OnPicture(const Picture& picture) override;
    void Finish() override;

private:
    OutputFile m_file;
    double m_frameRate;
    bool m_headerWritten = false;
};
