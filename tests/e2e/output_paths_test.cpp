// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in's fallbacks for decoder objects that deliver packed pictures,
// on real streams: the stand-in's QEL_VIDEO_OUTPUTS narrows what its decoder
// objects offer, so the plug-in takes its YUY2 or its RGB24 path.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "platform/com/media_types.h"
#include "src/convert/rgb24_to_planar.h"
#include "tests/e2e/comparisons.h"
#include "tests/e2e/stream_cases.h"

namespace e2e {
namespace {

// RGB24 costs a round trip through BT.601 studio-range RGB and a second
// chroma subsampling; samples outside studio range (the VC-1 file has luma
// from 0 to 255) cannot come back, so the YV12 pictures are clamped to it
// before the comparison. Measured: 37 dB and above on these streams.
constexpr double kRgbPathPsnr = 35.0;

std::vector<std::uint8_t> ClampedToStudioRange(std::vector<std::uint8_t> i420, std::size_t lumaSize) {
    for (std::size_t i = 0; i < i420.size(); ++i) i420[i] = std::clamp<std::uint8_t>(i420[i], 16, i < lumaSize ? 235 : 240);
    return i420;
}

class OutputPaths : public StreamCaseTest {
protected:
    Decoded DecodeWith(const char* outputs) {
        ToolOptions options;
        options.pictures = true;
        options.environment = {{"QEL_VIDEO_OUTPUTS", outputs}};
        Decoded decoded = DecodeThroughPlugin(m_file, {GetParam().streams.video, -1}, m_folder.Path(), options);
        EXPECT_EQ(decoded.process.exitCode, 0) << decoded.process.errors;
        return decoded;
    }
};

// The plug-in's own conversion of the BGR picture the decoder object makes
// (bottom-up, rows padded to 4 bytes), as I420.
std::vector<std::uint8_t> PlanarFromBgr(const std::vector<std::uint8_t>& topDown, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(3) * width;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> bottomUp(stride * height);
    for (int row = 0; row < height; ++row)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    std::vector<std::uint8_t> planes(static_cast<std::size_t>(width * height + 2 * chromaWidth * chromaHeight));
    std::uint8_t* cb = planes.data() + width * height;
    std::uint8_t* cr = cb + chromaWidth * chromaHeight;
    Rgb24ToPlanar(header, planes.data(), cb, cr, width, chromaWidth, chromaWidth, bottomUp.data());
    return planes;
}

TEST_P(OutputPaths, Yuy2GivesTheYv12Pictures) {
    const Decoded yv12 = DecodeWith("yv12");
    const Decoded yuy2 = DecodeWith("yuy2");
    ASSERT_FALSE(yv12.i420.empty());
    ASSERT_EQ(yuy2.i420.size(), yv12.i420.size());
    for (std::size_t i = 0; i < yv12.i420.size(); ++i) ASSERT_TRUE(yuy2.i420[i] == yv12.i420[i]) << "picture " << i;
}

TEST_P(OutputPaths, Rgb24GivesThePluginsConversionOfTheDecodedPictures) {
    const Decoded rgb = DecodeWith("rgb24");
    const Decoded yv12 = DecodeWith("yv12");
    const Decoded reference = DecodeDirectly(m_file, {GetParam().streams.video, -1}, m_folder.Path(), std::nullopt, true);
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    const Y4m y4m = ReadY4m(m_folder.Path() / "plugin.y4m");
    ASSERT_FALSE(rgb.i420.empty());
    ASSERT_EQ(rgb.i420.size(), yv12.i420.size());
    ASSERT_LE(rgb.i420.size(), reference.bgr24.size());
    double worst = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rgb.i420.size(); ++i) {
        ASSERT_TRUE(rgb.i420[i] == PlanarFromBgr(reference.bgr24[i], y4m.width, y4m.height)) << "picture " << i;
        const auto lumaSize = static_cast<std::size_t>(y4m.width) * y4m.height;
        worst = std::min(worst, Psnr(ClampedToStudioRange(yv12.i420[i], lumaSize), rgb.i420[i]));
    }
    EXPECT_GE(worst, kRgbPathPsnr) << "the RGB24 path strays from the YV12 pictures";
}

INSTANTIATE_TEST_SUITE_P(Streams, OutputPaths,
                         testing::ValuesIn(CasesNamed({"wmv2_wmav2_asf", "msmpeg4v3_174x142_asf", "mpeg4_m4s2_bframes_174x142_asf",
                                                       "real_vc1_advanced"})),
                         CaseName);

}  // namespace
}  // namespace e2e
