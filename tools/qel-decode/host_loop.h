// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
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

// The calls through a descriptor's entry points on one handle, every output
// handed to take(const OutputInfo&).
template <typename Take>
class EntryPointCalls final : public DecoderCalls {
public:
    EntryPointCalls(const DecoderInfo& entries, DecoderHandle handle, Take take)
        : m_entries(entries), m_handle(handle), m_take(take) {}
    bool Offer(const PacketInfo& packet) override { return m_entries.pfnFeed(m_handle, &packet) != 0; }
    bool FetchOne() override {
        const OutputInfo* output = m_entries.pfnFetch(m_handle);
        if (output != nullptr) m_take(*output);
        return output != nullptr;
    }

private:
    const DecoderInfo& m_entries;
    DecoderHandle m_handle;
    Take m_take;
};

// pfnFetch until null; how many outputs came.
int FetchUntilNull(DecoderCalls& decoder);

// Offers the packet by the rule above, then fetches what it produced. False
// when the packet was dropped (the outputs fetched on the way were handed on).
bool DecodePacket(DecoderCalls& decoder, const PacketInfo& packet);
