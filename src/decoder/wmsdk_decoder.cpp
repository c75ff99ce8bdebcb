// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/wmsdk_decoder.h"

#include <cstring>
#include <new>

#include "platform/com/com_api.h"
#include "src/convert/rgb24_to_planar.h"
#include "src/convert/yuy2_to_planar.h"
#include "src/decoder/audio_timing.h"
#include "src/decoder/handling_media_buffer.h"
#include "src/decoder/media_formats.h"
#include "src/decoder/storage_sizes.h"
#include "src/decoder/x87_control_guard.h"
#include "src/plugin/codec_catalogue.h"

namespace {

// Allocates a format block from the task allocator and fills it with the
// header followed by the codec-private bytes.
template <typename Header>
BYTE* NewFormatHeader(const Header& header, const std::uint8_t* extra, std::int32_t extraSize) {
    // Drives a COM media object from stream set-up to finished output. Open finds the codec, sets
    // the input type, agrees on an output type, and only then allocates the output storage and the
    // two buffer wrappers. Feed lends a packet to the object through the input wrapper; Fetch lets
    // the object write into storage chosen by OutputTarget, then converts the picture to planes or
    // completes the audio block's timing. Feed and Fetch rely on a successful Open and do not test
    // the members it creates. Reset releases everything and serves both reopening and destruction.
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(Header) + static_cast<std::size_t>(extraSize)));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &header, sizeof(Header));
    // Without extra bytes the pointer may be null, and memcpy must not be given a null pointer
    // even for a length of 0.
    if (extraSize != 0) std::memcpy(block + sizeof(Header), extra, static_cast<std::size_t>(extraSize));
    return block;
}

std::uint8_t* NewStorage(std::int64_t size) {
    // The upper limit lets callers narrow an accepted size to 32 bits without loss. A size of 0 is
    // accepted and yields a non-null pointer that still has to be deleted.
    if (size < 0 || size > storage_sizes::kMaxSize) return nullptr;
    return new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
}

// Frees the type's format block, when it has one, and empties the type.
void ClearMediaType(DMO_MEDIA_TYPE& type) {
    if (type.pbFormat != nullptr) CoTaskMemFree(type.pbFormat);
    type = DMO_MEDIA_TYPE{};
}

// Takes the pointer by reference so that the member itself becomes null and a second call does
// nothing.
template <typename Interface>
void ReleaseAndClear(Interface*& object) {
    if (object != nullptr) object->Release();
    object = nullptr;
}

}  // namespace

// Every pointer starts null and both media types empty, so Reset can run on a decoder that was
// never opened or only partly opened.
WMSDKDecoder::WMSDKDecoder()
    : m_inputType{},
      m_outputType{},
      m_mediaObject(nullptr),
      m_inputBuffer(nullptr),
      m_outputBuffer(nullptr),
      m_output(nullptr),
      m_convertBuffer(nullptr),
      m_outputCapacity(0),
      m_kind(0),
      m_lastTimestamp(audio_timing::kNoTimestamp),
      m_lastDuration(0) {}

WMSDKDecoder::~WMSDKDecoder() { Reset(); }

// Returns 1 on success and 0 otherwise. A failure leaves the members acquired so far in place, to
// be freed by the next Reset or by the destructor.
std::int32_t WMSDKDecoder::Open(const StreamInfo* stream, const ExtraInfo* extra) {
    if (stream == nullptr) return 0;
    // Reset comes before the codec lookup, so even an Open that fails for an unknown fourcc has
    // already closed the previous stream.
    Reset();
    const CodecEntry* codec = FindCodec(stream->fourcc);
    if (codec == nullptr) return 0;
    const std::int32_t extraSize = extra != nullptr ? extra->size : 0;
    // Outside the host's contract: a negative count cannot describe bytes.
    if (extraSize < 0) return 0;
    const std::uint8_t* extraData = extraSize != 0 ? extra->data : nullptr;
    // Any kind other than video is opened as audio.
    const bool ready = stream->kind == kStreamKindVideo ? OpenVideo(*stream, *codec, extraData, extraSize)
                                                         : OpenAudio(*stream, *codec, extraData, extraSize);
    if (!ready) return 0;
    return CreateBuffers() ? 1 : 0;
}

