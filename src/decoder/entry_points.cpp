// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/entry_points.h"

#include <new>

#include "src/decoder/wmsdk_decoder.h"

namespace entry_points {

// Turns the host's plain function calls into calls on the WMSDKDecoder behind the handle. Create
// returns a handle only when the decoder opened completely; Feed, Fetch and Flush then act on it
// until Destroy deletes it.
void QEL_CALL Idle(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) noexcept {}

DecoderHandle QEL_CALL Create(const StreamInfo* stream, const ExtraInfo* extra) noexcept {
    WMSDKDecoder* decoder = new (std::nothrow) WMSDKDecoder();
    if (decoder == nullptr) return nullptr;
    // Open may stop halfway; the delete below then runs the destructor, which releases whatever
    // had been acquired.
    if (decoder->Open(stream, extra) == 1) return decoder;
    delete decoder;
    return nullptr;
}

std::int32_t QEL_CALL Feed(DecoderHandle decoder, const PacketInfo* packet) noexcept {
    if (decoder == nullptr || packet == nullptr) return 0;
    // 64-bit difference: a host's offset beyond its length gives a negative
    // size, which Feed refuses.
    const std::int64_t size = static_cast<std::int64_t>(packet->length) - packet->offset;
    // A size of 0 passes this test and is answered with 0 by the decoder's own Feed.
    if (size < 0 || packet->buffer == nullptr) return 0;
    return static_cast<WMSDKDecoder*>(decoder)->Feed(packet->buffer + packet->offset, static_cast<std::int32_t>(size),
                                                     packet->timestamp);
}

const OutputInfo* QEL_CALL Fetch(DecoderHandle decoder) noexcept {
    return decoder == nullptr ? nullptr : static_cast<WMSDKDecoder*>(decoder)->Fetch();
}

void QEL_CALL Flush(DecoderHandle decoder) noexcept {
    if (decoder != nullptr) static_cast<WMSDKDecoder*>(decoder)->Flush();
}

// Deleting a null pointer does nothing, so no test is needed.
void QEL_CALL Destroy(DecoderHandle decoder) noexcept { delete static_cast<WMSDKDecoder*>(decoder); }

}  // namespace entry_points
