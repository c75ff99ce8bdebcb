// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the Linux stand-in tells tests about its own state.
#pragma once

#include <cstdint>

extern "C" {
// Task-allocator blocks handed out and not yet freed.
__attribute__((visibility("default"))) std::int32_t QelTaskMemBlocksInUse();
// Calls of CoTaskMemFree with a null block: allowed, but a sign that the
// caller did not track what it holds.
__attribute__((visibility("default"))) std::int32_t QelTaskMemNullFrees();
}
