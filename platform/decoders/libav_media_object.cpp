// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoder object's streaming: packets in, pictures or PCM out.
#include "platform/decoders/libav_media_object.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

extern "C" {
#include <libavutil/mathematics.h>
}

#include "platform/com/boundary_guard.h"
#include "platform/com/time_units.h"
#include "platform/decoders/call_trace.h"
#include "platform/decoders/libav_media_object_class.h"

namespace decoders {
namespace {

// Raised in the constructor and lowered in the destructor, so an object whose Construct fails
// counts too until its release. Atomic because objects may come and go on different threads.
std::atomic<long> g_liveObjects{0};

constexpr REFERENCE_TIME kAbsentTime = -1;

// A host's times are any 64-bit values: near the ends of the range a block's
// time wraps instead of overflowing.
std::int64_t AddTime(std::int64_t time, std::int64_t units) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time) + static_cast<std::uint64_t>(units));
}

// The frame's duration and key flag. FFmpeg 5.1 has only pkt_duration and
// key_frame; later versions deprecate them for duration and
// AV_FRAME_FLAG_KEY, which are taken where the headers have them.
template <typename Frame>
std::int64_t DurationOf(const Frame& frame) {
    if constexpr (requires { frame.duration; })
        return frame.duration;
    else
        return frame.pkt_duration;
}

bool IsKeyFrame(const AVFrame& frame) {
#ifdef AV_FRAME_FLAG_KEY
    return (frame.flags & AV_FRAME_FLAG_KEY) != 0;
#else
    return frame.key_frame != 0;
#endif
}

}  // namespace

CLibavMediaObject::CLibavMediaObject(const DecoderClass& decoderClass, IUnknown* outer)
    : AggregatableComObject(outer), m_class(decoderClass), m_pictureTypes(PictureTypeSet::FromEnvironment()) {
    ++g_liveObjects;
}

CLibavMediaObject::~CLibavMediaObject() {
    av_frame_free(&m_frame);
    --g_liveObjects;
}

HRESULT CLibavMediaObject::GetInputStatus(DWORD stream, DWORD* flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (flags == nullptr) return E_POINTER;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    *flags = OutputWaiting() ? 0 : DMO_INPUT_STATUSF_ACCEPT_DATA;
    return S_OK;
}

// Like the platform's objects, the time and length count whatever the flags
// say; only the plug-in's -1 marks a packet without a time.
HRESULT CLibavMediaObject::ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                        REFERENCE_TIME timeLength) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (buffer == nullptr) return E_POINTER;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    if (OutputWaiting()) return DMO_E_NOTACCEPTING;
    buffer->AddRef();
    BYTE* data = nullptr;
    DWORD length = 0;
    HRESULT result = buffer->GetBufferAndLength(&data, &length);
    if (SUCCEEDED(result)) {
        const bool timed = timestamp != kAbsentTime;
        // Nothing waits, so the samples of this packet are the next ones.
        if (timed && m_input->kind == MediaKind::Audio && m_pcmAnchor == AV_NOPTS_VALUE) {
            // A provisional anchor: ReceiveOutput replaces it as soon as a decoded frame carries a
            // time of its own. Later packets leave it alone, since their samples are timed by
            // counting on from here.
            m_pcmAnchor = timestamp;
            m_samplesBeforePcm = 0;
        }
        // An empty packet is no error. It is kept from Send, which would refuse it and turn the
        // answer into E_FAIL.
        if (data == nullptr || length == 0)
            result = S_FALSE;
        else if (!m_decoder.Send(data, length, timed ? timestamp : AV_NOPTS_VALUE, timeLength,
                                 (flags & DMO_INPUT_DATA_BUFFERF_SYNCPOINT) != 0))
            result = E_FAIL;
    }
    buffer->Release();
    // Runs after a failed Send too, as the decoder may still have a frame to give. The buffer can
    // be released before this because Send has copied its bytes.
    ReceiveOutput();
    return result;
}

