// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Feeds arbitrary packets through the plug-in into the stand-in's real
// decoder objects, one stream of the family QEL_STREAM_FAMILY names per input
// (packet_run.h), driven by the host's calling contract. Seeded with the
// packets of real files. Once the decoder is destroyed no task memory may
// remain.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "fuzz/packet_run.h"
#include "fuzz/quiet_libav.h"
#include "fuzz/stream_families.h"
#include "platform/com/com_api.h"
#include "platform/linux/standin_diagnostics.h"
#include "src/plugin/decoder_info_array.h"

namespace {

const StreamFamily* const kFamily = FamilyNamed(QEL_STREAM_FAMILY);
// Every descriptor's entry points serve every code.
const DecoderInfo& kEntries = GetDecoderInfoArray()[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(kFamily != nullptr);
    CoInitializeEx(nullptr, 0);
    SilenceLibav();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int32_t taskBlocks = QelTaskMemBlocksInUse();
    DecodeStreamRecord({data, size}, *kFamily, kEntries);
    FUZZ_CHECK(QelTaskMemBlocksInUse() == taskBlocks);
    return 0;
}
