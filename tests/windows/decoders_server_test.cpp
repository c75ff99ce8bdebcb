// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qelDecoders.dll as the COM runtime sees it: a class object for each
// catalogue class id and none for any other, decoder objects made through
// them, and DllCanUnloadNow answering S_OK only while no class object,
// decoder object or server lock of its own is alive.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_object.h"
#include "tests/windows/catalogue_classes.h"
#include "tests/windows/plugin_module.h"

namespace {

using GetClassObjectEntry = HRESULT(WINAPI*)(REFCLSID classId, REFIID iid, void** object);
using CanUnloadNowEntry = HRESULT(WINAPI*)();

// Loads the server afresh for each test and calls its two exports directly, without going through
// the COM runtime. Tests get class objects from ClassObject and must release all they take, since
// CanUnloadOnlyWhileNothingOfItsOwnIsAlive starts by requiring that nothing is alive.
class DecodersServerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests use both entry points
    // without checking them.
    void SetUp() override {
        const char* path = std::getenv("QEL_DECODERS_PATH");
        ASSERT_NE(path, nullptr) << "QEL_DECODERS_PATH names qelDecoders.dll";
        m_module = std::make_unique<PluginModule>(path);
        ASSERT_TRUE(m_module->loaded()) << m_module->error();
        m_getClassObject = reinterpret_cast<GetClassObjectEntry>(m_module->ExportNamed("DllGetClassObject"));
        m_canUnloadNow = reinterpret_cast<CanUnloadNowEntry>(m_module->ExportNamed("DllCanUnloadNow"));
        ASSERT_NE(m_getClassObject, nullptr);
        ASSERT_NE(m_canUnloadNow, nullptr);
    }

    // Returns a reference the caller must release, or null on failure. It uses EXPECT because
    // ASSERT needs a function returning void; callers therefore assert on the pointer.
    IClassFactory* ClassObject(const CLSID& classId) {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(m_getClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        return factory;
    }

    // Owns the module both pointers below lead into, so they are good only while it is held.
    std::unique_ptr<PluginModule> m_module;
    GetClassObjectEntry m_getClassObject = nullptr;
    CanUnloadNowEntry m_canUnloadNow = nullptr;
};

TEST_F(DecodersServerTest, EveryCatalogueClassIdMakesDecoderObjects) {
    for (const auto& [classId, name] : kCatalogueClasses) {
        SCOPED_TRACE(name);
        IClassFactory* factory = ClassObject(classId);
        ASSERT_NE(factory, nullptr);
        IMediaObject* object = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IMediaObject, reinterpret_cast<void**>(&object)), S_OK);
        ASSERT_NE(object, nullptr);
        DWORD inputs = 0, outputs = 0;
        EXPECT_EQ(object->GetStreamCount(&inputs, &outputs), S_OK);
        EXPECT_EQ(inputs + outputs, 2u);
        // A count of 0 shows that creation left no reference beyond the caller's.
        EXPECT_EQ(object->Release(), 0u);

        // Aggregated only through the inner IUnknown (dmo_behaviour/aggregation_test.cpp).
        void* refused = &refused;
        // The class object merely stands in as an outer object. refused starts out non-null, so
        // the null checked next must have been written by the call.
        EXPECT_EQ(factory->CreateInstance(factory, IID_IMediaObject, &refused), CLASS_E_NOAGGREGATION);
        EXPECT_EQ(refused, nullptr);
        // Made non-null again, or the null left by CreateInstance would satisfy the next check.
        refused = &refused;
        EXPECT_EQ(factory->QueryInterface(IID_IMediaObject, &refused), E_NOINTERFACE);
        EXPECT_EQ(refused, nullptr);
        // 0 here also shows that the two refused calls kept no reference to the class object.
        EXPECT_EQ(factory->Release(), 0u);
    }
}

TEST_F(DecodersServerTest, AnotherClassIdHasNoClassObject) {
    constexpr CLSID kOther = {0x0BADC0DE, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    void* object = &object;
    EXPECT_EQ(m_getClassObject(kOther, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

// Takes the holders away one at a time, so that each S_FALSE rests on fewer of them: class object,
// then object and lock, then the lock alone.
TEST_F(DecodersServerTest, CanUnloadOnlyWhileNothingOfItsOwnIsAlive) {
    ASSERT_EQ(m_canUnloadNow(), S_OK) << "something of an earlier test is still alive";
    IClassFactory* factory = ClassObject(CLSID_WmvDecoderObject);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE) << "a class object is alive";
    IMediaObject* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IMediaObject, reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_EQ(factory->LockServer(1), S_OK);
    // The lock taken through this class object must outlast it.
    factory->Release();
    EXPECT_EQ(m_canUnloadNow(), S_FALSE) << "a decoder object is alive and the server is locked";
    object->Release();
    EXPECT_EQ(m_canUnloadNow(), S_FALSE) << "the server is locked";
    factory = ClassObject(CLSID_WmaDecoderObject);
    ASSERT_NE(factory, nullptr);
    // Undoes the lock through a class object of another class: the lock count belongs to the
    // server, not to the factory that raised it.
    EXPECT_EQ(factory->LockServer(0), S_OK);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE) << "a class object is alive";
    factory->Release();
    EXPECT_EQ(m_canUnloadNow(), S_OK);
}

}  // namespace
