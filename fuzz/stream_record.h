// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One stream as a host describes it to pfnCreate, with its packets in order:
// the packet targets' input, and the form in which make_seeds writes the
// packets of real files. Every byte string reads as a record.
//
// Layout, little-endian, read from the front (missing bytes are zeros):
//   u8    code of the target's family (stream_families.h), modulo their
//         number: the code and, from its catalogue row, the kind
//   StreamFields (tests/support/stream_info.h); a frame rate that is not
//         positive reads as 25: the host promises one
//   u16   codec-private size, then the bytes
//   then until the input ends, one packet each:
//   u8    flags: 1 flush before the packet
//   i64   timestamp, 100-ns units
//   u32   size, then the bytes (fewer when the input ends first)
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/stream_families.h"
#include "qelwmsdk/host_records.h"
#include "tests/support/stream_info.h"

struct RecordedPacket {
    bool flushBefore = false;
    std::int64_t timestamp = 0;
    std::span<const std::uint8_t> bytes;
};

// Views into the bytes it was read from.
struct StreamRecord {
    StreamInfo info{};  // kind and fourcc from the family
    std::span<const std::uint8_t> extra;
    std::vector<RecordedPacket> packets;
};

StreamRecord ReadStreamRecord(std::span<const std::uint8_t> bytes, const StreamFamily& family);

StreamFields FieldsOf(const StreamInfo& info);
void AppendStreamHeader(std::vector<std::uint8_t>& out, std::uint8_t codeIndex, const StreamFields& fields,
                        std::span<const std::uint8_t> extra);
void AppendPacket(std::vector<std::uint8_t>& out, const RecordedPacket& packet);
