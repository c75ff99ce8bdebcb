// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/decoder_object_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/com/com_api.h"
#include "platform/com/media_types.h"
#include "tests/support/test_media_buffer.h"

namespace {

// Gives tests the media types to set on a decoder object and drives the object while checking that
// it keeps to the buffer rules. The input and output type builders put a header, and any codec
// private data, into one format block. With the types set, FeedAndFetch hands over a packet and
// drains the object through FetchOne, which calls CallProcessOutput on guarded storage, before it
// feeds the next. ExpectPcmTimes then checks the times of the audio blocks gathered that way.
constexpr BYTE kGuardByte = 0xE7;
// Extra room behind the stated maximum length, so that a write slightly too long lands in memory
// the test owns and shows as a changed byte.
constexpr std::size_t kGuardBytes = 64;
// Written over the packet copy after ProcessInput, so an object that still reads the caller's
// memory later decodes altered data.
constexpr BYTE kOverwrittenInput = 0xA5;
// Each packet is sent with the same flags, whether or not it is a key frame; the time length is
// marked valid although FeedAndFetch passes 0.
constexpr DWORD kPluginInputFlags =
    DMO_INPUT_DATA_BUFFERF_SYNCPOINT | DMO_INPUT_DATA_BUFFERF_TIME | DMO_INPUT_DATA_BUFFERF_TIMELENGTH;

// The private data follows the header without a gap. When it is empty, the block is the header
// alone.
template <typename Header>
std::vector<BYTE> FormatBlock(const Header& header, const std::vector<std::uint8_t>& codecPrivate) {
    std::vector<BYTE> block(sizeof(Header) + codecPrivate.size());
    std::memcpy(block.data(), &header, sizeof(Header));
    std::copy(codecPrivate.begin(), codecPrivate.end(), block.begin() + sizeof(Header));
    return block;
}

DMO_MEDIA_TYPE TypeOf(const GUID& major, const GUID& subtype, const GUID& formatType) {
    DMO_MEDIA_TYPE type{};
    type.majortype = major;
    type.subtype = subtype;
    type.formattype = formatType;
    return type;
}

}  // namespace

// The pointer and size are set again on each call, because changing the format bytes or moving the
// object can leave old ones stale. The result points into this object and is valid only while it
// lives unchanged.
const DMO_MEDIA_TYPE* MediaType::Get() {
    m_type.pbFormat = m_format.data();
    m_type.cbFormat = static_cast<ULONG>(m_format.size());
    return &m_type;
}

MediaType VideoInputType(std::uint32_t code, int width, int height, const std::vector<std::uint8_t>& codecPrivate) {
    VIDEOINFOHEADER header{};
    header.rcSource = header.rcTarget = {0, 0, width, height};
    // In units of 100 ns: 400,000 is 40 ms, or 25 pictures a second.
    header.AvgTimePerFrame = 400'000;
    // biSize counts the private data as well, which is how a reader learns its length: 10 private
    // bytes give 40 + 10 = 50.
    header.bmiHeader.biSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + codecPrivate.size());
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    header.bmiHeader.biCompression = code;
    DMO_MEDIA_TYPE type = TypeOf(MEDIATYPE_Video, MakeBaseSubtype(code), FORMAT_VideoInfo);
    type.bTemporalCompression = 1;
    return MediaType(type, FormatBlock(header, codecPrivate));
}

MediaType AudioInputType(std::uint16_t tag, int sampleRate, int channels, int blockAlign, int avgBytesPerSec,
                         const std::vector<std::uint8_t>& codecPrivate) {
    WAVEFORMATEX header{};
    header.wFormatTag = tag;
    header.nChannels = static_cast<WORD>(channels);
    header.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    header.nAvgBytesPerSec = static_cast<DWORD>(avgBytesPerSec);
    header.nBlockAlign = static_cast<WORD>(blockAlign);
    header.wBitsPerSample = 16;
    // The count of private bytes behind the header; a reader of the block has no other field for
    // it.
    header.cbSize = static_cast<WORD>(codecPrivate.size());
    DMO_MEDIA_TYPE type = TypeOf(MEDIATYPE_Audio, MakeBaseSubtype(tag), FORMAT_WaveFormatEx);
    type.bTemporalCompression = 1;
    return MediaType(type, FormatBlock(header, codecPrivate));
}

