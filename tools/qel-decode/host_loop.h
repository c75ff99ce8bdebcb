// The host's loop for one packet, as the calling contract in
// include/qelwmsdk/host_records.h has it: offer the packet; when it is
// refused, fetch until null and offer it again. A packet still refused is
// offered again only while the fetching before it delivered something: a
// decoder that refuses a packet and has nothing to give back gets it no
// more, so the host drops it instead of spinning.
#pragma once

#include "qelwmsdk/host_records.h"

// One decoder's two streaming calls, as the loop makes them.
class DecoderCalls {
public:
    // One pfnFeed: true when the decoder took the packet.
    virtual bool Offer(const PacketInfo& packet) = 0;
    // One pfnFetch, its output handed on: true when one was delivered.
    virtual bool FetchOne() = 0;

protected:
    ~DecoderCalls() = default;
};

// pfnFetch until null; how many outputs came.
int FetchUntilNull(DecoderCalls& decoder);

// Offers the packet by the rule above, then fetches what it produced. False
// when the packet was dropped (the outputs fetched on the way were handed on).
bool DecodePacket(DecoderCalls& decoder, const PacketInfo& packet);