bool WMSDKDecoder::OpenVideo(const StreamInfo& stream, const CodecEntry& codec, const std::uint8_t* extra,
                             std::int32_t extraSize) {
    // Set before m_output exists, because Reset uses the kind to decide which array the output
    // record owns.
    m_kind = kStreamKindVideo;
    const std::int64_t inputSize = static_cast<std::int64_t>(sizeof(VIDEOINFOHEADER)) + extraSize;
    if (!storage_sizes::Fits(inputSize)) return false;
    BYTE* input = NewFormatHeader(media_formats::VideoInputFormatHeader(stream, extraSize), extra, extraSize);
    if (input == nullptr) return false;
    // From here on m_inputType owns the block, and ClearMediaType frees it on every later failure.
    m_inputType = media_formats::VideoInputMediaType(codec.subtype, input, static_cast<ULONG>(inputSize));
    // The object must have its input type before an output type is proposed, as the possible
    // outputs depend on it.
    if (!CreateMediaObject(codec)) return false;

    BYTE* output = NewFormatHeader(media_formats::VideoOutputFormatHeader(stream), nullptr, 0);
    if (output == nullptr) return false;
    m_outputType = media_formats::VideoOutputMediaType(output);
    if (!NegotiateVideoOutput(stream.width, stream.height)) return false;

    // The record is stored in the member at once, so Reset can free it if a later step fails.
    m_output = new (std::nothrow) OutputInfo();
    if (m_output == nullptr) return false;
    const picture_sizes::Planar420 layout = storage_sizes::PlaneLayoutOf(stream.width, stream.height);
    std::uint8_t* planes = NewStorage(layout.size);
    if (planes == nullptr) return false;
    m_outputCapacity = static_cast<std::int32_t>(layout.size);

    VideoOutputInfo& video = m_output->video;
    video.kind = kStreamKindVideo;
    video.videoCodeA = 1;
    video.videoCodeB = 2;
    video.width = stream.width;
    video.height = stream.height;
    // All three planes lie in one allocation that starts at planeY. This is the only pointer Reset
    // deletes; planeU and planeV point inside the same array.
    video.planeY = planes;
    video.planeV = planes + layout.firstChromaOffset;  // YV12: Cr first
    video.planeU = planes + layout.secondChromaOffset;
    video.strideY = static_cast<std::int32_t>(layout.lumaStride);
    video.strideU = static_cast<std::int32_t>(layout.chromaStride);
    video.strideV = static_cast<std::int32_t>(layout.chromaStride);

    // In this case the object writes straight into the planes, so no conversion buffer is needed
    // and the capacity stays that of the plane storage.
    if (m_outputType.subtype == MEDIASUBTYPE_YV12) return true;
    // The sample size as agreed; a negative one cannot be allocated. YUY2 rows
    // of an odd width hold a whole last pair, which the agreed size leaves out.
    const std::int64_t sampleSize = static_cast<std::int32_t>(m_outputType.lSampleSize);
    // lSampleSize is unsigned, so a negative size is visible only after the cast back to signed:
    // 0xFFFFFF00 reads as -256.
    if (sampleSize < 0) return false;
    // A YUY2 row of 5 pixels, for example, holds three pairs of 4 bytes, 12 in all, where 5 pixels
    // at 2 bytes make only 10.
    const std::int64_t convertSize =
        m_outputType.subtype == MEDIASUBTYPE_YUY2 ? storage_sizes::Yuy2Picture(stream.width, stream.height) : sampleSize;
    m_convertBuffer = NewStorage(convertSize);
    if (m_convertBuffer == nullptr) return false;
    // Replaces the plane size set earlier: the capacity must describe the buffer that OutputTarget
    // returns, which is now the conversion buffer.
    m_outputCapacity = static_cast<std::int32_t>(convertSize);
    return true;
}

