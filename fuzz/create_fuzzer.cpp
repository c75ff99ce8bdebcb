// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Fuzzes pfnCreate with every byte of StreamInfo and ExtraInfo taken from the
// input (fuzz/create_input.h), over a scripted decoder object that answers as
// the input says or over the stand-in's real decoder objects, followed by
// feeds, fetches and flushes. Once the decoder is destroyed nothing of it may
// remain: no task memory, no decoder object, no reference on a buffer, and
// (LeakSanitizer, after every input) no heap block.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/checked_decoder.h"
#include "fuzz/create_input.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/quiet_libav.h"
#include "fuzz/size_caps.h"
#include "platform/com/com_api.h"
#include "platform/linux/standin_diagnostics.h"
#include "src/plugin/decoder_info_array.h"
#include "src/plugin/codec_catalogue.h"

namespace {

constexpr int kMaxOperations = 32;
// Every descriptor's entry points serve every code.
const DecoderInfo& kEntries = GetDecoderInfoArray()[0];

void RunOperations(FuzzInput& input, CheckedDecoder& decoder) {
    for (int count = 0; input.Remaining() != 0 && count < kMaxOperations; ++count) {
        switch (input.Take<std::uint8_t>() % 4) {
            case kFeed: {
                const auto timestamp = input.Take<std::int64_t>();
                const auto offset = input.Take<std::uint8_t>();
                const auto flags = input.Take<std::uint8_t>();
                const auto bytes = input.TakeBytes(input.Take<std::uint16_t>());
                const std::int32_t length = static_cast<std::int32_t>(bytes.size());
                const std::int32_t start = (flags & kOffsetBeyondLength) ? length + 1 + offset : offset % (length + 1);
                decoder.FeedOnce(bytes, start, timestamp, flags & kNullBuffer);
                break;
            }
            case kFetch: decoder.FetchOnce(); break;
            case kFlush: decoder.Flush(); break;
            case kDecode: {
                const auto timestamp = input.Take<std::int64_t>();
                decoder.Decode(input.TakeBytes(input.Take<std::uint16_t>()), timestamp);
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoInitializeEx(nullptr, 0);
    SilenceLibav();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input({data, size});
    const auto mode = input.Take<std::uint8_t>();
    // Records of exactly their size, so that a read beyond one is seen.
    auto stream = std::make_unique<StreamInfo>(input.Take<StreamInfo>());
    if (mode & kCatalogueCode) stream->fourcc = kCodecCatalogue[(stream->fourcc & 0xFF) % kCodecCount].fourcc;
    if (!(mode & kNullStream) && !WithinSizeCaps(*stream)) return 0;
    const Extra extra = TakeExtra(input);

    const std::int32_t taskBlocks = QelTaskMemBlocksInUse();
    const CodecEntry* codec = FindCodec(stream->fourcc);
    std::optional<ScriptedClass> scripted;
    if (!(mode & kRealObjects) && codec != nullptr) {
        scripted.emplace(codec->classId);
        TakeScript(input, scripted->script);
    }
    {
        CheckedDecoder decoder(kEntries, (mode & kNullStream) ? nullptr : stream.get(),
                               (mode & kNullExtra) ? nullptr : extra.record.get());
        RunOperations(input, decoder);
    }
    FUZZ_CHECK(QelTaskMemBlocksInUse() == taskBlocks);
    if (scripted) {
        FUZZ_CHECK(scripted->record.created == scripted->record.destroyed);
        FUZZ_CHECK(scripted->record.heldInput == nullptr);
    }
    return 0;
}
