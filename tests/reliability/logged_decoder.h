// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One decoder of the plug-in, opened through its entry points on a described
// stream and driven by the host's calling contract one packet at a time,
// keeping a copy of every output it delivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/described_stream.h"
#include "tools/qel-decode/host_loop.h"

struct LoggedOutput {
    std::int64_t timestamp = 0;
    std::int32_t duration = 0;  // audio only
    std::vector<std::uint8_t> bytes;  // Y, Cb, Cr planes, or PCM
    bool operator==(const LoggedOutput&) const = default;
};

class LoggedDecoder final : private DecoderCalls {
public:
    // `stream` must outlive the decoder: its packets are read in place.
    explicit LoggedDecoder(const DescribedStream& stream);
    ~LoggedDecoder();
    LoggedDecoder(const LoggedDecoder&) = delete;
    LoggedDecoder& operator=(const LoggedDecoder&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // Decodes the next packet by the host loop (tools/qel-decode/host_loop.h).
    // False when no packet is left (or the decoder is not open).
    bool Step();
    void Flush();

    const std::vector<LoggedOutput>& Outputs() const { return m_outputs; }
    // Packets the host loop dropped.
    int Dropped() const { return m_dropped; }

private:
    bool Offer(const PacketInfo& packet) override;
    bool FetchOne() override;

    const DescribedStream& m_stream;
    DecoderHandle m_handle;
    std::size_t m_next = 0;
    int m_dropped = 0;
    std::vector<LoggedOutput> m_outputs;
};

// Every output of the whole stream, decoded on the calling thread.
std::vector<LoggedOutput> DecodeAll(const DescribedStream& stream);