HRESULT CLibavMediaObject::ProcessOutput(DWORD flags, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers,
                                         DWORD* status) {
    if (status != nullptr) *status = 0;
    if (bufferCount != 1 || buffers == nullptr) return E_INVALIDARG;
    DMO_OUTPUT_DATA_BUFFER& output = buffers[0];
    output.dwStatus = 0;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    if (!OutputWaiting()) return S_FALSE;
    HRESULT result = S_OK;
    if (output.pBuffer == nullptr) {
        if ((flags & DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER) == 0) return E_POINTER;
        DiscardOutput();
    } else {
        BYTE* data = nullptr;
        DWORD length = 0;
        DWORD maxLength = 0;
        if (FAILED(output.pBuffer->GetBufferAndLength(&data, &length)) ||
            FAILED(output.pBuffer->GetMaxLength(&maxLength)) || data == nullptr)
            return E_FAIL;
        // Output goes behind what the buffer already holds: with a maximum of 8192 and a length of
        // 2048, 6144 bytes are free. A length beyond the maximum gives no room instead of a
        // wrapped, huge one.
        const OutputRoom room{output.pBuffer, data + length, length, maxLength > length ? maxLength - length : 0};
        // Staging PCM that does not fit allocates; the frame then stays waiting.
        result = GuardBoundary(
            [&] { return m_input->kind == MediaKind::Video ? DeliverPicture(room, output) : DeliverPcm(room, output); });
    }
    // Asked only now, because delivering or discarding has already fetched the next output. It is
    // also set when the buffer was too small and the output stayed behind.
    if (OutputWaiting()) output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE;
    return result;
}

HRESULT CLibavMediaObject::DeliverPicture(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output) {
    const std::size_t size = m_pictures.Size();
    if (size > room.free) return E_INVALIDARG;
    const bool written = m_pictures.Write(*m_frame, room.data);
    const std::int64_t time = m_frame->best_effort_timestamp;
    const std::int64_t length = DurationOf(*m_frame);
    const bool keyFrame = IsKeyFrame(*m_frame);
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    ReceiveOutput();
    if (!written) return E_FAIL;
    room.Fill(size);
    if (keyFrame) output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT;
    if (time != AV_NOPTS_VALUE) {
        output.rtTimestamp = time;
        output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIME;
    }
    output.rtTimelength = length;
    output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH;
    return S_OK;
}

HRESULT CLibavMediaObject::DeliverPcm(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output) {
    const std::size_t frameBytes = static_cast<std::size_t>(m_input->channels) * 2;
    // Rounded down to whole sample frames of 16-bit samples: in stereo a frame is 4 bytes, so 4099
    // free bytes count as 4096.
    const std::size_t roomSize = room.free - room.free % frameBytes;
    if (roomSize == 0) return E_INVALIDARG;
    std::size_t size = 0;
    // A frame that converts to nothing gives way to the next one.
    while (size == 0 && OutputWaiting()) {
        // ConvertFrame returns 0 both for an empty result and after staging PCM too big for the
        // room. In the second case the staged bytes count as waiting output, so ReceiveOutput
        // fetches nothing and the next pass takes them.
        size = m_frameWaiting ? ConvertFrame(room.data, roomSize) : TakeStaged(room.data, roomSize);
        if (size == 0) ReceiveOutput();
    }
    if (size == 0) return S_FALSE;
    room.Fill(size);
    output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT;
    // Stamped before ReceiveOutput, which may move the anchor and reset the sample count for the
    // following frame.
    StampPcm(static_cast<std::int64_t>(size / frameBytes), output);
    ReceiveOutput();
    return S_OK;
}

void CLibavMediaObject::StampPcm(std::int64_t samples, DMO_OUTPUT_DATA_BUFFER& output) {
    const std::int64_t start = av_rescale(m_samplesBeforePcm, kTimeUnitsPerSecond, m_input->sampleRate);
    m_samplesBeforePcm += samples;
    output.rtTimelength = av_rescale(m_samplesBeforePcm, kTimeUnitsPerSecond, m_input->sampleRate) - start;
    output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH;
    if (m_pcmAnchor != AV_NOPTS_VALUE) {
        output.rtTimestamp = AddTime(m_pcmAnchor, start);
        output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIME;
    }
}

void CLibavMediaObject::DiscardOutput() {
    if (m_input->kind == MediaKind::Audio) {
        // The samples dropped still count for the times of those that follow.
        const std::size_t frameBytes = static_cast<std::size_t>(m_input->channels) * 2;
        // Of staged PCM only the part not yet handed out counts, as StampPcm has counted the rest:
        // in stereo, 4096 bytes staged with 1024 taken leave 768 samples.
        m_samplesBeforePcm += m_frameWaiting ? m_frame->nb_samples
                                             : static_cast<std::int64_t>((m_pcmStaged - m_pcmOffset) / frameBytes);
        m_pcmStaged = 0;
        m_pcmOffset = 0;
    }
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    ReceiveOutput();
}

