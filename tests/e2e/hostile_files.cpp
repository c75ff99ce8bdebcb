// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/hostile_files.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace e2e {
namespace {

// The ASF data object's GUID, 75B22636-668E-11CF-A6D9-00AA0062CE6C, as stored.
constexpr std::uint8_t kAsfDataObject[] = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                           0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// memcpy allows any alignment. Values go in host byte order, which matches the little-endian
// fields of ASF and AVI on a little-endian machine. The caller keeps `at` + sizeof(T) within the
// vector.
template <typename T>
void Put(Bytes& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <typename T>
T Get(const Bytes& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Every place in [0, end) where `pattern` starts.
std::vector<std::size_t> Find(const Bytes& bytes, const Bytes& pattern, std::size_t end) {
    std::vector<std::size_t> found;
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(end);
    // Searching again from at + 1 also finds overlapping matches. A match must lie wholly before
    // `end`.
    for (auto at = std::search(bytes.begin(), last, pattern.begin(), pattern.end()); at != last;
         at = std::search(at + 1, last, pattern.begin(), pattern.end()))
        found.push_back(static_cast<std::size_t>(at - bytes.begin()));
    return found;
}

// Appends the values in argument order, without padding, each as wide as its type: 0x0161, 1 (both
// 16 bits) and 22050 (32 bits) give 61 01 01 00 22 56 00 00.
template <typename... T>
Bytes Packed(T... values) {
    Bytes bytes;
    (bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&values),
                  reinterpret_cast<const std::uint8_t*>(&values) + sizeof(T)),
     ...);
    return bytes;
}

// Length of a RIFF chunk with its 8 bytes of id and size, but without the pad byte that follows an
// odd payload.
std::size_t Chunk(const Bytes& riff, std::size_t at) { return 8 + Get<std::uint32_t>(riff, at + 4); }

}  // namespace

Bytes Truncated(Bytes bytes, std::size_t size) {
    // Without the min, resize would lengthen a short file with zeros.
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

std::size_t AsfDataStart(const Bytes& asf) {
    const auto found = Find(asf, Bytes(std::begin(kAsfDataObject), std::end(kAsfDataObject)), asf.size());
    if (found.empty()) throw std::runtime_error("no ASF data object");
    return found.front();
}

Bytes WithFlippedBits(Bytes bytes, unsigned seed, int count, std::size_t first, std::size_t last) {
    std::minstd_rand random(seed);
    // Needs first < last. The standard fixes minstd_rand's sequence, so a seed gives the same
    // damage everywhere. Two draws may hit the same bit and undo each other.
    for (int i = 0; i < count; ++i) bytes[first + random() % (last - first)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    return bytes;
}

Bytes WithDeclaredPictureSize(Bytes asf, std::int32_t fromWidth, std::int32_t fromHeight, std::int32_t toWidth,
                              std::int32_t toHeight) {
    // The search stops at the data object, so packet bytes that happen to look like the size stay
    // untouched.
    const auto found = Find(asf, Packed(fromWidth, fromHeight), AsfDataStart(asf));
    if (found.empty()) throw std::runtime_error("the header declares no such picture size");
    const Bytes size = Packed(toWidth, toHeight);
    for (std::size_t at : found) std::copy(size.begin(), size.end(), asf.begin() + static_cast<std::ptrdiff_t>(at));
    return asf;
}

Bytes WithDeclaredAudioFormat(Bytes asf, std::uint16_t formatTag, std::uint16_t fromChannels, std::uint32_t fromRate,
                              std::uint16_t toChannels, std::uint32_t toRate) {
    const auto found = Find(asf, Packed(formatTag, fromChannels, fromRate), AsfDataStart(asf));
    // A second match would leave it unclear which one is the stream's format, so it throws as
    // well.
    if (found.size() != 1) throw std::runtime_error("the header declares no such audio format");
    // The tag takes bytes 0 and 1, the channels 2 and 3, the rate 4 to 7. The format's other
    // fields keep their old values.
    Put(asf, found.front() + 2, toChannels);
    Put(asf, found.front() + 4, toRate);
    return asf;
}

Bytes WithStartCodesZeroed(Bytes bytes, std::uint8_t code, std::size_t count) {
    const std::vector<std::size_t> found = Find(bytes, {0, 0, 1, code}, bytes.size());
    for (std::size_t i = 0; i < found.size() && i < count; ++i)
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(found[i]), 4, 0);
    return bytes;
}

Bytes WithEmptyVideoChunk(Bytes avi) {
    // RIFF AVI, then LIST chunks; the one of type movi holds the stream's chunks.
    std::size_t movi = 12;
    // Starts behind "RIFF", the size and "AVI ". There is no stop at the end of the file, so the
    // input must have a movi list.
    while (!(std::memcmp(avi.data() + movi, "LIST", 4) == 0 && std::memcmp(avi.data() + movi + 8, "movi", 4) == 0))
        movi += Chunk(avi, movi);
    std::size_t at = movi + 12;
    // Chunks start at even offsets: a payload of 5 bytes makes 13, rounded up to 14.
    for (int chunk = 0; chunk < 3; ++chunk) at += (Chunk(avi, at) + 1) & ~std::size_t{1};
    const Bytes empty = {'0', '0', 'd', 'c', 0, 0, 0, 0};
    avi.insert(avi.begin() + static_cast<std::ptrdiff_t>(at), empty.begin(), empty.end());
    // The list grows by the 8 inserted bytes. This must come before the next line, which uses the
    // new size to find what follows the list.
    Put<std::uint32_t>(avi, movi + 4, Get<std::uint32_t>(avi, movi + 4) + 8);
    const std::size_t index = movi + Chunk(avi, movi);
    if (index + 4 <= avi.size() && std::memcmp(avi.data() + index, "idx1", 4) == 0)
        avi.erase(avi.begin() + static_cast<std::ptrdiff_t>(index), avi.begin() + static_cast<std::ptrdiff_t>(index + Chunk(avi, index)));
    // Set last, when insertion and removal have settled the length; the RIFF size leaves out its
    // own 8-byte header.
    Put<std::uint32_t>(avi, 4, static_cast<std::uint32_t>(avi.size() - 8));
    // The main header's flags (AVIF_HASINDEX, 0x10) must not promise the index.
    const std::size_t flags = Find(avi, {'a', 'v', 'i', 'h'}, avi.size()).front() + 8 + 12;
    Put<std::uint32_t>(avi, flags, Get<std::uint32_t>(avi, flags) & ~0x10u);
    return avi;
}

}  // namespace e2e
