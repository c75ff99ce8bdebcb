// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the 6808 bytes of the descriptor array hold, written out independently
// of the catalogue table. Shared by the tests of the Linux library and of the
// Windows DLL, which must answer with the same bytes (entry points aside).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

struct ExpectedDescriptorRow {
    const char* code;
    std::int32_t kind;
};

inline constexpr std::array<ExpectedDescriptorRow, 22> kExpectedDescriptorRows = {{
    {"mpg4", 2}, {"mp42", 2}, {"mp43", 2}, {"mp4s", 2}, {"m4s2", 2}, {"wmv1", 2}, {"wmv2", 2}, {"wmv3", 2},
    {"wma1", 3}, {"wma2", 3}, {"wma7", 3}, {"wma8", 3}, {"wma9", 3}, {"MSS1", 2}, {"MSS2", 2}, {"WMAL", 3},
    {"WSP1", 3}, {"WSP2", 3}, {"WMVP", 2}, {"WVP2", 2}, {"WVC1", 2}, {"WMVA", 2},
}};

inline constexpr std::size_t kDescriptorArrayBytes = 6808;
inline constexpr std::size_t kDescriptorBytes = 296;

inline std::uint32_t ReadLe32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Names, codes, kinds and levels byte for byte; seven non-null entry points
// shared by every record, the two idle ones the same function; an all-zero
// end record.
inline void ExpectDescriptorArrayBytes(const std::uint8_t* bytes) {
    for (std::size_t row = 0; row < kExpectedDescriptorRows.size(); ++row) {
        SCOPED_TRACE("record " + std::to_string(row));
        const std::uint8_t* record = bytes + row * kDescriptorBytes;
        const ExpectedDescriptorRow& expected = kExpectedDescriptorRows[row];
        const std::string name =
            std::string(expected.code) + (expected.kind == 2 ? " Video Decoder" : " Audio Decoder");
        ASSERT_EQ(name.size(), 18u);
        for (std::size_t unit = 0; unit < 128; ++unit) {
            const std::uint8_t expectedLow = unit < name.size() ? static_cast<std::uint8_t>(name[unit]) : 0;
            ASSERT_EQ(record[2 * unit], expectedLow) << "name unit " << unit;
            ASSERT_EQ(record[2 * unit + 1], 0) << "name unit " << unit;
        }
        EXPECT_EQ(std::memcmp(record + 0x100, expected.code, 4), 0);
        EXPECT_EQ(ReadLe32(record + 0x104), static_cast<std::uint32_t>(expected.kind));
        EXPECT_EQ(ReadLe32(record + 0x108), 3u);
        for (int slot = 0; slot < 7; ++slot) EXPECT_NE(ReadLe32(record + 0x10C + 4 * slot), 0u) << "slot " << slot;
        EXPECT_EQ(ReadLe32(record + 0x10C), ReadLe32(record + 0x110)) << "both idle entries are one function";
        EXPECT_EQ(std::memcmp(record + 0x10C, bytes + 0x10C, 28), 0) << "every record shares the same entry points";
    }
    const std::uint8_t* end = bytes + kExpectedDescriptorRows.size() * kDescriptorBytes;
    for (std::size_t i = 0; i < kDescriptorBytes; ++i) ASSERT_EQ(end[i], 0) << "end record byte " << i;
}
