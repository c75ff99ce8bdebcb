// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/conversion_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libyuv/convert.h>
#include <libyuv/cpu_id.h>

#include "bench/byte_buffer.h"
#include "bench/fastest_repetition.h"
#include "bench/planar_picture.h"
#include "bench/swscale_converter.h"
#include "src/convert/convert_paths.h"

namespace {

struct PictureSize {
    std::int32_t width;
    std::int32_t height;
};

// Small, 720p, 1080p, and an odd size that leaves a right column, a bottom
// row and a corner for the tail code.
constexpr PictureSize kSizes[] = {{320, 240}, {1280, 720}, {1920, 1080}, {1279, 719}};

// The instruction sets a processor may stop at, with the features of ours and
// of libyuv's each allows. A tier is measured where the processor has all of
// its features.
struct Tier {
    const char* name;
    unsigned ours;
    int libyuv;
};

constexpr int kLibyuvSsse3 = libyuv::kCpuInitialized | libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2 | libyuv::kCpuHasSSSE3;
constexpr int kLibyuvAvx2 = kLibyuvSsse3 | libyuv::kCpuHasSSE41 | libyuv::kCpuHasSSE42 | libyuv::kCpuHasAVX |
                            libyuv::kCpuHasAVX2 | libyuv::kCpuHasERMS | libyuv::kCpuHasFMA3 | libyuv::kCpuHasF16C;
constexpr Tier kTiers[] = {
    {"C", 0, libyuv::kCpuInitialized},
    {"SSSE3", kCpuSse2 | kCpuSsse3, kLibyuvSsse3},
    {"AVX2", kCpuSse2 | kCpuSsse3 | kCpuAvx2, kLibyuvAvx2},
    {"AVX512", kCpuSse2 | kCpuSsse3 | kCpuAvx2 | kCpuAvx512Vbmi, -1},
};

// Both libraries limited to a tier while a benchmark runs.
class TierMask {
public:
    explicit TierMask(const Tier& tier) : m_ours(MaskCpuFeatures(tier.ours)) { libyuv::MaskCpuFlags(tier.libyuv); }
    ~TierMask() {
        MaskCpuFeatures(m_ours);
        libyuv::MaskCpuFlags(-1);
    }
    TierMask(const TierMask&) = delete;
    TierMask& operator=(const TierMask&) = delete;

private:
    unsigned m_ours;
};

// One conversion of a packed source, made ready before the timing starts.
using Conversion = std::function<void()>;
using ConversionFactory =
    std::function<Conversion(const std::uint8_t* source, PlanarPicture& picture, PictureSize size)>;

struct Contender {
    std::string who;
    ConversionFactory make;
    const Tier* tier = nullptr;         // the features it may use; all when null
    const char* (*path)() = nullptr;  // the path of ours that runs, for the label
};

struct PackedFormat {
    const char* conversion;
    std::int32_t (*stride)(std::int32_t width);
    ConversionFactory ours;
    ConversionFactory libyuv;
    const char* (*path)();
    std::vector<Contender> others;  // measured against the fastest tier of ours
    // The largest ratio to memcpy that meets the target at the large sizes, if any.
    std::optional<double> memcpyTarget;
};

void Measure(benchmark::State& state, const PackedFormat& format, const Contender& contender, PictureSize size) {
    const std::size_t sourceBytes = static_cast<std::size_t>(format.stride(size.width)) * size.height;
    const ByteBuffer source(sourceBytes);
    PlanarPicture picture(size.width, size.height);
    std::optional<TierMask> mask;
    if (contender.tier != nullptr) mask.emplace(*contender.tier);
    if (contender.path != nullptr) state.SetLabel(std::string("path ") + contender.path());
    const Conversion convert = contender.make(source.data(), picture, size);
    for (auto _ : state) {
        convert();
        benchmark::ClobberMemory();
    }
    const double pictures = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(pictures * static_cast<double>(sourceBytes)));
    const double pixels = pictures * size.width * size.height;
    state.counters["pixels_per_second"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] =
        benchmark::Counter(pictures * static_cast<double>(sourceBytes), benchmark::Counter::kAvgIterations);
}

// The same bytes the conversion reads, copied: what memory bandwidth allows.
Contender MemcpyOfSource(std::int32_t (*stride)(std::int32_t)) {
    return {"memcpy", [stride](const std::uint8_t* source, PlanarPicture&, PictureSize size) -> Conversion {
                const std::size_t bytes = static_cast<std::size_t>(stride(size.width)) * size.height;
                // Allocated ahead of the timing. It is held by shared_ptr because std::function
                // needs a copyable closure, which a ByteBuffer captured by value would not give.
                auto copy = std::make_shared<ByteBuffer>(bytes);
                return [source, copy, bytes] { std::memcpy(copy->data(), source, bytes); };
            }};
}

