// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --md5: one digest per decoded stream, of all its pictures as I420 (the
// bytes `ffmpeg -f rawvideo -pix_fmt yuv420p` writes) or all its samples as
// s16le. Printed on standard output as "<hex>  video" and "<hex>  audio".
#pragma once

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/md5.h"
#include "tools/qel-decode/output_layout.h"

class StreamMd5 : public OutputSink {
public:
    explicit StreamMd5(const OutputLayout& layout) : m_layout(layout) {}
    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    void Finish() override;

private:
    OutputLayout m_layout;
    Md5 m_video;
    Md5 m_audio;
};
