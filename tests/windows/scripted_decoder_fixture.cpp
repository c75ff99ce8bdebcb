/*
 * Clears the script and record shared with the decoder object's DLL before a test, and checks for
 * leaks after it. Accept and Deliver fill the script, so they must run before the Open or Fetch
 * that depends on them. Open finds the descriptor by the stream's code and destroys any earlier
 * decoder first. Feed, Fetch and Flush then work on the one decoder it left.
 */
#include "tests/windows/scripted_decoder_fixture.h"

#include <cstring>

#include "tests/windows/loaded_plugin.h"
#include "tests/windows/task_memory_spy.h"

void ScriptedDecoderTest::SetUp() {
    m_control = QelScriptedDmoControl();
    ASSERT_EQ(m_control->objectsAlive, 0) << "a previous test left a decoder object behind";
    m_control->script = {};
    // This also sets deliveredOutputs to 0, so delivery starts at the first scripted output.
    m_control->record = {};
    m_control->script.acceptData = 1;
    Accept({MEDIASUBTYPE_YV12, MEDIASUBTYPE_PCM});
    m_liveTaskMemory = LiveTaskMemoryBlocks();
}

void ScriptedDecoderTest::TearDown() {
    // Must come before the counts, since an open decoder still holds its object.
    Destroy();
    EXPECT_EQ(m_control->objectsAlive, 0) << "every decoder object is released";
    EXPECT_EQ(LiveTaskMemoryBlocks(), m_liveTaskMemory) << "every format block is freed";
    EXPECT_EQ(m_control->record.unexpectedCalls, 0) << "only the media-object calls of set-up and streaming";
}

void ScriptedDecoderTest::Accept(std::initializer_list<GUID> subtypes) {
    ASSERT_LE(subtypes.size(), std::size(script().acceptedOutputs));
    script().acceptedOutputCount = 0;
    for (const GUID& subtype : subtypes) script().acceptedOutputs[script().acceptedOutputCount++] = subtype;
}

void ScriptedDecoderTest::Deliver(const std::vector<std::uint8_t>& bytes, REFERENCE_TIME timestamp) {
    ASSERT_LT(script().outputCount, kScriptedOutputSlots);
    script().outputs[script().outputCount++] = {bytes.data(), static_cast<DWORD>(bytes.size()), timestamp};
}

DecoderHandle ScriptedDecoderTest::Open(const StreamInfo& stream, const ExtraInfo* extra) {
    Destroy();
    const DecoderInfo* array = Descriptors();
    // Without a match m_info stops at the terminating record; m_decoder stays null, so Destroy
    // does not call through it.
    for (m_info = array; m_info != nullptr && m_info->fourcc != 0; ++m_info)
        if (m_info->fourcc == stream.fourcc) break;
    EXPECT_TRUE(m_info != nullptr && m_info->fourcc == stream.fourcc) << "a descriptor for the stream's code";
    if (m_info == nullptr || m_info->fourcc != stream.fourcc) return nullptr;
    m_decoder = m_info->pfnCreate(&stream, extra);
    return m_decoder;
}

void ScriptedDecoderTest::Destroy() {
    if (m_decoder != nullptr) m_info->pfnDestroy(m_decoder);
    m_decoder = nullptr;
}

std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}