// Offers the candidates in turn and leaves m_outputType describing the accepted one. Later code
// reads the subtype and sample size from there, so they must not be changed after a success.
bool WMSDKDecoder::NegotiateVideoOutput(std::int32_t width, std::int32_t height) {
    // Refers to the block behind m_outputType itself, so the edits below are what SetOutputType
    // sees.
    auto& format = *reinterpret_cast<VIDEOINFOHEADER*>(m_outputType.pbFormat);
    for (const media_formats::OutputCandidate& candidate : media_formats::VideoOutputCandidates(width, height)) {
        // A candidate too large for 32 bits ends the negotiation instead of being skipped, so the
        // ones after it are not offered.
        if (!storage_sizes::Fits(candidate.size)) return false;
        format.bmiHeader.biBitCount = candidate.bitCount;
        format.bmiHeader.biCompression = candidate.compression;
        format.bmiHeader.biSizeImage = static_cast<DWORD>(candidate.size);
        m_outputType.subtype = candidate.subtype;
        m_outputType.lSampleSize = static_cast<ULONG>(candidate.size);
        if (SUCCEEDED(m_mediaObject->SetOutputType(0, &m_outputType, 0))) return true;
    }
    return false;
}

bool WMSDKDecoder::OpenAudio(const StreamInfo& stream, const CodecEntry& codec, const std::uint8_t* extra,
                             std::int32_t extraSize) {
    m_kind = kStreamKindAudio;
    const std::int64_t inputSize = static_cast<std::int64_t>(sizeof(WAVEFORMATEX)) + extraSize;
    if (!storage_sizes::Fits(inputSize)) return false;
    // Audio subtype GUIDs carry the wave format tag in the low 16 bits of Data1, so 0x00000161
    // gives tag 0x0161.
    const WORD tag = static_cast<WORD>(codec.subtype.Data1);
    BYTE* input = NewFormatHeader(media_formats::AudioInputFormatHeader(stream, tag, extraSize), extra, extraSize);
    if (input == nullptr) return false;
    m_inputType = media_formats::AudioInputMediaType(codec.subtype, input, static_cast<ULONG>(inputSize));
    if (!CreateMediaObject(codec)) return false;

    // One second of PCM must be a 32-bit size; a wrapped one would be wrong.
    const std::int64_t pcmSize = storage_sizes::PcmSecond(stream.sampleRate, stream.channels);
    // 48,000 Hz stereo gives 48,000 * 2 * 2 = 192,000 bytes. Fits also admits negative values;
    // NewStorage refuses those below.
    if (!storage_sizes::Fits(pcmSize)) return false;
    BYTE* output = NewFormatHeader(media_formats::AudioOutputFormatHeader(stream), nullptr, 0);
    if (output == nullptr) return false;
    m_outputType = media_formats::AudioOutputMediaType(output);
    if (FAILED(m_mediaObject->SetOutputType(0, &m_outputType, 0))) return false;

    m_output = new (std::nothrow) OutputInfo();
    if (m_output == nullptr) return false;
    // The buffer holds one second of PCM, the same figure that was announced to the object. The
    // local pointer is still valid here, since m_outputType only took over its ownership.
    m_outputCapacity = static_cast<std::int32_t>(reinterpret_cast<const WAVEFORMATEX*>(output)->nAvgBytesPerSec);
    AudioOutputInfo& audio = m_output->audio;
    audio.kind = kStreamKindAudio;
    audio.sampleRate = stream.sampleRate;
    audio.channels = stream.channels;
    audio.bitsPerSample = 16;
    audio.pcm = NewStorage(m_outputCapacity);
    if (audio.pcm == nullptr) return false;
    std::memset(audio.pcm, 0, static_cast<std::size_t>(m_outputCapacity));
    audio.pcmCapacity = m_outputCapacity;
    return true;
}