// Bottom-up 24-bit BGR: libyuv takes a negative height for it, libswscale a
// negative stride from the last row in memory.
PackedFormat Rgb24() {
    return {"Rgb24ToPlanar",
            Rgb24Stride,
            [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                BITMAPINFOHEADER header{};
                header.biWidth = size.width;
                header.biHeight = size.height;
                header.biBitCount = 24;
                return [header, source, &picture] {
                    Rgb24ToPlanar(header, picture.y.data(), picture.u.data(), picture.v.data(), picture.strideY,
                                  picture.strideUV, picture.strideUV, source);
                };
            },
            [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                return [source, &picture, size] {
                    libyuv::RGB24ToI420(source, Rgb24Stride(size.width), picture.y.data(), picture.strideY,
                                        picture.u.data(), picture.strideUV, picture.v.data(), picture.strideUV,
                                        size.width, -size.height);
                };
            },
            [] { return Rgb24ToPlanarPath().name; },
            {
                {"swscale",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     auto converter = std::make_shared<SwscaleConverter>(AV_PIX_FMT_BGR24, size.width, size.height);
                     const std::int32_t sourceStride = Rgb24Stride(size.width);
                     const std::uint8_t* lastRow = source + static_cast<std::ptrdiff_t>(size.height - 1) * sourceStride;
                     return [converter, lastRow, sourceStride, &picture] {
                         converter->Convert(lastRow, -sourceStride, picture);
                     };
                 }},
                MemcpyOfSource(Rgb24Stride),
            },
            std::nullopt};
}

PackedFormat Yuy2() {
    return {"Yuy2ToPlanar",
            Yuy2Stride,
            [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                return [source, &picture, size] {
                    Yuy2ToPlanar(source, picture.y.data(), picture.strideY, picture.u.data(), picture.v.data(),
                                 picture.strideUV, size.width, size.height, Yuy2Stride(size.width));
                };
            },
            [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                return [source, &picture, size] {
                    libyuv::YUY2ToI420(source, Yuy2Stride(size.width), picture.y.data(), picture.strideY,
                                       picture.u.data(), picture.strideUV, picture.v.data(), picture.strideUV,
                                       size.width, size.height);
                };
            },
            [] { return Yuy2ToPlanarPath().name; },
            {
                {"swscale",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     auto converter = std::make_shared<SwscaleConverter>(AV_PIX_FMT_YUYV422, size.width, size.height);
                     return [converter, source, size, &picture] {
                         converter->Convert(source, Yuy2Stride(size.width), picture);
                     };
                 }},
                MemcpyOfSource(Yuy2Stride),
            },
            1.2};
}

// The contenders of one format: ours and libyuv's at every tier this
// processor has, then the others.
std::vector<Contender> ContendersOf(const PackedFormat& format) {
    std::vector<Contender> contenders;
    for (const Tier& tier : kTiers) {
        if ((CpuFeatures() & tier.ours) != tier.ours) continue;
        contenders.push_back({std::string("ours-") + tier.name, format.ours, &tier, format.path});
        contenders.push_back({std::string("libyuv-") + tier.name, format.libyuv, &tier});
    }
    contenders.insert(contenders.end(), format.others.begin(), format.others.end());
    return contenders;
}

// Ours at each tier against libyuv at the same tier, the vector tiers at most
// its time at the three even sizes; the fastest tier of ours, the one the
// plug-in runs, against the others.
std::vector<DeclaredComparison> ComparisonsOf(const PackedFormat& format, const std::string& caseName,
                                              PictureSize size, const std::vector<Contender>& contenders) {
    const bool targeted = size.width % 2 == 0, large = targeted && size.width >= 1280;
    std::vector<DeclaredComparison> comparisons;
    std::string fastest;
    for (const Contender& contender : contenders) {
        if (contender.tier == nullptr || contender.path == nullptr) continue;
        const std::string tier = contender.tier->name;
        fastest = caseName + "/" + contender.who;
        const bool vector = contender.tier->ours != 0;
        comparisons.push_back({fastest, caseName + "/libyuv-" + tier,
                               vector && targeted ? std::optional(1.0) : std::nullopt});
    }
    for (const Contender& contender : format.others) {
        const bool memcpy = contender.who == "memcpy";
        comparisons.push_back(
            {fastest, caseName + "/" + contender.who, memcpy && large ? format.memcpyTarget : std::nullopt});
    }
    return comparisons;
}

}  // namespace

std::vector<DeclaredComparison> RegisterConversionBenchmarks() {
    static const PackedFormat kFormats[] = {Rgb24(), Yuy2()};
    // Kept for the benchmarks, which refer to their contender.
    static std::vector<std::vector<Contender>> contenders;
    contenders.reserve(std::size(kFormats));
    std::vector<DeclaredComparison> comparisons;
    for (const PackedFormat& format : kFormats) {
        const std::vector<Contender>& formatContenders = contenders.emplace_back(ContendersOf(format));
        for (const PictureSize size : kSizes) {
            const std::string caseName =
                std::string(format.conversion) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height);
            for (const Contender& contender : formatContenders) {
                const std::string name = caseName + "/" + contender.who;
                WithFastestRepetition(benchmark::RegisterBenchmark(
                                          name.c_str(), [&format, &contender, size](benchmark::State& state) {
                                              Measure(state, format, contender, size);
                                          }))
                    ->Unit(benchmark::kMicrosecond);
            }
            const std::vector<DeclaredComparison> declared =
                ComparisonsOf(format, caseName, size, formatContenders);
            comparisons.insert(comparisons.end(), declared.begin(), declared.end());
        }
    }
    return comparisons;
}
