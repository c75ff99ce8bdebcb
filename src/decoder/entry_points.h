// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The entry points every descriptor hands to the host. Each takes a null
// handle and then does nothing; none lets an exception out.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"

namespace entry_points {

// Removes its five 32-bit arguments and does nothing else.
void QEL_CALL Idle(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) noexcept;
DecoderHandle QEL_CALL Create(const StreamInfo* stream, const ExtraInfo* extra) noexcept;
std::int32_t QEL_CALL Feed(DecoderHandle decoder, const PacketInfo* packet) noexcept;
const OutputInfo* QEL_CALL Fetch(DecoderHandle decoder) noexcept;
void QEL_CALL Flush(DecoderHandle decoder) noexcept;
void QEL_CALL Destroy(DecoderHandle decoder) noexcept;

}  // namespace entry_points
