#include "tests/windows/allocation_failures/allocation_switch.h"

#include "tests/support/allocation_failures.h"

void QelFailAllocationAfter(int count) { FailAllocationAfter(count, FailedAllocations::AlsoThrowingNew); }

int QelStopFailingAllocations() {
    const bool came = !AllocationFailurePending();
    StopFailingAllocations();
    return came ? 1 : 0;
}