// Expects m_inputType to be complete, because the new object is given it at once. If the object
// refuses the type it stays in m_mediaObject for Reset to release.
bool WMSDKDecoder::CreateMediaObject(const CodecEntry& codec) {
    if (FAILED(CoCreateInstance(codec.classId, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                                reinterpret_cast<void**>(&m_mediaObject)))) {
        // Keeps Reset from calling Release on an object that was not created.
        m_mediaObject = nullptr;
        return false;
    }
    return SUCCEEDED(m_mediaObject->SetInputType(0, &m_inputType, 0));
}

// Both allocations are tried before either is tested; if one fails, the other is still a member
// and Reset releases it.
bool WMSDKDecoder::CreateBuffers() {
    m_inputBuffer = new (std::nothrow) CHandlingMediaBuffer();
    m_outputBuffer = new (std::nothrow) CHandlingMediaBuffer();
    return m_inputBuffer != nullptr && m_outputBuffer != nullptr;
}

void WMSDKDecoder::Reset() {
    if (m_output != nullptr) {
        // Must run while m_kind still names the stream's kind and before the record is deleted,
        // since the array pointer is read from the record.
        delete[] (m_kind == kStreamKindVideo ? m_output->video.planeY : m_output->audio.pcm);
        delete m_output;
        m_output = nullptr;
    }
    ClearMediaType(m_inputType);
    ClearMediaType(m_outputType);
    ReleaseAndClear(m_mediaObject);
    ReleaseAndClear(m_inputBuffer);
    ReleaseAndClear(m_outputBuffer);
    delete[] m_convertBuffer;
    m_convertBuffer = nullptr;
    m_kind = 0;
    m_outputCapacity = 0;
    m_lastDuration = 0;
    // With no previous timestamp, the first audio block of the next stream keeps its own time.
    m_lastTimestamp = audio_timing::kNoTimestamp;
}

// Returns the full size when the packet is taken and 0 when it is not; a packet is never taken in
// part.
std::int32_t WMSDKDecoder::Feed(const std::uint8_t* payload, std::int32_t size, std::int64_t timestamp) {
    if (payload == nullptr || size == 0) return 0;
    // Outside the host's contract: a payload that ends before it starts.
    if (size < 0) return 0;
    DWORD status = 0;
    if (FAILED(m_mediaObject->GetInputStatus(0, &status)) || (status & DMO_INPUT_STATUSF_ACCEPT_DATA) == 0) return 0;
    // The packet is lent, not copied here. Maximum and current length are both the packet size,
    // marking the buffer as full, and the cast is needed because the interface has no const form.
    m_inputBuffer->Point(const_cast<BYTE*>(payload), static_cast<DWORD>(size), static_cast<DWORD>(size));
    // Its result is not examined: the object said it takes data, so the packet
    // is taken whatever the object makes of it. One it cannot decode is lost
    // as a damaged packet is; answering 0 would only have the host fetch and
    // offer the same bytes again.
    m_mediaObject->ProcessInput(0, m_inputBuffer,
                                DMO_INPUT_DATA_BUFFERF_SYNCPOINT | DMO_INPUT_DATA_BUFFERF_TIME |
                                    DMO_INPUT_DATA_BUFFERF_TIMELENGTH,
                                timestamp, 0);
    return size;
}

// The returned buffer and m_outputCapacity belong together; a change to one choice needs the same
// change in the set-up.
std::uint8_t* WMSDKDecoder::OutputTarget() const {
    if (m_kind != kStreamKindVideo) return m_output->audio.pcm;
    return m_outputType.subtype == MEDIASUBTYPE_YV12 ? m_output->video.planeY : m_convertBuffer;
}

