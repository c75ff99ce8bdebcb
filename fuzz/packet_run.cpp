// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz/packet_run.h"

#include <vector>

#include "fuzz/checked_decoder.h"
#include "fuzz/size_caps.h"
#include "fuzz/stream_record.h"

void DecodeStreamRecord(std::span<const std::uint8_t> bytes, const StreamFamily& family, const DecoderInfo& entries) {
    const StreamRecord record = ReadStreamRecord(bytes, family);
    // Set-up alone is the create target's; a decoder with nothing to decode
    // is not opened.
    if (record.packets.empty() || !WithinSizeCaps(record.info, family.maxPixels)) return;
    // Codec-private bytes in storage of their exact size, so that a read
    // beyond them is seen.
    const std::vector<std::uint8_t> extraBytes(record.extra.begin(), record.extra.end());
    ExtraInfo extra{};
    extra.data = extraBytes.data();
    extra.size = static_cast<std::int32_t>(extraBytes.size());
    CheckedDecoder decoder(entries, &record.info, &extra);
    if (!decoder.IsOpen()) return;
    for (const RecordedPacket& packet : record.packets) {
        if (packet.flushBefore) decoder.Flush();
        decoder.Decode(packet.bytes, packet.timestamp);
    }
}
