// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/counted_entry_points.h"

#include "bench/allocation_counter.h"

namespace {

// Swaps five entry points of a plug-in's table for wrappers that open an allocation scope and
// forward through the table saved in g_plugin. The wrappers get no context argument, so they find
// the plug-in through that global, and a later CountedDescriptor call redirects descriptors handed
// out before. Nothing resets the counters: take the difference of two readings.
DecoderInfo g_plugin{};
std::int64_t g_streamingCalls = 0;
std::int64_t g_fetchCalls = 0;

DecoderHandle QEL_CALL CountedCreate(const StreamInfo* stream, const ExtraInfo* extra) {
    InAllocationScope scope(AllocationScope::Plugin);
    return g_plugin.pfnCreate(stream, extra);
}

std::int32_t QEL_CALL CountedFeed(DecoderHandle decoder, const PacketInfo* packet) {
    ++g_streamingCalls;
    InAllocationScope scope(AllocationScope::Plugin);
    return g_plugin.pfnFeed(decoder, packet);
}

const OutputInfo* QEL_CALL CountedFetch(DecoderHandle decoder) {
    // A fetch raises both counters: three feeds and two fetches give 5 streaming calls and 2
    // fetches.
    ++g_streamingCalls;
    ++g_fetchCalls;
    InAllocationScope scope(AllocationScope::Plugin);
    return g_plugin.pfnFetch(decoder);
}

void QEL_CALL CountedFlush(DecoderHandle decoder) {
    InAllocationScope scope(AllocationScope::Plugin);
    g_plugin.pfnFlush(decoder);
}

void QEL_CALL CountedDestroy(DecoderHandle decoder) {
    InAllocationScope scope(AllocationScope::Plugin);
    g_plugin.pfnDestroy(decoder);
}

}  // namespace

DecoderInfo CountedDescriptor(const DecoderInfo& plugin) {
    // Needs the plug-in's own table: with a counted copy saved here, each wrapper would call
    // itself.
    g_plugin = plugin;
    DecoderInfo counted = plugin;
    counted.pfnCreate = CountedCreate;
    counted.pfnFeed = CountedFeed;
    counted.pfnFetch = CountedFetch;
    counted.pfnFlush = CountedFlush;
    counted.pfnDestroy = CountedDestroy;
    return counted;
}

std::int64_t CountedStreamingCalls() { return g_streamingCalls; }

std::int64_t CountedFetchCalls() { return g_fetchCalls; }
