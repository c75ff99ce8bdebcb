// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Counts heap allocations (malloc and everything built on it: operator new,
// posix_memalign behind av_malloc, ...) by who is running when they happen.
// The benchmark program replaces the C allocator with counting wrappers over
// glibc's own, so every library in the process is seen. Frees are not counted.
// Single-threaded use: the counts and the current scope are plain globals.
#pragma once

#include <cstdint>

enum class AllocationScope { Host, Plugin, DecoderObject, Count };

struct AllocationCounts {
    std::int64_t byScope[static_cast<int>(AllocationScope::Count)] = {};
    std::int64_t operator[](AllocationScope scope) const { return byScope[static_cast<int>(scope)]; }
};

// Counting is off until the first AllocationCounting is alive.
class AllocationCounting {
public:
    AllocationCounting();
    ~AllocationCounting();
    AllocationCounting(const AllocationCounting&) = delete;
    AllocationCounting& operator=(const AllocationCounting&) = delete;

    // Allocations made since this object was made.
    AllocationCounts Counted() const;

private:
    AllocationCounts m_start;
};

// Attributes allocations to `scope` while alive, then restores the outer one.
class InAllocationScope {
public:
    explicit InAllocationScope(AllocationScope scope);
    ~InAllocationScope();
    InAllocationScope(const InAllocationScope&) = delete;
    InAllocationScope& operator=(const InAllocationScope&) = delete;

private:
    AllocationScope m_outer;
};
