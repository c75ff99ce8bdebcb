// Feeds arbitrary packets through the plug-in into the stand-in's real
// decoder objects, one stream of the family QEL_STREAM_FAMILY names per input
// (fuzz/stream_record.h), driven by the host's calling contract. Seeded with
// the packets of real files.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/checked_decoder.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/quiet_libav.h"
#include "fuzz/size_caps.h"
#include "fuzz/stream_families.h"
#include "fuzz/stream_record.h"
#include "platform/com/com_api.h"
#include "platform/linux/standin_diagnostics.h"

namespace {

const StreamFamily* const kFamily = FamilyNamed(QEL_STREAM_FAMILY);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(kFamily != nullptr);
    CoInitializeEx(nullptr, 0);
    SilenceLibav();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StreamRecord record = ReadStreamRecord({data, size}, *kFamily);
    // Set-up alone is the create target's; a decoder with nothing to decode
    // is not opened.
    if (record.packets.empty() || !WithinSizeCaps(record.info, kFamily->maxPixels)) return 0;
    // Codec-private bytes in storage of their exact size, so that a read
    // beyond them is seen.
    const std::vector<std::uint8_t> extraBytes(record.extra.begin(), record.extra.end());
    ExtraInfo extra{};
    extra.data = extraBytes.data();
    extra.size = static_cast<std::int32_t>(extraBytes.size());
    const std::int32_t taskBlocks = QelTaskMemBlocksInUse();
    {
        CheckedDecoder decoder(&record.info, &extra);
        if (decoder.IsOpen()) {
            for (const RecordedPacket& packet : record.packets) {
                if (packet.flushBefore) decoder.Flush();
                decoder.Decode(packet.bytes, packet.timestamp);
            }
        }
    }
    FUZZ_CHECK(QelTaskMemBlocksInUse() == taskBlocks);
    return 0;
}
