// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/handling_media_buffer.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Exercises CHandlingMediaBuffer in three ways: its reference count, its answers to
// QueryInterface, and the window of caller-owned memory set by Point. A new object holds one
// reference and frees itself when Release returns 0, so the tests never delete it and must balance
// their references. The interface cases each query a fresh buffer, while the window tests share a
// fixture that points one at 16 bytes with length 0 and releases it afterwards.
TEST(HandlingMediaBufferTest, CountsReferencesAndFreesItselfAtZero) {
    std::array<BYTE, 8> storage = {1, 2, 3, 4, 5, 6, 7, 8};
    auto* buffer = new CHandlingMediaBuffer();
    buffer->Point(storage.data(), 8, 8);
    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    EXPECT_EQ(buffer->Release(), 0u);  // the sanitizer build sees a double free or a leak
    EXPECT_EQ(storage, (std::array<BYTE, 8>{1, 2, 3, 4, 5, 6, 7, 8})) << "described memory is not the buffer's";
}

struct InterfaceCase {
    const char* name;
    IID iid;
    HRESULT result;
};

class HandlingMediaBufferInterfaceTest : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(HandlingMediaBufferInterfaceTest, AnswersOnlyItsOwnInterfaces) {
    const InterfaceCase& query = GetParam();
    auto* buffer = new CHandlingMediaBuffer();
    // Starts out non-null so that the refused cases prove QueryInterface writes null itself; a
    // pointer left untouched would fail.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(buffer->QueryInterface(query.iid, &object), query.result);
    if (query.result == S_OK) {
        EXPECT_EQ(object, static_cast<IMediaBuffer*>(buffer));
        EXPECT_EQ(buffer->Release(), 1u) << "the query took one reference";
    } else {
        EXPECT_EQ(object, nullptr);
    }
    // Both paths arrive with only the creation reference left: a successful query raised the count
    // to 2 and the branch above took it back to 1.
    EXPECT_EQ(buffer->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, HandlingMediaBufferInterfaceTest,
    ::testing::Values(InterfaceCase{"IUnknown", IID_IUnknown, S_OK}, InterfaceCase{"IMediaBuffer", IID_IMediaBuffer, S_OK},
                      InterfaceCase{"IMediaObject", IID_IMediaObject, E_NOINTERFACE},
                      InterfaceCase{"IClassFactory", IID_IClassFactory, E_NOINTERFACE}),
    [](const auto& test) { return std::string(test.param.name); });

class HandlingMediaBufferWindowTest : public ::testing::Test {
protected:
    // After the pointer come the maximum length, then the current length.
    void SetUp() override { m_buffer->Point(m_storage.data(), 16, 0); }
    void TearDown() override { m_buffer->Release(); }

    std::array<BYTE, 16> m_storage{};
    CHandlingMediaBuffer* m_buffer = new CHandlingMediaBuffer();
};

TEST_F(HandlingMediaBufferWindowTest, ReportsTheWindowTheOwnerSet) {
    DWORD maxLength = 0;
    EXPECT_EQ(m_buffer->GetMaxLength(&maxLength), S_OK);
    EXPECT_EQ(maxLength, 16u);
    BYTE* data = nullptr;
    // Any value but 0 would do: the 0 expected below must have been written by the call.
    DWORD length = 99;
    EXPECT_EQ(m_buffer->GetBufferAndLength(&data, &length), S_OK);
    EXPECT_EQ(data, m_storage.data());
    EXPECT_EQ(length, 0u);
}

TEST_F(HandlingMediaBufferWindowTest, GivesBackOnlyWhatItIsAskedFor) {
    ASSERT_EQ(m_buffer->SetLength(5), S_OK);
    DWORD length = 0;
    EXPECT_EQ(m_buffer->GetBufferAndLength(nullptr, &length), S_OK);
    EXPECT_EQ(length, 5u);
    BYTE* data = nullptr;
    EXPECT_EQ(m_buffer->GetBufferAndLength(&data, nullptr), S_OK);
    EXPECT_EQ(data, m_storage.data());
    EXPECT_EQ(m_buffer->GetBufferAndLength(nullptr, nullptr), S_OK);
}

TEST_F(HandlingMediaBufferWindowTest, AcceptsLengthsUpToTheMaximumOnly) {
    EXPECT_EQ(m_buffer->SetLength(16), S_OK);
    EXPECT_EQ(m_buffer->length(), 16u);
    // 7 is neither 0 nor the maximum, so a refusal that reset the length or clamped it to 16 would
    // show below.
    EXPECT_EQ(m_buffer->SetLength(7), S_OK);
    EXPECT_EQ(m_buffer->SetLength(17), E_INVALIDARG);
    EXPECT_EQ(m_buffer->length(), 7u) << "a refused length keeps the old one";
    // Read as a signed number this is -1, which would slip under a maximum of 16.
    EXPECT_EQ(m_buffer->SetLength(0xFFFFFFFFu), E_INVALIDARG);
    EXPECT_EQ(m_buffer->length(), 7u);
}

}  // namespace
