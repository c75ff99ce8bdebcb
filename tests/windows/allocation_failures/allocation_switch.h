// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The failing-allocation switch of the test flavour of qelDecoders.dll
// (tests/windows/CMakeLists.txt), exported beside the server's own exports.
// The installed DLL has no such switch: its allocations fail only when the
// system's do.
#pragma once

// From now on, the allocation after `count` more (0: the next) of the DLL's
// operator new, throwing or not, fails once.
extern "C" __declspec(dllexport) void QelFailAllocationAfter(int count);
// Stops failing allocations; 1 when the chosen one came and failed, else 0.
extern "C" __declspec(dllexport) int QelStopFailingAllocations();

using FailAllocationAfterEntry = void (*)(int count);
using StopFailingAllocationsEntry = int (*)();
