// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Four-character codes as the plug-in compares them: the characters in
// reading order in bytes 0 to 3 of a little-endian 32-bit value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr std::uint32_t MakeFourcc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

// The code of exactly four characters, or nothing.
std::optional<std::uint32_t> FourccFromText(std::string_view text);
// Printable text of a code; bytes outside printable ASCII become '?'.
std::string FourccToText(std::uint32_t fourcc);
