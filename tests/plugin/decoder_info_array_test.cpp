#include <dlfcn.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "src/plugin/host_records.h"

namespace {

struct ExpectedRow {
    const char* code;
    std::int32_t kind;
};

// The descriptor rows, written out independently of the catalogue table.
constexpr std::array<ExpectedRow, 22> kExpectedRows = {{
    {"mpg4", 2}, {"mp42", 2}, {"mp43", 2}, {"mp4s", 2}, {"m4s2", 2}, {"wmv1", 2}, {"wmv2", 2}, {"wmv3", 2},
    {"wma1", 3}, {"wma2", 3}, {"wma7", 3}, {"wma8", 3}, {"wma9", 3}, {"MSS1", 2}, {"MSS2", 2}, {"WMAL", 3},
    {"WSP1", 3}, {"WSP2", 3}, {"WMVP", 2}, {"WVP2", 2}, {"WVC1", 2}, {"WMVA", 2},
}};

class DecoderInfoArrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = dlopen(QEL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_library, nullptr) << dlerror();
        s_export = reinterpret_cast<GetDecoderInfoArrayEntry>(dlsym(s_library, kGetDecoderInfoArrayName));
        ASSERT_NE(s_export, nullptr);
    }
    static void TearDownTestSuite() { dlclose(s_library); }

    static std::vector<std::uint8_t> Bytes(const DecoderInfo* array) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(array);
        return {bytes, bytes + kDecoderInfoCount * sizeof(DecoderInfo)};
    }

    static inline void* s_library = nullptr;
    static inline GetDecoderInfoArrayEntry s_export = nullptr;
};

std::uint32_t ReadLe32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

TEST_F(DecoderInfoArrayTest, EveryRecordHoldsTheExpectedBytes) {
    const std::vector<std::uint8_t> bytes = Bytes(s_export());
    ASSERT_EQ(bytes.size(), 6808u);
    for (std::size_t row = 0; row < kExpectedRows.size(); ++row) {
        SCOPED_TRACE("record " + std::to_string(row));
        const std::uint8_t* record = bytes.data() + row * 296;
        const ExpectedRow& expected = kExpectedRows[row];
        const std::string name =
            std::string(expected.code) + (expected.kind == 2 ? " Video Decoder" : " Audio Decoder");
        ASSERT_EQ(name.size(), 18u);
        for (std::size_t unit = 0; unit < 128; ++unit) {
            const std::uint8_t expectedLow = unit < name.size() ? static_cast<std::uint8_t>(name[unit]) : 0;
            ASSERT_EQ(record[2 * unit], expectedLow) << "name unit " << unit;
            ASSERT_EQ(record[2 * unit + 1], 0) << "name unit " << unit;
        }
        EXPECT_EQ(std::memcmp(record + 0x100, expected.code, 4), 0);
        EXPECT_EQ(ReadLe32(record + 0x104), static_cast<std::uint32_t>(expected.kind));
        EXPECT_EQ(ReadLe32(record + 0x108), 3u);
        for (int slot = 0; slot < 7; ++slot) EXPECT_NE(ReadLe32(record + 0x10C + 4 * slot), 0u) << "slot " << slot;
        EXPECT_EQ(ReadLe32(record + 0x10C), ReadLe32(record + 0x110)) << "both idle entries are one function";
        // Every record shares the same seven entry points.
        EXPECT_EQ(std::memcmp(record + 0x10C, bytes.data() + 0x10C, 28), 0);
    }
    const std::vector<std::uint8_t> zero(296, 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 22 * 296, zero.data(), 296), 0) << "the end record is all zero";
}

TEST_F(DecoderInfoArrayTest, RepeatedCallsReturnTheSameArrayWithTheSameBytes) {
    const DecoderInfo* first = s_export();
    const std::vector<std::uint8_t> before = Bytes(first);
    const DecoderInfo* second = s_export();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Bytes(second), before);
}

TEST_F(DecoderInfoArrayTest, ArrayIsRebuiltFromScratchOnEveryCall) {
    auto* array = const_cast<DecoderInfo*>(s_export());
    const std::vector<std::uint8_t> good = Bytes(array);
    std::memset(array, 0xA5, kDecoderInfoCount * sizeof(DecoderInfo));
    EXPECT_EQ(Bytes(s_export()), good);
}

// Calls entry with five pushed arguments and tells how many bytes of them it
// removed from the stack.
std::uint32_t BytesRemovedByCall(IdleEntry entry) {
    std::uint32_t before, after;
    __asm__ __volatile__(
        "movl %%esp, %%esi\n\t"
        "pushl $5\n\tpushl $4\n\tpushl $3\n\tpushl $2\n\tpushl $1\n\t"
        "call *%%eax\n\t"
        "movl %%esp, %%edi\n\t"
        "movl %%esi, %%esp\n\t"
        : "=&S"(before), "=&D"(after), "+a"(entry)
        :
        : "ecx", "edx", "memory", "cc");
    return 20 - (before - after);
}

TEST_F(DecoderInfoArrayTest, IdleEntryRemovesItsTwentyBytesOfArguments) {
    const DecoderInfo* info = s_export();
    EXPECT_EQ(BytesRemovedByCall(info[0].pfnIdle1), 20u);
    EXPECT_EQ(BytesRemovedByCall(info[21].pfnIdle2), 20u);
    // Through a typed pointer in a long loop: a wrong pop would wreck the stack.
    for (int i = 0; i < 1000000; ++i) info[i % 22].pfnIdle1(1, 2, 3, 4, static_cast<std::uint32_t>(i));
}

TEST_F(DecoderInfoArrayTest, NullHandlesAndRecordsAreAnsweredWithoutEffect) {
    const DecoderInfo& info = s_export()[9];
    EXPECT_EQ(info.pfnCreate(nullptr, nullptr), nullptr);
    PacketInfo packet{};
    std::uint8_t payload[4] = {1, 2, 3, 4};
    packet.buffer = payload;
    packet.length = 4;
    EXPECT_EQ(info.pfnFeed(nullptr, &packet), 0);
    EXPECT_EQ(info.pfnFetch(nullptr), nullptr);
    info.pfnFlush(nullptr);
    info.pfnDestroy(nullptr);
}

}  // namespace
