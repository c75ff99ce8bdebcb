// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Hostile copies of media files, made by editing their bytes: the damage a
// file from the internet may carry, in the places the host reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace e2e {

using Bytes = std::vector<std::uint8_t>;

// The first `size` bytes (all when shorter).
Bytes Truncated(Bytes bytes, std::size_t size);
// Where an ASF file's data object starts: its header lies before.
std::size_t AsfDataStart(const Bytes& asf);
// `count` single-bit flips at pseudo-random places in [first, last).
Bytes WithFlippedBits(Bytes bytes, unsigned seed, int count, std::size_t first, std::size_t last);
// An ASF file whose header declares another picture size: every width and
// height pair `from` in the header becomes `to`.
Bytes WithDeclaredPictureSize(Bytes asf, std::int32_t fromWidth, std::int32_t fromHeight, std::int32_t toWidth,
                              std::int32_t toHeight);
// An ASF file whose WMA stream declares another rate and channel count.
Bytes WithDeclaredAudioFormat(Bytes asf, std::uint16_t formatTag, std::uint16_t fromChannels, std::uint32_t fromRate,
                              std::uint16_t toChannels, std::uint32_t toRate);
// The first `count` start codes 00 00 01 `code` zeroed, wherever they are
// (a container's codec-private block, packets): VC-1's sequence header is
// 0x0F, MPEG-4 part 2's video object layer 0x20.
Bytes WithStartCodesZeroed(Bytes bytes, std::uint8_t code, std::size_t count);
// An AVI file with an empty video chunk after its third chunk, and without
// its index, so that the demuxer meets the empty chunk in its stream.
Bytes WithEmptyVideoChunk(Bytes avi);

}  // namespace e2e
