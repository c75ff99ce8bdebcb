// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Fails an allocation on purpose. A program that links this interposes the
// allocations the plug-in and the stand-in make (nothrow operator new and
// new[], and on Linux CoTaskMemAlloc), the way a host's allocator could fail
// them, and, when asked, the throwing operator new behind standard
// containers; every other allocation is left alone. Linked into a Windows
// DLL (the test flavour of qelDecoders.dll), it replaces that DLL's own
// operator new, the DLL having its C++ runtime linked in.
#pragma once

enum class FailedAllocations {
    NothrowAndTaskMemory,  // what the plug-in's own code allocates with
    AlsoThrowingNew,       // and operator new, which then throws std::bad_alloc
};

// The allocation after `count` more interposed ones fails, once (0: the
// next one). Counted across threads.
void FailAllocationAfter(int count, FailedAllocations which = FailedAllocations::NothrowAndTaskMemory);
// No allocation fails from now on.
void StopFailingAllocations();
// True while the chosen allocation has not come yet.
bool AllocationFailurePending();
