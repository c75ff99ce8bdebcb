/*
 * Fills one descriptor with the linked entry points on the first call and returns that same object
 * afterwards; name, fourcc, kind and level stay zero.
 */
#include "fuzz/linked_entry_points.h"

#include "src/decoder/entry_points.h"

const DecoderInfo& LinkedEntryPoints() {
    static const DecoderInfo entries = [] {
        DecoderInfo info{};
        info.pfnIdle1 = entry_points::Idle;
        info.pfnIdle2 = entry_points::Idle;
        info.pfnCreate = entry_points::Create;
        info.pfnFeed = entry_points::Feed;
        info.pfnFetch = entry_points::Fetch;
        info.pfnFlush = entry_points::Flush;
        info.pfnDestroy = entry_points::Destroy;
        return info;
    }();
    return entries;
}
