// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/fourcc.h"

// Converts four-character codes to and from text, lowest byte first both ways, so printable codes
// survive the round trip.
std::optional<std::uint32_t> FourccFromText(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    return MakeFourcc(text[0], text[1], text[2], text[3]);
}

std::string FourccToText(std::uint32_t fourcc) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((fourcc >> (8 * i)) & 0xFF);
        // Where char is signed, bytes from 0x80 up are negative and fail the first test.
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}