MediaType InputTypeOf(const AVCodecParameters& parameters, std::uint32_t codeOrTag) {
    // A stream without extradata has size 0 and gives an empty vector.
    const std::vector<std::uint8_t> codecPrivate(parameters.extradata,
                                                 parameters.extradata + parameters.extradata_size);
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
        MediaType type = VideoInputType(codeOrTag, parameters.width, parameters.height, codecPrivate);
        // The header sits at the start of the format block, so its fields can be corrected in
        // place without changing the block's size.
        auto& header = *reinterpret_cast<VIDEOINFOHEADER*>(type.Format().data());
        header.dwBitRate = static_cast<DWORD>(parameters.bit_rate);
        header.bmiHeader.biBitCount = static_cast<WORD>(parameters.bits_per_coded_sample);
        return type;
    }
    // bit_rate is in bits per second and the header wants bytes: 32,000 becomes 4,000.
    MediaType type =
        AudioInputType(static_cast<std::uint16_t>(codeOrTag), parameters.sample_rate, parameters.ch_layout.nb_channels,
                       parameters.block_align, static_cast<int>(parameters.bit_rate / 8), codecPrivate);
    // Replaces the 16 that AudioInputType fills in with the value the container gave.
    reinterpret_cast<WAVEFORMATEX*>(type.Format().data())->wBitsPerSample =
        static_cast<WORD>(parameters.bits_per_coded_sample);
    return type;
}

