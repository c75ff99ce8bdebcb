// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes seed inputs for the fuzz targets from media files. Every stream the
// plug-in has a decoder for, its pictures within its family's cap, is
// described as the host program describes it and its packets are taken in
// file order:
//   packet_<family>_fuzzer/<file>-s<stream>-head   the first packets
//   packet_<family>_fuzzer/<file>-s<stream>-seek   the first packets, a flush, packets from the middle
//   create_fuzzer/<file>-s<stream>-real   the description and the first packets, real objects
//   create_fuzzer/<file>-s<stream>-<out>  the same over a scripted object giving <out> output
// usage: make_seeds SEED_DIR FILE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/create_input.h"
#include "fuzz/quiet_libav.h"
#include "fuzz/size_caps.h"
#include "fuzz/stream_families.h"
#include "fuzz/stream_record.h"
#include "platform/com/media_types.h"
#include "src/plugin/codec_catalogue.h"
#include "tests/support/described_stream.h"

namespace {

// libFuzzer's -max_len follows the largest seed; smaller inputs run faster,
// and a few packets reach what a second of them does.
constexpr std::size_t kSeedBytes = 8 * 1024;
constexpr std::size_t kKeptBytesPerStream = 8 * 1024 * 1024;

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Packets from `first` on while the seed stays within its budget (at least one).
void AppendPackets(std::vector<std::uint8_t>& out, const DescribedStream& stream, std::size_t first, std::size_t budget,
                   bool flushBefore) {
    const std::size_t start = out.size();
    for (std::size_t i = first; i < stream.packets.size(); ++i) {
        const DescribedPacket& packet = stream.packets[i];
        if (i != first && out.size() - start + packet.bytes.size() > budget) break;
        AppendPacket(out, {flushBefore && i == first, packet.timestamp, packet.bytes});
    }
}

std::size_t MiddleKeyPacket(const DescribedStream& stream) {
    for (std::size_t i = stream.packets.size() / 2; i < stream.packets.size(); ++i)
        if (stream.packets[i].key) return i;
    return stream.packets.size() / 2;
}

void WritePacketSeeds(const std::filesystem::path& dir, const std::string& name, const DescribedStream& stream) {
    const StreamInfo& info = stream.info;
    std::vector<std::uint8_t> head;
    AppendStreamHeader(head, FamilyOf(info.fourcc)->index, FieldsOf(info), stream.extra);
    std::vector<std::uint8_t> seek = head;
    AppendPackets(head, stream, 0, kSeedBytes, false);
    WriteFile(dir / (name + "-head"), head);
    AppendPackets(seek, stream, 0, kSeedBytes / 2, false);
    AppendPackets(seek, stream, MiddleKeyPacket(stream), kSeedBytes / 2, true);
    WriteFile(dir / (name + "-seek"), seek);
}

void AppendFirstPackets(std::vector<std::uint8_t>& out, const DescribedStream& stream) {
    const std::size_t start = out.size();
    for (const DescribedPacket& packet : stream.packets) {
        if (out.size() - start + packet.bytes.size() > kSeedBytes / 2) break;
        AppendDecode(out, packet.timestamp, packet.bytes);
    }
}

// A scripted object that accepts `output` (every type when null) and gives
// two outputs of arbitrary bytes.
MediaObjectScript ScriptGiving(const GUID* output) {
    MediaObjectScript script;
    if (output != nullptr) script.acceptedOutputs = {*output};
    for (REFERENCE_TIME timestamp : {0, 400000}) {
        ScriptedOutput given;
        given.timestamp = timestamp;
        given.bytes.assign(4096, static_cast<BYTE>(timestamp / 1000 + 0x5A));
        script.outputs.push_back(given);
    }
    return script;
}

void WriteCreateSeeds(const std::filesystem::path& dir, const std::string& name, const DescribedStream& stream) {
    const StreamInfo& info = stream.info;
    std::vector<std::uint8_t> real;
    AppendCreateHeader(real, kRealObjects, info, stream.extra);
    AppendFirstPackets(real, stream);
    WriteFile(dir / (name + "-real"), real);

    struct Variant {
        const char* name;
        const GUID* output;
    };
    const std::vector<Variant> variants =
        info.kind == kStreamKindVideo
            ? std::vector<Variant>{{"yv12", &MEDIASUBTYPE_YV12}, {"yuy2", &MEDIASUBTYPE_YUY2}, {"rgb24", &MEDIASUBTYPE_RGB24}}
            : std::vector<Variant>{{"pcm", nullptr}};
    for (const Variant& variant : variants) {
        std::vector<std::uint8_t> scripted;
        AppendCreateHeader(scripted, 0, info, stream.extra);
        AppendScript(scripted, ScriptGiving(variant.output));
        AppendFirstPackets(scripted, stream);
        WriteFile(dir / (name + "-" + variant.name), scripted);
    }
}

// Every code of the catalogue must have its packet target.
bool FamiliesCoverCatalogue() {
    for (const CodecEntry& codec : kCodecCatalogue) {
        if (FamilyOf(codec.fourcc)) continue;
        std::fprintf(stderr, "make_seeds: catalogue code %.4s is in no stream family\n",
                     reinterpret_cast<const char*>(&codec.fourcc));
        return false;
    }
    return true;
}

std::filesystem::path PacketDir(const std::filesystem::path& seeds, const StreamFamily& family) {
    return seeds / ("packet_" + std::string(family.name) + "_fuzzer");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SEED_DIR FILE...\n", argv[0]);
        return 2;
    }
    if (!FamiliesCoverCatalogue()) return 1;
    SilenceLibav();
    const std::filesystem::path seeds = argv[1], createDir = seeds / "create_fuzzer";
    for (const StreamFamily& family : StreamFamilies())
        std::filesystem::create_directories(PacketDir(seeds, family));
    std::filesystem::create_directories(createDir);
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            for (const DescribedStream& stream : DescribeFile(argv[i], kKeptBytesPerStream)) {
                if (stream.packets.empty() || stream.extra.size() > UINT16_MAX) continue;
                const StreamFamily& family = *FamilyOf(stream.info.fourcc)->family;
                // Its target would not decode it, and the set-up target's corpus
                // would fill with set-ups that decode pictures of that size.
                if (!WithinSizeCaps(stream.info, family.maxPixels)) continue;
                const std::string name =
                    std::filesystem::path(argv[i]).stem().string() + "-s" + std::to_string(stream.index);
                WritePacketSeeds(PacketDir(seeds, family), name, stream);
                WriteCreateSeeds(createDir, name, stream);
                ++written;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "make_seeds: %s\n", error.what());
            return 1;
        }
    }
    std::printf("seeds from %d streams\n", written);
    return written != 0 ? 0 : 1;
}
