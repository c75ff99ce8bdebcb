// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every allocation of qelDecoders.dll's registration and removal failed in
// turn (the test flavour's switch; standard containers' operator new throws):
// each run answers E_OUTOFMEMORY with no exception out of the export, and
// leaves the registry as DllUnregisterServer can clean, back to exactly what
// it was, or as the same call run again completes. The class keys of the
// catalogue and the media-object registry are read in-process after each
// run. allocation_failures_under_wine.sh makes the prefix, with a foreign
// server planted beside Wine's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <ostream>

#include "tests/windows/allocation_failures/failing_server.h"
#include "tests/windows/allocation_failures/registry_snapshot.h"
#include "tests/windows/catalogue_classes.h"

namespace {

using Operation = HRESULT (*)(const FailingServer& server);

HRESULT Nothing(const FailingServer&) { return S_OK; }
HRESULT RegisterDefault(const FailingServer& server) { return server.registerServer(); }
HRESULT RegisterOverride(const FailingServer& server) { return server.install(1, L"override"); }
HRESULT Unregister(const FailingServer& server) { return server.unregisterServer(); }

struct RegistrationCase {
    const char* name;
    Operation start;  // from the prefix as made, with no allocation failing
    Operation operation;
};

void PrintTo(const RegistrationCase& tested, std::ostream* out) { *out << tested.name; }

const RegistrationCase kRegistrations[] = {
    {"DllRegisterServer", Nothing, RegisterDefault},
    {"DllInstallOverride", Nothing, RegisterOverride},
    {"DllInstallOverrideOverTheDefault", RegisterDefault, RegisterOverride},
};
const RegistrationCase kRemovals[] = {
    {"DllUnregisterServerAfterTheDefault", RegisterDefault, Unregister},
    {"DllUnregisterServerAfterOverride", RegisterOverride, Unregister},
};

std::vector<std::wstring> WatchedKeys() {
    std::vector<std::wstring> keys;
    for (const auto& [id, name] : kCatalogueClasses) {
        wchar_t key[64];
        std::swprintf(key, 64, L"CLSID\\{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                      id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        keys.push_back(key);
    }
    keys.push_back(L"DirectShow\\MediaObjects");
    return keys;
}

std::string Registry() { return RegistrySnapshot(WatchedKeys()); }

class RegistrationFailures : public testing::TestWithParam<RegistrationCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.ready()) << m_server.error();
        m_before = Registry();
        const RegistrationCase& tested = GetParam();
        ASSERT_EQ(tested.start(m_server), S_OK);
        ASSERT_EQ(tested.operation(m_server), S_OK);
        m_done = Registry();
        ASSERT_EQ(Unregister(m_server), S_OK);
        ASSERT_EQ(RegistryDifference(m_before, Registry()), "") << "unregistering with no allocation failing";
    }

    // Fails each allocation of the case's operation in turn, with
    // afterFailure() run after each failed run; every run ends with
    // DllUnregisterServer, which must leave the registry as it was.
    template <typename AfterFailure>
    void FailEach(AfterFailure afterFailure) {
        const RegistrationCase& tested = GetParam();
        const int allocations = FailEachAllocation(
            m_server, [&] { ASSERT_EQ(tested.start(m_server), S_OK); }, [&] { return tested.operation(m_server); },
            [&](bool failed) {
                if (failed) {
                    afterFailure();
                } else {
                    EXPECT_EQ(RegistryDifference(m_done, Registry()), "") << "with no allocation failing";
                }
                ASSERT_EQ(Unregister(m_server), S_OK);
                ASSERT_EQ(RegistryDifference(m_before, Registry()), "") << "after DllUnregisterServer";
            });
        EXPECT_GT(allocations, 0) << "it builds strings and reads values";
        std::printf("%s: %d allocations\n", tested.name, allocations);
    }

    FailingServer m_server;
    std::string m_before;
    std::string m_done;  // what the operation leaves when nothing fails
};

using RegistrationFailures_Again = RegistrationFailures;

TEST_P(RegistrationFailures, UnregisteringCleansUpAfterEachFailedAllocation) {
    FailEach([] {});
}

// Removal run again is the clean-up above.
TEST_P(RegistrationFailures_Again, RegisteringAgainCompletesAfterEachFailedAllocation) {
    FailEach([&] {
        ASSERT_EQ(GetParam().operation(m_server), S_OK);
        ASSERT_EQ(RegistryDifference(m_done, Registry()), "") << "registered again";
    });
}

std::string CaseName(const testing::TestParamInfo<RegistrationCase>& tested) { return tested.param.name; }

INSTANTIATE_TEST_SUITE_P(Registrations, RegistrationFailures, testing::ValuesIn(kRegistrations), CaseName);
INSTANTIATE_TEST_SUITE_P(Removals, RegistrationFailures, testing::ValuesIn(kRemovals), CaseName);
INSTANTIATE_TEST_SUITE_P(Registrations, RegistrationFailures_Again, testing::ValuesIn(kRegistrations), CaseName);

}  // namespace
