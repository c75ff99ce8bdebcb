// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/com/com_api.h"
#include "platform/com/media_object.h"
#include "tests/support/allocation_failures.h"

namespace {

// Registers class factories with the COM registry and checks creation, refusal, revocation and
// behaviour when memory runs out. The fixture registers one TestFactory before each of its tests
// and revokes it afterwards; CoCreateInstance reaches that factory, which makes TestObjects. Leaks
// show up in two counters: the factory's reference count, which must return to 1, and the number
// of live objects, which must return to 0. A test that revokes the fixture's registration itself
// must zero m_cookie.
constexpr CLSID kTestClass = {0x1234ABCD, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID kTestInterface = {0x1234ABCD, 0x0003, 0x0004, {1, 2, 3, 4, 5, 6, 7, 8}};

// An object answering IUnknown and kTestInterface, counting live instances.
class TestObject final : public IUnknown {
public:
    // Shared by all instances, so it has to be back at 0 at the end of each fixture test or the
    // next one starts off wrong.
    static inline std::atomic<int> s_live{0};
    TestObject() { ++s_live; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != kTestInterface) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const ULONG count = --m_count;
        if (count == 0) {
            --s_live;
            delete this;
        }
        return count;
    }

private:
    std::atomic<ULONG> m_count{1};
};

// Lives in the fixture or on a test's stack, so Release counts down but never deletes. The initial
// 1 stands for that owner; anything above it is a reference held by someone else.
class TestFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_count; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // Counted before the interface is asked for, so a creation that then ends in E_NOINTERFACE
        // counts too.
        ++m_creations;
        auto* created = new TestObject();
        const HRESULT result = created->QueryInterface(iid, object);
        // Gives up the creator's own reference. On success the count goes 1, 2, 1 and the caller
        // holds the last one; for an unknown interface it goes from 1 to 0 and the object deletes
        // itself.
        created->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    ULONG count() const { return m_count; }
    int creations() const { return m_creations; }

private:
    std::atomic<ULONG> m_count{1};
    std::atomic<int> m_creations{0};
};

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoRegisterClassObject(kTestClass, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie),
                  S_OK);
    }
    // Runs after the refusal cases as well, so these also prove that a refused creation leaves no
    // object and no factory reference behind.
    void TearDown() override {
        if (m_cookie != 0) {
            EXPECT_EQ(CoRevokeClassObject(m_cookie), S_OK);
        }
        EXPECT_EQ(m_factory.count(), 1u) << "the registry holds no reference after revoking";
        EXPECT_EQ(TestObject::s_live, 0);
    }

    TestFactory m_factory;
    DWORD m_cookie = 0;
};

TEST_F(ClassRegistryTest, CreatesARegisteredClassWithTheAskedInterface) {
    void* object = nullptr;
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface, &object), S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(TestObject::s_live, 1);
    // A result of 0 shows that the caller held the sole reference and the registry kept none to
    // the object.
    EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);
}

struct RefusedCreation {
    const char* name;
    CLSID classId;
    bool withOuter;
    DWORD context;
    IID iid;
    HRESULT result;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test, which TestWithParam would bring in a second time.
class ClassRegistryRefusalTest : public ClassRegistryTest, public ::testing::WithParamInterface<RefusedCreation> {};

TEST_P(ClassRegistryRefusalTest, RefusesAndHandsBackNull) {
    const RefusedCreation& refused = GetParam();
    IUnknown* outer = &m_factory;  // never called: aggregation is refused first
    // Starts as a non-null value so that the null expected below must have been written by the
    // call.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CoCreateInstance(refused.classId, refused.withOuter ? outer : nullptr, refused.context, refused.iid,
                               &object),
              refused.result);
    EXPECT_EQ(object, nullptr);
}

constexpr CLSID kUnknownClass = {0x0BADC0DE, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// UnknownInterface is the case that gets as far as building a TestObject, which must be destroyed
// again. NotInProcess asks for a class that is registered, but under another context, and must be
// told it is not.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ClassRegistryRefusalTest,
    ::testing::Values(
        RefusedCreation{"UnknownClass", kUnknownClass, false, CLSCTX_INPROC_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
        RefusedCreation{"UnknownInterface", kTestClass, false, CLSCTX_INPROC_SERVER, IID_IMediaObject, E_NOINTERFACE},
        RefusedCreation{"NotInProcess", kTestClass, false, 0x4, IID_IUnknown, REGDB_E_CLASSNOTREG},
        RefusedCreation{"Aggregation", kTestClass, true, CLSCTX_INPROC_SERVER, IID_IUnknown, CLASS_E_NOAGGREGATION}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ClassRegistryTest, RevokedClassIsNoLongerFound) {
    ASSERT_EQ(CoRevokeClassObject(m_cookie), S_OK);
    EXPECT_EQ(CoRevokeClassObject(m_cookie), CO_E_OBJNOTREG);
    // Tells TearDown that nothing is left to revoke; otherwise its own revocation would fail like
    // the second one above.
    m_cookie = 0;
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, NewestRegistrationWinsUntilRevoked) {
    TestFactory second;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kTestClass, &second, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    EXPECT_EQ(second.count(), 2u) << "the registry holds one reference";
    // Being a lambda that returns nothing, it can use ASSERT_EQ, which leaves just the lambda on
    // failure, before the null object is released.
    const auto createAndRelease = [] {
        IUnknown* object = nullptr;
        ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&object)),
                  S_OK);
        object->Release();
    };
    createAndRelease();
    EXPECT_EQ(second.creations(), 1);
    EXPECT_EQ(m_factory.creations(), 0);
    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    // The registry must have let go by now, because this factory ends with the test's scope.
    EXPECT_EQ(second.count(), 1u);
    createAndRelease();
    EXPECT_EQ(m_factory.creations(), 1);
}

TEST_F(ClassRegistryTest, FailedGrowthAnswersOutOfMemoryAndKeepsNoReference) {
    // Registers until the registry's storage has to grow and that fails.
    std::vector<DWORD> cookies;
    // Reserved up front so that push_back does not allocate inside the loop and use up the failure
    // meant for the registry.
    cookies.reserve(1024);
    HRESULT result = S_OK;
    FailAllocationAfter(0, FailedAllocations::AlsoThrowingNew);
    // Ends once the failure has struck, or after 1024 registrations; in the latter case result is
    // still S_OK and the check below reports it.
    while (AllocationFailurePending() && cookies.size() < 1024) {
        DWORD cookie = 0;
        result = CoRegisterClassObject(kTestClass, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
        if (result == S_OK) cookies.push_back(cookie);
    }
    // Stopped before the checks, whose own messages may allocate.
    StopFailingAllocations();
    EXPECT_EQ(result, E_OUTOFMEMORY);
    // The 2 is the factory's own reference plus the one from SetUp: after three successful
    // registrations here the count is 5.
    EXPECT_EQ(m_factory.count(), 2u + cookies.size()) << "one reference per registration that succeeded";
    for (DWORD cookie : cookies) EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

// Nothing is registered here, so getting E_POINTER and not REGDB_E_CLASSNOTREG shows that the
// address is checked before the class is looked up.
TEST(ClassRegistryArgumentsTest, NullResultAddressIsRefused) {
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

}  // namespace
