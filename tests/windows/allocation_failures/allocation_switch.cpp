// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/allocation_failures/allocation_switch.h"

#include "tests/support/allocation_failures.h"

// Drives the shared allocation-failure support from the DLL's exports, with throwing operator new
// included.
void QelFailAllocationAfter(int count) { FailAllocationAfter(count, FailedAllocations::AlsoThrowingNew); }

int QelStopFailingAllocations() {
    // Asked before the stop, so the answer describes the operation just run.
    const bool came = !AllocationFailurePending();
    StopFailingAllocations();
    return came ? 1 : 0;
}
