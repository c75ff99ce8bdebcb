// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/plugin/codec_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/media_types.h"

namespace {

// Checks the codec catalogue by row index: the lookup by four-character code, the media subtypes
// and the stored byte layout. Each Lookup pairs a code with the row FindCodec must return. The row
// numbers are written out here, so inserting or reordering catalogue rows means updating them.
struct Lookup {
    std::uint32_t code;
    int row;  // -1: not catalogued
};

class CodecLookupTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(CodecLookupTest, FindsTheFirstRowWithExactlyTheseBytes) {
    const Lookup& lookup = GetParam();
    const CodecEntry* entry = FindCodec(lookup.code);
    if (lookup.row < 0) {
        EXPECT_EQ(entry, nullptr);
    } else {
        // Compares addresses, so a copy of the row with equal contents would not pass.
        EXPECT_EQ(entry, &kCodecCatalogue[lookup.row]);
    }
}

// The lookup is case-sensitive: wmv3 finds row 7, WMV3 finds nothing.
INSTANTIATE_TEST_SUITE_P(Codes, CodecLookupTest,
                         ::testing::Values(Lookup{MakeFourCC("mpg4"), 0}, Lookup{MakeFourCC("wmv3"), 7}, Lookup{MakeFourCC("wma1"), 8},
                                           Lookup{MakeFourCC("wma9"), 12}, Lookup{MakeFourCC("WMVP"), 18}, Lookup{MakeFourCC("WMVA"), 21},
                                           Lookup{MakeFourCC("WMV3"), -1}, Lookup{MakeFourCC("wvc1"), -1}, Lookup{MakeFourCC("MP43"), -1},
                                           Lookup{MakeFourCC("\0\0\0\0"), -1}));

TEST(CodecCatalogueTest, SubtypesFollowTheBaseGuidRule) {
    const GUID wmv3 = kCodecCatalogue[7].subtype;
    EXPECT_EQ(wmv3, MakeBaseSubtype(MakeFourCC("WMV3")));
    // Read from the lowest byte up, 57 4D 56 33 is W, M, V, 3.
    EXPECT_EQ(wmv3.Data1, 0x33564D57u) << "upper-case code even for a lower-case row";
    EXPECT_EQ(kCodecCatalogue[8].subtype, kCodecCatalogue[9].subtype) << "wma1 and wma2 share tag 0x0161";
    EXPECT_EQ(kCodecCatalogue[12].subtype.Data1, 0x0162u);
    EXPECT_EQ(kCodecCatalogue[17].subtype.Data1, 0x000Bu);
    // The rows' subtypes share everything after Data1, so Data1 alone tells them apart.
    const std::uint8_t tail[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    for (const CodecEntry& entry : kCodecCatalogue) {
        EXPECT_EQ(entry.subtype.Data2, 0x0000);
        EXPECT_EQ(entry.subtype.Data3, 0x0010);
        EXPECT_EQ(std::memcmp(entry.subtype.Data4, tail, 8), 0);
    }
}

TEST(CodecCatalogueTest, ClassIdsAreStoredInThePlatformLayout) {
    // {82D353DF-90BD-4382-8BC2-3F6192B76E34} as 16 little-endian bytes.
    const std::uint8_t wmv[16] = {0xDF, 0x53, 0xD3, 0x82, 0xBD, 0x90, 0x82, 0x43,
                                  0x8B, 0xC2, 0x3F, 0x61, 0x92, 0xB7, 0x6E, 0x34};
    // The first three GUID fields are stored little-endian, so 82D353DF becomes DF 53 D3 82; the
    // last eight bytes keep their written order.
    EXPECT_EQ(std::memcmp(&kCodecCatalogue[7].classId, wmv, 16), 0);
    const std::uint8_t row0[4] = {'m', 'p', 'g', '4'};
    EXPECT_EQ(std::memcmp(&kCodecCatalogue[0].fourcc, row0, 4), 0);
}

}  // namespace
