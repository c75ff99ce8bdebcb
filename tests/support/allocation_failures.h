// Fails an allocation on purpose. A program that links this interposes the
// allocations the plug-in and the stand-in make (nothrow operator new and
// new[], CoTaskMemAlloc), the way a host's allocator could fail them; every
// other allocation is left alone.
#pragma once

// The allocation after `count` more interposed ones fails, once (0: the
// next one). Counted across threads.
void FailAllocationAfter(int count);
// No allocation fails from now on.
void StopFailingAllocations();
// True while the chosen allocation has not come yet.
bool AllocationFailurePending();
