// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every allocation of qelDecoders.dll's class objects failed in turn (the
// test flavour's switch; standard containers' operator new throws), for each
// catalogue class id: DllGetClassObject, IClassFactory::CreateInstance and
// LockServer answer E_OUTOFMEMORY with a null object and no exception out of
// the call, and leave nothing alive: DllCanUnloadNow answers S_OK after each.
#include <gtest/gtest.h>

#include "platform/com/media_object.h"
#include "tests/windows/allocation_failures/failing_server.h"
#include "tests/windows/catalogue_classes.h"

namespace {

// Puts one class-object call per test through FailEachAllocation, for each catalogue class. The
// prepare step sets up state before the switch is armed, the operation step makes the call, and
// the after step releases what came of it and asks canUnloadNow. The steps share m_factory and
// m_object, so each run has to release them before the next prepare overwrites them.
class ClassObjectFailures : public testing::TestWithParam<CatalogueClass> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.ready()) << m_server.error();
        // A baseline: anything alive already would make the same check after each run fail for a
        // reason outside the call under test.
        ASSERT_EQ(m_server.canUnloadNow(), S_OK);
    }

    // Uses EXPECT because gtest's fatal assertions need a void function; callers check for null
    // themselves.
    IClassFactory* ClassObject() {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(m_server.getClassObject(GetParam().id, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        return factory;
    }

    FailingServer m_server;
    IClassFactory* m_factory = nullptr;
    void* m_object = nullptr;
};

TEST_P(ClassObjectFailures, DllGetClassObject) {
    // Prepare points m_object at itself, a non-null value, so a null after a failed run shows that
    // the call wrote it.
    const int allocations = FailEachAllocation(
        m_server, [&] { m_object = &m_object; },
        [&] { return m_server.getClassObject(GetParam().id, IID_IClassFactory, &m_object); },
        [&](bool failed) {
            if (failed) {
                EXPECT_EQ(m_object, nullptr);
            } else if (m_object != nullptr) {
                static_cast<IClassFactory*>(m_object)->Release();
            }
            EXPECT_EQ(m_server.canUnloadNow(), S_OK);
        });
    // With 2 allocations, runs 0 and 1 fail, run 2 passes and the answer is 2. An answer of 0
    // would mean that no failure was tried.
    EXPECT_GT(allocations, 0) << "the class object is allocated";
}

TEST_P(ClassObjectFailures, CreateInstance) {
    const int allocations = FailEachAllocation(
        m_server,
        [&] {
            m_factory = ClassObject();
            // This leaves only the lambda; FailEachAllocation then sees the fatal failure and
            // returns before it uses the factory.
            ASSERT_NE(m_factory, nullptr);
            m_object = &m_object;
        },
        [&] { return m_factory->CreateInstance(nullptr, IID_IMediaObject, &m_object); },
        [&](bool failed) {
            if (failed) {
                EXPECT_EQ(m_object, nullptr);
            } else if (m_object != nullptr) {
                static_cast<IMediaObject*>(m_object)->Release();
            }
            // Released whether or not the call failed, and before the unload check, which a live
            // factory could otherwise upset.
            m_factory->Release();
            EXPECT_EQ(m_server.canUnloadNow(), S_OK) << "a decoder object is left alive";
        });
    EXPECT_GT(allocations, 0) << "the decoder object is allocated";
}

TEST_P(ClassObjectFailures, LockServer) {
    FailEachAllocation(
        m_server,
        [&] {
            m_factory = ClassObject();
            ASSERT_NE(m_factory, nullptr);
        },
        [&] { return m_factory->LockServer(1); },
        [&](bool failed) {
            // Only a lock that was taken is undone; a failed call must not have counted one.
            if (!failed) {
                EXPECT_EQ(m_factory->LockServer(0), S_OK);
            }
            m_factory->Release();
            EXPECT_EQ(m_server.canUnloadNow(), S_OK) << "a lock is left";
        });
}

std::string ClassName(const testing::TestParamInfo<CatalogueClass>& tested) { return tested.param.name; }

INSTANTIATE_TEST_SUITE_P(Catalogue, ClassObjectFailures, testing::ValuesIn(kCatalogueClasses), ClassName);

}  // namespace
