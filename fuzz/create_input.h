// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The create target's input: how it is read, and how make_seeds writes one.
//
// Layout, little-endian, read from the front (missing bytes are zeros):
//   u8    mode (CreateMode)
//   512   StreamInfo, as the host lays it out
//   i32   ExtraInfo.size, then that many codec-private bytes (TakeExtra)
//   ...   the scripted object's answers, scripted mode only (TakeScript)
//   ...   operations until the input ends (Operation)
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "qelwmsdk/host_records.h"
#include "tests/support/scripted_media_object.h"

enum CreateMode : std::uint8_t {
    kRealObjects = 1,  // else a scripted object under the code's class id
    kNullExtra = 2,
    kCatalogueCode = 4,  // fourcc replaced by a catalogue code chosen by its low byte
    kNullStream = 8,
};

// Each operation: u8 selector (modulo 4), then its arguments.
enum Operation : std::uint8_t {
    kFeed,  // i64 timestamp, u8 offset, u8 FeedFlags, u16 length, packet bytes
    kFetch,
    kFlush,
    kDecode,  // i64 timestamp, u16 length, packet bytes: the host's loop
};
enum FeedFlags : std::uint8_t { kNullBuffer = 1, kOffsetBeyondLength = 2 };

// The host promises `size` readable bytes at ExtraInfo.data; the harness backs
// sizes up to this many and folds larger ones below it. Negative sizes are
// passed as they are.
inline constexpr std::int32_t kMaxBackedExtra = 1 << 20;
inline constexpr int kMaxScriptedOutputs = 8;

// An ExtraInfo record of exactly its size, and the bytes it points at.
struct Extra {
    std::unique_ptr<ExtraInfo> record = std::make_unique<ExtraInfo>();
    std::vector<std::uint8_t> bytes;
};

Extra TakeExtra(FuzzInput& input);
// i32 answers of create, SetInputType, GetInputStatus, u32 its flags, i32 answers
// of ProcessInput and Flush; u8 accepted output subtypes (bits: YV12, YUY2,
// RGB24, PCM; none set accepts all); u8 behaviour (1 hold the input buffer,
// 2 disturb the x87 state); u8 output count, each output i32 result, u8
// stamped, i64 timestamp, u16 length and the bytes.
void TakeScript(FuzzInput& input, MediaObjectScript& script);

void AppendCreateHeader(std::vector<std::uint8_t>& out, std::uint8_t mode, const StreamInfo& stream,
                        std::span<const std::uint8_t> extra);
void AppendScript(std::vector<std::uint8_t>& out, const MediaObjectScript& script);
void AppendDecode(std::vector<std::uint8_t>& out, std::int64_t timestamp, std::span<const std::uint8_t> packet);
