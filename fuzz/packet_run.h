// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The packet targets' work on one input, shared by the libFuzzer targets and
// the Windows replay of their corpus: the stream record (stream_record.h) of
// the family is opened through the descriptor's entry points when it has
// packets and its pictures are within the family's cap, and its packets are
// decoded by the host's calling contract, every output checked.
#pragma once

#include <cstdint>
#include <span>

#include "fuzz/stream_families.h"
#include "qelwmsdk/host_records.h"

void DecodeStreamRecord(std::span<const std::uint8_t> bytes, const StreamFamily& family, const DecoderInfo& entries);
