// Decoders opened through the entry points over scripted decoder objects,
// with the task-allocator balance (and that nothing null was handed to it) and
// the objects' lifetimes checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "platform/linux/standin_diagnostics.h"
#include "src/decoder/entry_points.h"
#include "tests/support/scripted_media_object.h"
#include "tests/support/stream_info.h"

class DecoderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_taskBlocks = QelTaskMemBlocksInUse();
        m_nullFrees = QelTaskMemNullFrees();
    }

    void TearDown() override {
        for (DecoderHandle decoder : m_decoders) entry_points::Destroy(decoder);
        EXPECT_EQ(QelTaskMemBlocksInUse(), m_taskBlocks) << "format blocks left behind";
        EXPECT_EQ(QelTaskMemNullFrees(), m_nullFrees) << "a missing format block handed to CoTaskMemFree";
        for (const ScriptedClass* scripted : {&m_video, &m_audio}) {
            EXPECT_EQ(scripted->record.created, scripted->record.destroyed) << "decoder object not released";
            EXPECT_EQ(scripted->record.heldInput, nullptr);
        }
    }

    // Opens a decoder; it is destroyed after the test.
    DecoderHandle Create(const StreamInfo& stream, const ExtraInfo* extra = nullptr) {
        DecoderHandle decoder = entry_points::Create(&stream, extra);
        if (decoder != nullptr) m_decoders.push_back(decoder);
        return decoder;
    }

    void Destroy(DecoderHandle decoder) {
        entry_points::Destroy(decoder);
        std::erase(m_decoders, decoder);
    }

    ScriptedClass m_video{CLSID_WmvDecoderObject};
    ScriptedClass m_audio{CLSID_WmaDecoderObject};

private:
    std::int32_t m_taskBlocks = 0;
    std::int32_t m_nullFrees = 0;
    std::vector<DecoderHandle> m_decoders;
};

// Little-endian reads at byte offsets, independent of the structures.
inline std::uint32_t Le32(const std::vector<BYTE>& bytes, std::size_t offset) {
    return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
           static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}
inline std::uint16_t Le16(const std::vector<BYTE>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}
inline std::int64_t Le64(const std::vector<BYTE>& bytes, std::size_t offset) {
    return static_cast<std::int64_t>(Le32(bytes, offset) | static_cast<std::uint64_t>(Le32(bytes, offset + 4)) << 32);
}
