/*
 * Times each contender on the same packed noise, for two source formats and several picture sizes.
 * A contender is a factory: it receives the source and the planar target and returns a ready
 * closure, and only that closure runs in the timed loop. Registration builds the formats once,
 * combines them with the sizes and contenders, and returns the names in the same order. The
 * benchmarks run later, so what they refer to has to outlive the registering function.
 */
#include "bench/conversion_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <libyuv/convert.h>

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

// One conversion of a packed source, made ready before the timing starts.
using Conversion = std::function<void()>;
using ConversionFactory =
    std::function<Conversion(const std::uint8_t* source, PlanarPicture& picture, PictureSize size)>;

// The factory is called once for each run of Measure, so setup such as creating a converter or a
// copy buffer stays out of the timing.
struct Contender {
    const char* who;
    ConversionFactory make;
};

// The stride function gives the bytes of one source row. It sizes the source buffer and also
// serves the conversions, so both must use the same one.
struct PackedFormat {
    const char* conversion;
    std::int32_t (*stride)(std::int32_t width);
    std::vector<Contender> contenders;
};

void Measure(benchmark::State& state, const PackedFormat& format, const Contender& contender, PictureSize size) {
    // Widened before multiplying, so the product is formed in size_t and not in 32 bits.
    const std::size_t sourceBytes = static_cast<std::size_t>(format.stride(size.width)) * size.height;
    const ByteBuffer source(sourceBytes);
    PlanarPicture picture(size.width, size.height);
    // The closure keeps a bare pointer to the source and may keep a reference to the picture. Both
    // are declared before it and so are destroyed after it.
    const Conversion convert = contender.make(source.data(), picture, size);
    for (auto _ : state) {
        convert();
        // Makes the compiler assume that the written planes are read, so the stores cannot be
        // dropped as dead.
        benchmark::ClobberMemory();
    }
    // As a double this also lifts the products below out of 32-bit arithmetic, which many
    // iterations of a large picture would overflow.
    const double pictures = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(pictures * static_cast<double>(sourceBytes)));
    const double pixels = pictures * size.width * size.height;
    state.counters["pixels_per_second"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate);
    // kAvgIterations divides the total by the iterations: 100 runs at 1280x720 add up to 92160000
    // pixels and are reported as 921600. The comparison table expects this per-iteration form and
    // works out rates from it; kIsRate above divides by time instead.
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

Contender OursRgb24(const char* who, Rgb24ToPlanarFn convert) {
    return {who, [convert](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                // The remaining fields stay zero. The positive height marks the rows as bottom-up,
                // and the header is copied into the closure, so it does not dangle once the
                // factory returns.
                BITMAPINFOHEADER header{};
                header.biWidth = size.width;
                header.biHeight = size.height;
                header.biBitCount = 24;
                return [convert, header, source, &picture] {
                    convert(header, picture.y.data(), picture.u.data(), picture.v.data(), picture.strideY,
                            picture.strideUV, picture.strideUV, source);
                };
            }};
}

Contender OursYuy2(const char* who, Yuy2ToPlanarFn convert) {
    return {who, [convert](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                // Unlike the 24-bit case there is no header: size and stride are passed directly,
                // and the rows are taken from the top down.
                return [convert, source, &picture, size] {
                    convert(source, picture.y.data(), picture.strideY, picture.u.data(), picture.v.data(),
                            picture.strideUV, size.width, size.height, Yuy2Stride(size.width));
                };
            }};
}

// Bottom-up 24-bit BGR: libyuv takes a negative height for it, libswscale a
// negative stride from the last row in memory.
PackedFormat Rgb24() {
    // The "reference" entry takes the front of the path list, so the portable path has to stay
    // first there.
    return {"Rgb24ToPlanar",
            Rgb24Stride,
            {
                OursRgb24("ours", Rgb24ToPlanar),
                OursRgb24("reference", Rgb24ToPlanarPaths().front().convert),
                {"libyuv-simd",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     // The picture is captured by reference and the size by value, since the size
                     // is a parameter that ends with the factory call.
                     return [source, &picture, size] {
                         libyuv::RGB24ToI420(source, Rgb24Stride(size.width), picture.y.data(), picture.strideY,
                                             picture.u.data(), picture.strideUV, picture.v.data(), picture.strideUV,
                                             size.width, -size.height);
                     };
                 }},
                {"swscale",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     // The converter is built here, once, so its setup cost is not part of the
                     // measured time.
                     auto converter = std::make_shared<SwscaleConverter>(AV_PIX_FMT_BGR24, size.width, size.height);
                     const std::int32_t sourceStride = Rgb24Stride(size.width);
                     // For 720 rows this is 719 strides past the start. The negative stride then
                     // walks back and ends on the first row in memory.
                     const std::uint8_t* lastRow = source + static_cast<std::ptrdiff_t>(size.height - 1) * sourceStride;
                     return [converter, lastRow, sourceStride, &picture] {
                         converter->Convert(lastRow, -sourceStride, picture);
                     };
                 }},
                MemcpyOfSource(Rgb24Stride),
            }};
}

PackedFormat Yuy2() {
    return {"Yuy2ToPlanar",
            Yuy2Stride,
            {
                OursYuy2("ours", Yuy2ToPlanar),
                OursYuy2("reference", Yuy2ToPlanarPaths().front().convert),
                {"libyuv-simd",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     // YUY2 rows are top-down, so the height stays positive here.
                     return [source, &picture, size] {
                         libyuv::YUY2ToI420(source, Yuy2Stride(size.width), picture.y.data(), picture.strideY,
                                            picture.u.data(), picture.strideUV, picture.v.data(), picture.strideUV,
                                            size.width, size.height);
                     };
                 }},
                {"swscale",
                 [](const std::uint8_t* source, PlanarPicture& picture, PictureSize size) -> Conversion {
                     auto converter = std::make_shared<SwscaleConverter>(AV_PIX_FMT_YUYV422, size.width, size.height);
                     // Source pointer and stride go in as they are, with no flip as for BGR.
                     return [converter, source, size, &picture] {
                         converter->Convert(source, Yuy2Stride(size.width), picture);
                     };
                 }},
                MemcpyOfSource(Yuy2Stride),
            }};
}

}  // namespace

std::vector<std::string> RegisterConversionBenchmarks() {
    // Static because the registered lambdas hold references to a format and its contender and run
    // after this function has returned.
    static const PackedFormat kFormats[] = {Rgb24(), Yuy2()};
    std::vector<std::string> names;
    for (const PackedFormat& format : kFormats) {
        for (const PictureSize size : kSizes) {
            for (const Contender& contender : format.contenders) {
                // Gives for example "Yuy2ToPlanar/1920x1080/swscale". The contender must stay the
                // last part and free of slashes, because the comparison table splits at the last
                // one.
                const std::string name = std::string(format.conversion) + "/" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + "/" + contender.who;
                WithFastestRepetition(benchmark::RegisterBenchmark(
                                          name.c_str(), [&format, &contender, size](benchmark::State& state) {
                                              Measure(state, format, contender, size);
                                          }))
                    ->Unit(benchmark::kMicrosecond);
                // Two formats, four sizes and five contenders make 40 names, with the contenders
                // of one case next to each other.
                names.push_back(name);
            }
        }
    }
    return names;
}
