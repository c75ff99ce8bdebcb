// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz/stream_record.h"

#include <cmath>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "platform/com/media_types.h"
#include "src/plugin/codec_catalogue.h"

namespace {

// Reads a packet target's input into a stream description and its packets, and writes the same
// layout for seeds. A writer calls AppendStreamHeader once, then AppendPacket for each packet,
// since ReadStreamRecord takes everything after the header as packets until the input ends.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

StreamRecord ReadStreamRecord(std::span<const std::uint8_t> bytes, const StreamFamily& family) {
    FuzzInput input(bytes);
    StreamRecord record;
    // The modulo makes any byte a valid index: with five codes, 7 picks index 2. The dereference
    // relies on every family code being in the catalogue.
    const CodecEntry& codec = *FindCodec(family.codes[input.Take<std::uint8_t>() % family.codes.size()]);
    auto fields = input.Take<StreamFields>();
    // The negated comparison also catches NaN, which a plain <= 0.0 would let through.
    if (!(fields.frameRate > 0.0) || !std::isfinite(fields.frameRate)) fields.frameRate = 25.0;
    record.info = MakeStreamInfo(codec.majorType == MEDIATYPE_Video ? kStreamKindVideo : kStreamKindAudio,
                                 codec.fourcc, fields);
    record.extra = input.TakeBytes(input.Take<std::uint16_t>());
    // Each pass consumes at least the flag byte, so the loop ends; a lone last byte yields an
    // empty packet at timestamp 0.
    while (input.Remaining() != 0) {
        RecordedPacket packet;
        packet.flushBefore = input.Take<std::uint8_t>() & 1;
        packet.timestamp = input.Take<std::int64_t>();
        packet.bytes = input.TakeBytes(input.Take<std::uint32_t>());
        record.packets.push_back(packet);
    }
    return record;
}

StreamFields FieldsOf(const StreamInfo& info) {
    // Values are matched by position, so their order must follow the members of StreamFields.
    return {info.width,         info.height,        info.bitRate,       info.compression,
            info.bitCount,      info.frameRate,     info.xPelsPerMeter, info.yPelsPerMeter,
            info.sampleRate,    info.channels,      info.avgBytesPerSec, info.blockAlign,
            info.bitsPerSample};
}

void AppendStreamHeader(std::vector<std::uint8_t>& out, std::uint8_t codeIndex, const StreamFields& fields,
                        std::span<const std::uint8_t> extra) {
    Append(out, codeIndex);
    Append(out, fields);
    // Holds at most 65535; make_seeds skips streams with more extra bytes.
    Append(out, static_cast<std::uint16_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
}

void AppendPacket(std::vector<std::uint8_t>& out, const RecordedPacket& packet) {
    Append(out, static_cast<std::uint8_t>(packet.flushBefore ? 1 : 0));
    Append(out, packet.timestamp);
    Append(out, static_cast<std::uint32_t>(packet.bytes.size()));
    out.insert(out.end(), packet.bytes.begin(), packet.bytes.end());
}