// Returns null when there is no output. Otherwise the result is the decoder's own record, whose
// contents the next successful Fetch overwrites.
const OutputInfo* WMSDKDecoder::Fetch() {
    // The length starts at 0, so a nonzero length after the call shows that the object wrote
    // something.
    m_outputBuffer->Point(OutputTarget(), static_cast<DWORD>(m_outputCapacity), 0);
    DMO_OUTPUT_DATA_BUFFER descriptor{};
    descriptor.pBuffer = m_outputBuffer;
    // A decoder object that stamps nothing leaves the output without a time.
    descriptor.rtTimestamp = audio_timing::kNoTimestamp;
    DWORD status = 0;
    HRESULT result;
    {
        // The inner scope destroys the guard directly after ProcessOutput, before the conversion
        // and timing code runs.
        X87ControlGuard guard;
        result = m_mediaObject->ProcessOutput(0, 1, &descriptor, &status);
    }
    // Comparing with S_OK rather than using FAILED matters: S_FALSE is a success code by which the
    // object says it produced nothing.
    if (result != S_OK || m_outputBuffer->length() == 0) return nullptr;

    if (m_kind == kStreamKindVideo) {
        m_output->video.timestamp = descriptor.rtTimestamp;
        m_output->video.timestampCopy = descriptor.rtTimestamp;
        m_output->video.pictureFlag = 1;
        ConvertPicture();
    } else {
        m_output->audio.timestamp = descriptor.rtTimestamp;
        m_output->audio.timestampCopy = descriptor.rtTimestamp;
        CompleteAudioBlock();
    }
    return m_output;
}

// A YV12 picture matches neither branch, because the object has already written it into the
// planes.
void WMSDKDecoder::ConvertPicture() {
    VideoOutputInfo& video = m_output->video;
    if (m_outputType.subtype == MEDIASUBTYPE_YUY2) {
        const std::int32_t width = video.strideY;
        // The row count must be positive: with a height of -240 passed unchanged, Yuy2ToPlanar
        // would return at once, while its magnitude converts 240 rows.
        Yuy2ToPlanar(m_convertBuffer, video.planeY, video.strideY, video.planeU, video.planeV, video.strideU, width,
                     static_cast<std::int32_t>(storage_sizes::Magnitude(video.height)),
                     static_cast<std::int32_t>(storage_sizes::Yuy2Stride(width)));
    } else if (m_outputType.subtype == MEDIASUBTYPE_RGB24) {
        // This header holds the bit count, compression and image size agreed during negotiation,
        // along with the signed width and height of the bitmap.
        const auto& format = *reinterpret_cast<const VIDEOINFOHEADER*>(m_outputType.pbFormat);
        Rgb24ToPlanar(format.bmiHeader, video.planeY, video.planeU, video.planeV, video.strideY, video.strideU,
                      video.strideV, m_convertBuffer);
    }
}

// Works on the timestamp Fetch has just stored and on the previous block's values, so it must run
// once for each block, in output order.
void WMSDKDecoder::CompleteAudioBlock() {
    AudioOutputInfo& audio = m_output->audio;
    const DWORD length = m_outputBuffer->length();
    audio.pcmLength = static_cast<std::int32_t>(length);
    const std::int32_t bytesPerSecond = audio_timing::BytesPerSecond(audio.bitsPerSample, audio.channels, audio.sampleRate);
    // At 192,000 bytes per second, a block of 19,200 bytes lasts 1,000,000 units, or 0.1 s.
    audio.duration = audio_timing::BlockDuration(length, bytesPerSecond);
    // If the previous block began at 5,000,000 and lasted 1,000,000, a stamp of 6,300,000 is
    // pulled back to 6,000,000, while 7,200,000 lies too far off and is kept.
    const std::int64_t timestamp = audio_timing::JoinedTimestamp(audio.timestamp, m_lastTimestamp, m_lastDuration);
    audio.timestamp = timestamp;
    audio.timestampCopy = timestamp;
    // The joined time is stored, not the object's own, so a run of blocks continues without gaps.
    // Both values may change only after JoinedTimestamp has used the old ones.
    m_lastTimestamp = timestamp;
    m_lastDuration = audio.duration;
}

// Forgets the previous block's end as well, so the first block after a flush is not joined to
// audio from before it. Works without a media object too.
void WMSDKDecoder::Flush() {
    if (m_mediaObject != nullptr) m_mediaObject->Flush();
    m_lastTimestamp = audio_timing::kNoTimestamp;
    m_lastDuration = 0;
}