std::size_t CLibavMediaObject::ConvertFrame(BYTE* room, std::size_t roomSize) {
    // m_pcmBound is the upper limit from Prepare, not the exact size, so a frame may be staged
    // although its samples would have fitted.
    const bool fits = m_pcmBound <= roomSize;
    // Grown before the frame is given up: if the allocation throws, m_frameWaiting is still set
    // and a later call can convert the same frame.
    if (!fits && m_pcm.size() < m_pcmBound) m_pcm.resize(m_pcmBound);
    const std::size_t made = m_pcmConverter.Convert(*m_frame, fits ? room : m_pcm.data());
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    if (fits) return made;
    m_pcmStaged = made;
    m_pcmOffset = 0;
    return 0;
}

std::size_t CLibavMediaObject::TakeStaged(BYTE* room, std::size_t roomSize) {
    // The room is already a whole number of sample frames, so a block split over several calls is
    // not cut inside one.
    const std::size_t size = std::min(m_pcmStaged - m_pcmOffset, roomSize);
    std::memcpy(room, m_pcm.data() + m_pcmOffset, size);
    m_pcmOffset += size;
    return size;
}

HRESULT CLibavMediaObject::Flush() {
    DropPending();
    m_decoder.Flush();
    m_pcmConverter.Reset();
    return S_OK;
}

// The end of the stream, or of a part of it: what the decoder holds comes out
// through the following ProcessOutput calls, and input is taken again once
// it has.
HRESULT CLibavMediaObject::Discontinuity(DWORD stream) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    // Output may still be waiting here. ReceiveOutput then does nothing, and the frames held by
    // the decoder follow as ProcessOutput empties what is in front of them.
    m_decoder.Drain();
    ReceiveOutput();
    return S_OK;
}

void CLibavMediaObject::DropPending() {
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    m_pcmStaged = 0;
    m_pcmOffset = 0;
    m_pcmAnchor = AV_NOPTS_VALUE;
    m_samplesBeforePcm = 0;
}

// Fetches decoded frames until one is waiting or the decoder needs input. It does nothing while
// output waits, so m_frame is not overwritten before delivery; whoever consumes output must call
// it afterwards, or the next frame would not be announced.
void CLibavMediaObject::ReceiveOutput() {
    // Remembered up front because Receive flushes the decoder at the end of the stream, which
    // clears its draining state. The change from true to false is how the end is noticed below.
    const bool draining = m_decoder.Draining();
    while (!OutputWaiting() && m_decoder.Receive(m_frame)) {
        if (m_input->kind == MediaKind::Audio) {
            // A stamped frame restarts the count at its own time. An unstamped one keeps the old
            // anchor and is timed by the samples delivered since.
            if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE) {
                m_pcmAnchor = m_frame->best_effort_timestamp;
                m_samplesBeforePcm = 0;
            }
            // Converted when the host's buffer is known, straight into it.
            m_pcmBound = m_pcmConverter.Prepare(*m_frame);
            if (m_pcmBound == 0) {
                av_frame_unref(m_frame);
                continue;
            }
        }
        m_frameWaiting = true;
    }
    // Drained to the end: the samples that follow are timed afresh.
    if (draining && !m_decoder.Draining()) {
        m_pcmAnchor = AV_NOPTS_VALUE;
        m_samplesBeforePcm = 0;
    }
}

namespace {

HRESULT CreateUntraced(const DecoderClass& decoderClass, IUnknown* outer, REFIID iid, void** object) {
    auto* created = new (std::nothrow) CLibavMediaObject(decoderClass, outer);
    if (created == nullptr) return E_OUTOFMEMORY;
    IUnknown* inner = created->Inner();
    HRESULT result = created->Construct() ? inner->QueryInterface(iid, object) : E_OUTOFMEMORY;
    inner->Release();
    return result;
}

}  // namespace

HRESULT CreateLibavMediaObject(const DecoderClass& decoderClass, IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // An outer object must hold the inner IUnknown, or it could not release it.
    if (outer != nullptr && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    if (!CallTraceEnabled()) return CreateUntraced(decoderClass, outer, iid, object);
    // The tracing object is the one aggregated; the object it traces stands alone.
    IMediaObject* traced = nullptr;
    const HRESULT result = CreateUntraced(decoderClass, nullptr, IID_IMediaObject, reinterpret_cast<void**>(&traced));
    return SUCCEEDED(result) ? CreateTracedMediaObject(decoderClass, traced, outer, iid, object) : result;
}

long LiveLibavMediaObjects() { return g_liveObjects.load(); }

}  // namespace decoders
