// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --snapshot: a PNG contact sheet of evenly spaced pictures. The number of
// pictures is not known in advance, so every stride-th picture is kept as a
// thumbnail and the stride doubles (dropping every other thumbnail) whenever
// a few times the wanted count has piled up; the sheet takes evenly spaced
// ones of those kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/output_file.h"

struct SwsContext;

class ContactSheet : public OutputSink {
public:
    ContactSheet(const std::string& path, int tileCount);
    ~ContactSheet() override;
    void OnPicture(const Picture& picture) override;
    void Finish() override;

private:
    void Keep(const Picture& picture);

    OutputFile m_file;
    int m_tileCount;
    std::int64_t m_pictures = 0;
    std::int64_t m_stride = 1;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    SwsContext* m_scaler = nullptr;
    std::vector<std::vector<std::uint8_t>> m_kept;  // RGB24 tiles, rows packed
};
