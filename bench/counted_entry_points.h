// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A copy of a plug-in descriptor whose entry points run the plug-in's in
// AllocationScope::Plugin, and count the streaming calls, so that a host loop
// driven through it shows the plug-in's allocations per call. One descriptor
// at a time: the counts and the wrapped entry points are global.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"

DecoderInfo CountedDescriptor(const DecoderInfo& plugin);

// pfnFeed and pfnFetch calls made through a counted descriptor so far.
std::int64_t CountedStreamingCalls();
// Of them, the pfnFetch calls.
std::int64_t CountedFetchCalls();
