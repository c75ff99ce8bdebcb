// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/host_loop.h"

// Passes packets to a decoder and drains its output, with FetchUntilNull's count telling
// DecodePacket whether a refused packet can still make progress.
int FetchUntilNull(DecoderCalls& decoder) {
    int count = 0;
    while (decoder.FetchOne()) ++count;
    return count;
}

bool DecodePacket(DecoderCalls& decoder, const PacketInfo& packet) {
    if (!decoder.Offer(packet)) {
        for (;;) {
            const int delivered = FetchUntilNull(decoder);
            // Offered before the count is tested, so even a fetch that delivered nothing is
            // followed by one more try.
            if (decoder.Offer(packet)) break;
            if (delivered == 0) return false;
        }
    }
    FetchUntilNull(decoder);
    return true;
}