MediaType PictureOutputType(Layout layout, int width, int height) {
    // Selects the size formula below; the values must stay in the order of the sizes array.
    enum class Rows { Planar420, Packed422, Bitmap };
    struct Candidate {
        GUID subtype;
        WORD bitCount;
        DWORD compression;
        Rows rows;
    };
    // In the order of Layout.
    const Candidate candidates[] = {{MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12"), Rows::Planar420},
                                    {MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2"), Rows::Packed422},
                                    {MEDIASUBTYPE_RGB24, 24, BI_RGB, Rows::Bitmap},
                                    {MEDIASUBTYPE_NV12, 12, MakeFourCC("NV12"), Rows::Planar420},
                                    {MEDIASUBTYPE_I420, 12, MakeFourCC("I420"), Rows::Planar420},
                                    {MEDIASUBTYPE_UYVY, 16, MakeFourCC("UYVY"), Rows::Packed422},
                                    {MEDIASUBTYPE_YVYU, 16, MakeFourCC("YVYU"), Rows::Packed422},
                                    {MEDIASUBTYPE_RGB32, 32, BI_RGB, Rows::Bitmap},
                                    {MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, Rows::Bitmap},
                                    {MEDIASUBTYPE_RGB555, 16, BI_RGB, Rows::Bitmap}};
    // The enum value is used directly as the index, so a new Layout value needs its row at the
    // same position in the table.
    const Candidate& candidate = candidates[static_cast<int>(layout)];
    // The sizes the plug-in announces: packed 4:2:2 leaves out the odd width's last pair.
    const DWORD halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
    // For 33x17 the halves are 17 and 9. Planar gives 561 + 2 * 17 * 9 = 867 bytes and packed (33
    // + 34) * 17 = 1139. Bitmap rows are padded to 4 bytes: at 24 bits, (792 + 31) >> 3 is 102,
    // masked to 100, times 17 is 1700.
    const DWORD sizes[] = {static_cast<DWORD>(width * height) + 2 * halfWidth * halfHeight,
                           (width + 2 * halfWidth) * height,
                           static_cast<DWORD>(((candidate.bitCount * width + 31) >> 3) & ~3) * height};
    VIDEOINFOHEADER header{};
    header.rcSource = header.rcTarget = {0, 0, width, height};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    // A positive height means bottom-up rows for the RGB layouts.
    header.bmiHeader.biHeight = height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = candidate.bitCount;
    header.bmiHeader.biCompression = candidate.compression;
    header.bmiHeader.biSizeImage = sizes[static_cast<int>(candidate.rows)];
    DMO_MEDIA_TYPE type = TypeOf(MEDIATYPE_Video, candidate.subtype, FORMAT_VideoInfo);
    type.bFixedSizeSamples = 1;
    type.lSampleSize = header.bmiHeader.biSizeImage;
    return MediaType(type, FormatBlock(header, {}));
}

MediaType PcmOutputType(int sampleRate, int channels) {
    WAVEFORMATEX header{};
    header.wFormatTag = WAVE_FORMAT_PCM;
    header.nChannels = static_cast<WORD>(channels);
    header.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    // Two bytes per 16-bit sample: 44,100 Hz stereo gives 176,400 bytes a second and a block of 4.
    header.nAvgBytesPerSec = static_cast<DWORD>(sampleRate * channels * 2);
    header.nBlockAlign = static_cast<WORD>(channels * 2);
    header.wBitsPerSample = 16;
    return MediaType(TypeOf(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx), FormatBlock(header, {}));
}

// m_object is filled in while m_created is being initialised, so it must be declared before
// m_created; otherwise an initialiser of its own would run afterwards and lose the pointer. A
// failed creation leaves it null, which the destructor allows for.
DecoderObject::DecoderObject(const CLSID& classId)
    : m_created(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                                 reinterpret_cast<void**>(&m_object))) {}

DecoderObject::~DecoderObject() {
    if (m_object != nullptr) m_object->Release();
}

// Makes one ProcessOutput call on the caller's storage and gathers what the object reported,
// without judging it; FetchOne does the checks.
OutputCall CallProcessOutput(IMediaObject* object, BYTE* storage, DWORD maxLength, DWORD flags) {
    TestMediaBuffer buffer(storage, 0, maxLength);
    // The status starts as a conspicuous non-zero value, so one the object never wrote is not
    // mistaken for a plain 0.
    DMO_OUTPUT_DATA_BUFFER descriptor{&buffer, 0xDEADBEEF, -1, 0};
    DWORD status = 0;
    OutputCall call;
    call.result = object->ProcessOutput(flags, 1, &descriptor, &status);
    BYTE* data = nullptr;
    buffer.GetBufferAndLength(&data, &call.length);
    call.status = descriptor.dwStatus;
    // The timestamp counts only if the object flagged it as valid; otherwise it becomes -1, which
    // ExpectPcmTimes reads as no time.
    call.timestamp = (descriptor.dwStatus & DMO_OUTPUT_DATA_BUFFERF_TIME) != 0 ? descriptor.rtTimestamp : -1;
    call.timeLength = descriptor.rtTimelength;
    call.bufferReferences = buffer.References();
    return call;
}

HRESULT FetchOne(IMediaObject* object, DWORD maxLength, ObjectOutput& output, DWORD flags) {
    // With a maximum of 1000 this is 1064 bytes. The object is told of 1000, and the last 64 must
    // come back untouched.
    std::vector<BYTE> storage(maxLength + kGuardBytes, kGuardByte);
    const OutputCall call = CallProcessOutput(object, storage.data(), maxLength, flags);
    EXPECT_LE(call.length, maxLength);
    EXPECT_TRUE(std::all_of(storage.begin() + maxLength, storage.end(), [](BYTE b) { return b == kGuardByte; }))
        << "written past the maximum length";
    // The one remaining reference is the test's own. The buffer is a local of CallProcessOutput,
    // so a reference kept by the object would dangle.
    EXPECT_EQ(call.bufferReferences, 1u) << "output buffer reference kept";
    // EXPECT_LE above records a failure but does not stop, so the reported length is capped here
    // to keep the copy out of the guard bytes.
    output.bytes.assign(storage.begin(), storage.begin() + std::min(call.length, maxLength));
    output.status = call.status;
    output.timestamp = call.timestamp;
    output.timeLength = call.timeLength;
    return call.result;
}

// Walks the blocks alongside the expected frames, with intoFrame counting the bytes of the current
// frame already seen. A block that starts a frame with a known time must carry that time. Failing
// that, the first block takes the time of the packet at firstPacket, and a later one continues
// from the block before it. A frame may be split over several blocks, but a block may not run
// across a frame's end.
void ExpectPcmTimes(const std::vector<ObjectOutput>& blocks, const DecodedPcm& expected, const DemuxedStream& stream,
                    std::size_t firstPacket) {
    const int sampleRate = stream.parameters->sample_rate;
    const std::size_t frameBytes = static_cast<std::size_t>(stream.parameters->ch_layout.nb_channels) * 2;
    ASSERT_LT(firstPacket, stream.packets.size());
    const REFERENCE_TIME firstTime = stream.packets[firstPacket].timestamp;
    std::size_t frame = 0, intoFrame = 0;
    const ObjectOutput* previous = nullptr;
    for (const ObjectOutput& block : blocks) {
        ASSERT_LT(frame, expected.frameBytes.size());
        ASSERT_EQ(block.bytes.size() % frameBytes, 0u);
        if (intoFrame == 0 && expected.frameTimestamps[frame] != -1) {
            EXPECT_EQ(block.timestamp, expected.frameTimestamps[frame]) << "frame " << frame;
        } else if (previous == nullptr) {
            // If the packet has no time either, there is nothing to compare the first block with.
            if (firstTime != -1) {
                EXPECT_EQ(block.timestamp, firstTime) << "first block, not stamped by libavcodec";
            }
        } else if (previous->timestamp != -1) {
            // Widened to 64 bits before the multiplication below: 16,384 bytes of 16-bit stereo
            // are 4096 samples, and 4096 * 10,000,000 is too large for 32 bits. At 44,100 Hz that
            // makes 928,798 units of 100 ns; the tolerance of 1 absorbs rounding.
            const std::int64_t samples = static_cast<std::int64_t>(previous->bytes.size() / frameBytes);
            EXPECT_NEAR(block.timestamp, previous->timestamp + samples * 10'000'000 / sampleRate, 1)
                << "frame " << frame << ", byte " << intoFrame;
        }
        previous = &block;
        intoFrame += block.bytes.size();
        // Only an exact match moves on to the next frame. A block that overshoots leaves frame
        // where it is, and the final count then fails.
        if (intoFrame == expected.frameBytes[frame]) intoFrame = 0, ++frame;
    }
    EXPECT_EQ(frame, expected.frameBytes.size()) << "blocks end inside a frame";
}

// Feeds the packets from first up to but not including end, stopping early if the stream is
// shorter, and returns the outputs in the order they came.
std::vector<ObjectOutput> FeedAndFetch(IMediaObject* object, const DemuxedStream& stream, std::size_t first,
                                       std::size_t end, DWORD maxLength) {
    std::vector<ObjectOutput> outputs;
    for (std::size_t index = first; index < end && index < stream.packets.size(); ++index) {
        const DemuxedPacket& packet = stream.packets[index];
        DWORD status = 0;
        // The previous round drained the object, so it must be ready for input again here.
        EXPECT_EQ(object->GetInputStatus(0, &status), S_OK);
        EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA) << "input refused with no output waiting";
        // A private copy, since the bytes are overwritten below while the stream itself may be
        // decoded again.
        std::vector<BYTE> bytes = packet.bytes;
        TestMediaBuffer input(bytes.data(), static_cast<DWORD>(bytes.size()), static_cast<DWORD>(bytes.size()));
        object->ProcessInput(0, &input, kPluginInputFlags, packet.timestamp, 0);
        // The input buffer goes away at the end of this round, so the object must have let go of
        // it by the time ProcessInput returns.
        EXPECT_EQ(input.References(), 1u) << "input buffer reference kept after ProcessInput";
        std::fill(bytes.begin(), bytes.end(), kOverwrittenInput);

        ObjectOutput output;
        HRESULT result;
        // One packet may give no output, one or several; fetching goes on until the object answers
        // something other than S_OK.
        while ((result = FetchOne(object, maxLength, output)) == S_OK) {
            EXPECT_FALSE(output.bytes.empty());
            outputs.push_back(std::move(output));
            output = {};
            // Failed EXPECT checks do not end the loop; only a fatal failure in the running test
            // does.
            if (::testing::Test::HasFatalFailure()) return outputs;
        }
        // S_FALSE is the normal end, with nothing left to fetch. With any other result feeding
        // stops, and the outputs gathered so far are returned.
        EXPECT_EQ(result, S_FALSE);
        if (result != S_FALSE) return outputs;
    }
    return outputs;
}
