// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The host loop (tools/qel-decode/host_loop.h) through the host's
// PluginDecoder over a scripted descriptor: how it keeps to the calling
// contract when a decoder refuses packets.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/qel-decode/plugin_decoder.h"

namespace {

// One decoder's script: which feeds are refused, what each fetch returns.
struct Script {
    std::deque<bool> acceptFeeds;  // front answers the next feed; empty: accept
    std::deque<int> outputs;  // pictures waiting; each fetch takes one
    std::deque<int> readyOnRefusal;  // each refusal makes the front one wait
    std::vector<std::string> calls;
    std::vector<std::string> payloads;  // what each accepted feed's bytes held
    const std::uint8_t* lastAccepted = nullptr;
    std::string lastAcceptedBytes;
    bool previousPayloadIntact = true;
    OutputInfo output{};
    std::uint8_t planes[6] = {};
};

Script* g_script = nullptr;

DecoderHandle QEL_CALL Create(const StreamInfo*, const ExtraInfo*) { return g_script; }
std::int32_t QEL_CALL Feed(DecoderHandle, const PacketInfo* packet) {
    g_script->calls.push_back("feed");
    // The bytes of the packet accepted before must still be there.
    if (g_script->lastAccepted != nullptr &&
        std::memcmp(g_script->lastAccepted, g_script->lastAcceptedBytes.data(), g_script->lastAcceptedBytes.size()) != 0)
        g_script->previousPayloadIntact = false;
    const bool accept = g_script->acceptFeeds.empty() || g_script->acceptFeeds.front();
    if (!g_script->acceptFeeds.empty()) g_script->acceptFeeds.pop_front();
    if (!accept) {
        if (!g_script->readyOnRefusal.empty()) {
            g_script->outputs.push_back(g_script->readyOnRefusal.front());
            g_script->readyOnRefusal.pop_front();
        }
        return 0;
    }
    const auto size = static_cast<std::size_t>(packet->length - packet->offset);
    g_script->lastAccepted = packet->buffer + packet->offset;
    g_script->lastAcceptedBytes.assign(reinterpret_cast<const char*>(g_script->lastAccepted), size);
    g_script->payloads.push_back(g_script->lastAcceptedBytes);
    return static_cast<std::int32_t>(size);
}
const OutputInfo* QEL_CALL Fetch(DecoderHandle) {
    g_script->calls.push_back("fetch");
    if (g_script->outputs.empty()) return nullptr;
    VideoOutputInfo& video = g_script->output.video;
    video.kind = kStreamKindVideo;
    video.width = 2;
    video.height = 2;
    video.planeY = g_script->planes;
    video.planeV = g_script->planes + 4;
    video.planeU = g_script->planes + 5;
    video.strideY = 2;
    video.strideU = video.strideV = 1;
    video.timestamp = video.timestampCopy = g_script->outputs.front();
    g_script->outputs.pop_front();
    return &g_script->output;
}
void QEL_CALL Flush(DecoderHandle) { g_script->calls.push_back("flush"); }
void QEL_CALL Destroy(DecoderHandle) { g_script->calls.push_back("destroy"); }

DecoderInfo ScriptedDescriptor() {
    DecoderInfo info{};
    info.fourcc = 1;
    info.kind = kStreamKindVideo;
    info.pfnCreate = Create;
    info.pfnFeed = Feed;
    info.pfnFetch = Fetch;
    info.pfnFlush = Flush;
    info.pfnDestroy = Destroy;
    return info;
}

// A packet of its own bytes, as the demuxer hands them over.
AVPacket* PacketOf(const std::string& bytes) {
    AVPacket* packet = av_packet_alloc();
    av_new_packet(packet, static_cast<int>(bytes.size()));
    std::memcpy(packet->data, bytes.data(), bytes.size());
    return packet;
}

// Keeps the times of the pictures it is handed.
struct PictureTimes : OutputSink {
    void OnPicture(const Picture& picture) override { times.push_back(picture.timestamp); }
    std::vector<std::int64_t> times;
};

class PluginDecoderTest : public testing::Test {
protected:
    void SetUp() override { g_script = &m_script; }
    void TearDown() override { g_script = nullptr; }

    // Decodes the packets in turn; returns the pictures' times and what
    // Decode answered for each packet.
    std::vector<std::int64_t> DecodeAll(const std::vector<std::string>& packets, std::vector<bool>* taken = nullptr) {
        PictureTimes pictures;
        const DecoderInfo descriptor = ScriptedDescriptor();
        PluginDecoder decoder(descriptor, StreamDescription{});
        for (const std::string& bytes : packets) {
            AVPacket* packet = PacketOf(bytes);
            const bool result = decoder.Decode(packet, 0, pictures);
            if (taken != nullptr) taken->push_back(result);
            // The demuxer reuses its packets: anything not moved out is gone.
            av_packet_free(&packet);
        }
        return pictures.times;
    }

    Script m_script;
};

TEST_F(PluginDecoderTest, RefusedPacketIsOfferedAgainAfterTheWaitingOutputIsTaken) {
    // The second packet is refused while a picture waits: the host fetches
    // until nothing comes and offers the same packet again.
    m_script.acceptFeeds = {true, false, true};
    m_script.readyOnRefusal = {7};
    std::vector<bool> taken;
    const auto times = DecodeAll({"first", "second"}, &taken);
    EXPECT_EQ(taken, (std::vector<bool>{true, true}));
    EXPECT_EQ(m_script.payloads, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(times, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(m_script.calls, (std::vector<std::string>{"feed", "fetch", "feed", "fetch", "fetch", "feed", "fetch", "destroy"}));
}

TEST_F(PluginDecoderTest, PacketStillRefusedIsOfferedAgainWhileOutputsCome) {
    m_script.acceptFeeds = {false, false, true};
    m_script.readyOnRefusal = {1, 2};
    std::vector<bool> taken;
    const auto times = DecodeAll({"late"}, &taken);
    EXPECT_EQ(taken, (std::vector<bool>{true}));
    EXPECT_EQ(times, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(m_script.calls, (std::vector<std::string>{"feed", "fetch", "fetch", "feed", "fetch", "fetch", "feed", "fetch",
                                                        "destroy"}));
}

TEST_F(PluginDecoderTest, DecoderThatRefusesWithoutOutputIsReportedNotSpunOn) {
    m_script.acceptFeeds = {false, false, false, false, false};
    std::vector<bool> taken;
    DecodeAll({"stuck"}, &taken);
    EXPECT_EQ(taken, (std::vector<bool>{false}));
    // Feed, fetch (nothing), feed again, and give up.
    EXPECT_EQ(m_script.calls, (std::vector<std::string>{"feed", "fetch", "feed", "destroy"}));
}

TEST_F(PluginDecoderTest, AcceptedBytesStayValidUntilTheNextPacketIsAccepted) {
    m_script.acceptFeeds = {true, false, true, true};
    m_script.readyOnRefusal = {1};
    DecodeAll({"alpha", "bravo", "charlie"});
    EXPECT_TRUE(m_script.previousPayloadIntact);
    EXPECT_EQ(m_script.payloads, (std::vector<std::string>{"alpha", "bravo", "charlie"}));
}

TEST_F(PluginDecoderTest, EmptyPacketsAreNotFed) {
    DecodeAll({""});
    EXPECT_EQ(m_script.calls, (std::vector<std::string>{"destroy"}));
}

}  // namespace
