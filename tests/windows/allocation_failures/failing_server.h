// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The test flavour of qelDecoders.dll (QEL_FAILING_DECODERS_PATH names it),
// loaded as regsvr32 or the COM runtime loads it, with its exports and its
// failing-allocation switch (allocation_switch.h); and the walk that fails
// each allocation of an operation in turn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/com/com_base.h"
#include "tests/windows/allocation_failures/allocation_switch.h"
#include "tests/windows/plugin_module.h"

struct FailingServer {
    // Loads the DLL; ready() is false (and error() says why) when it or an
    // export is missing.
    FailingServer();
    bool ready() const;
    std::string error() const;

    std::unique_ptr<PluginModule> module;
    HRESULT(WINAPI* registerServer)() = nullptr;
    HRESULT(WINAPI* unregisterServer)() = nullptr;
    HRESULT(WINAPI* install)(BOOL install, const wchar_t* commandLine) = nullptr;
    HRESULT(WINAPI* getClassObject)(REFCLSID classId, REFIID iid, void** object) = nullptr;
    HRESULT(WINAPI* canUnloadNow)() = nullptr;
    FailAllocationAfterEntry failAllocationAfter = nullptr;
    StopFailingAllocationsEntry stopFailingAllocations = nullptr;
};

// No operation is expected to make more allocations than this.
inline constexpr int kMostAllocations = 2000;

// Runs prepare() and then operation() with the server's allocation after n
// others failing, for n = 0, 1, ..., until operation() makes fewer than n + 1
// allocations: that last run must answer S_OK, every earlier one
// E_OUTOFMEMORY. after(failed) follows every run. Answers the number of
// allocations the operation makes.
template <typename Prepare, typename Operation, typename After>
int FailEachAllocation(const FailingServer& server, Prepare prepare, Operation operation, After after) {
    for (int n = 0; n < kMostAllocations; ++n) {
        prepare();
        if (testing::Test::HasFatalFailure()) return n;
        server.failAllocationAfter(n);
        const HRESULT result = operation();
        const bool failed = server.stopFailingAllocations() != 0;
        if (failed)
            EXPECT_EQ(result, E_OUTOFMEMORY) << "with allocation " << n << " failing";
        else
            EXPECT_EQ(result, S_OK) << "with no allocation failing";
        after(failed);
        if (!failed || testing::Test::HasFatalFailure()) return n;
    }
    ADD_FAILURE() << "more than " << kMostAllocations << " allocations";
    return kMostAllocations;
}
