// A decoder of the real DLL opened on the scripted decoder object through the
// real COM runtime: the screen-codec class (MSS1) for video and the speech
// class (WSP1) for audio. Every test starts with a fresh script and record and
// ends checking that every decoder object was released, that every block of
// COM task memory was freed and that the plug-in made no call it has no
// business making.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/com/media_types.h"
#include "qelwmsdk/host_records.h"
#include "tests/support/stream_info.h"
#include "tests/windows/scripted_dmo/scripted_dmo_control.h"

class ScriptedDecoderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // SetOutputType accepts exactly these subtypes.
    void Accept(std::initializer_list<GUID> subtypes);
    // ProcessOutput delivers these in order (the bytes stay owned by the test).
    void Deliver(const std::vector<std::uint8_t>& bytes, REFERENCE_TIME timestamp);
    // The next ProcessOutput delivers scripted output number index.
    void NextOutput(int index) { m_control->record.deliveredOutputs = index; }

    static StreamInfo VideoStream(std::int32_t width, std::int32_t height) {
        return ::VideoStream(MakeFourCC("MSS1"), width, height);
    }
    static StreamInfo AudioStream(std::int32_t sampleRate, std::int32_t channels) {
        return ::AudioStream(MakeFourCC("WSP1"), sampleRate, channels);
    }
    // pfnCreate of the stream's descriptor; the handle is destroyed at the end.
    DecoderHandle Open(const StreamInfo& stream, const ExtraInfo* extra = nullptr);
    std::int32_t Feed(const PacketInfo& packet) { return m_info->pfnFeed(m_decoder, &packet); }
    const OutputInfo* Fetch() { return m_info->pfnFetch(m_decoder); }
    void Flush() { m_info->pfnFlush(m_decoder); }
    void Destroy();

    ScriptedDmoScript& script() { return m_control->script; }
    const ScriptedDmoRecord& record() const { return m_control->record; }
    int objectsAlive() const { return m_control->objectsAlive; }

private:
    ScriptedDmoControl* m_control = nullptr;
    const DecoderInfo* m_info = nullptr;
    DecoderHandle m_decoder = nullptr;
    long m_liveTaskMemory = 0;
};

// A picture or PCM block of distinct, reproducible bytes.
std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed);
