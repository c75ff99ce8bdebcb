// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A decoder opened through the plug-in's entry points and driven the way a
// host may drive it, with every output checked against the record's contract
// (FUZZ_CHECK). Packet bytes are copied into storage of exactly their size,
// kept only as long as the host contract requires, so a read past a payload
// or of a payload that is no longer promised is seen by AddressSanitizer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "qelwmsdk/host_records.h"
#include "tools/qel-decode/host_loop.h"

class CheckedDecoder final : private DecoderCalls {
public:
    // Opened through the descriptor's pfnCreate (every descriptor's entry
    // points serve every code). The handle may be null (a refused set-up);
    // the streaming calls are then made with the null handle, which the
    // entry points ignore.
    CheckedDecoder(const DecoderInfo& entries, const StreamInfo* stream, const ExtraInfo* extra);
    ~CheckedDecoder();
    CheckedDecoder(const CheckedDecoder&) = delete;
    CheckedDecoder& operator=(const CheckedDecoder&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }

    // One pfnFeed of the packet buffer[offset .. length) where buffer holds
    // `bytes`. `offset` may lie beyond the length (outside the host contract,
    // refused by the plug-in); a null buffer is passed when asked.
    std::int32_t FeedOnce(std::span<const std::uint8_t> bytes, std::int32_t offset, std::int64_t timestamp,
                          bool nullBuffer = false);
    // One pfnFetch; true when it delivered an output.
    bool FetchOnce();
    // pfnFetch until null.
    void FetchAll();
    void Flush();
    // The host loop (tools/qel-decode/host_loop.h) over the calls above.
    void Decode(std::span<const std::uint8_t> bytes, std::int64_t timestamp);

    int Outputs() const { return m_outputs; }

private:
    bool Offer(const PacketInfo& packet) override;
    bool FetchOne() override;  // FetchOnce, with a bound on outputs in a row
    void CheckVideo(const VideoOutputInfo& video) const;
    void CheckAudio(const AudioOutputInfo& audio) const;

    const DecoderInfo& m_entries;
    StreamInfo m_stream{};
    DecoderHandle m_handle = nullptr;
    const OutputInfo* m_record = nullptr;  // every fetch hands back the same one
    std::unique_ptr<std::uint8_t[]> m_accepted;  // the payload the decoder may still read
    std::unique_ptr<std::uint8_t[]> m_offered;
    int m_outputs = 0;
    int m_outputsInARow = 0;  // in the host loop, since pfnFetch last returned null
};
